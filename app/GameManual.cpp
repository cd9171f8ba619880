/*
 * Fills in the manual page's fixed text and hands it, with the command line's flag texts, to the
 * engine to be formatted. The options therefore follow the flag table by themselves, but the
 * files, environment and exit status are prose that must be kept in step by hand.
 */
#include "app/GameManual.h"

#include "app/CommandLine.h"
#include "engine/base/ManualPage.h"

std::string gameManualPage() {
    ve::ManualPageDef def;
    def.program = GAME_NAME;
    def.section = "6";
    def.source = std::string(GAME_NAME) + " " + GAME_VERSION;
    def.summary = "side-scrolling ninja action over a hundred levels";
    def.description = {
        "A ninja runs over endless ground, jumps and fires six weapons at thirteen kinds of enemy over a "
        "hundred levels; the coins earned buy boosts in the shop. The game plays with the keyboard, the "
        "mouse, a touch screen or a game controller.",
        "Without options the game opens a window. The options below run it without a window, start a level "
        "directly, let a built-in player play, or record and replay a run.",
    };
    // The paths and variable names here are spelled out, not built from GAME_NAME, so a renamed
    // game needs them edited. Exit code 2 is the one beginGame() returns for a bad argument.
    def.sections = {
        {"Files",
         {"$XDG_DATA_HOME/velmora/userdata.sqlite (or ~/.local/share/velmora/userdata.sqlite): the player's "
          "profile, kept twice so that a damaged copy loses nothing.",
          "/usr/share/games/velmora: the pictures, sounds and fonts the game plays with."}},
        {"Environment",
         {"VELMORA_ASSETS: a folder searched for the game's files before the installed ones.",
          "VELMORA_LOG=debug: print the developer logs, as --verbose does.",
          "XDG_DATA_HOME: where the player's data folder is made."}},
        {"Exit status",
         {"0 when the game ends normally, 1 when its files are missing or incomplete, 2 for a bad argument."}},
    };
    return ve::manualPage(def, commandLineFlagTexts());
}

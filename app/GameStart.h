#pragma once
// The first steps of every run of the game, in a window, headless or in a browser page.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"

class Host;

/// What a platform's entry point fixes before the command line is read further.
struct GameStartDef {
    /// Changes the options after they are read (the page sets its folders, its renderer and its
    /// window); may be empty.
    std::function<void(CommandLine& commandLine)> platformOptions;
};

/// The start of every run: names the game (its data folder, messages and environment variables
/// follow the name), answers --help, --version and the manual page on stdout, and reads the rest of
/// the command line into commandLine (a bad argument prints the usage line on stderr). Returns -1
/// when the run goes on, else the code to exit with (0 for an answer, 2 for a bad argument).
int beginGame(const std::vector<std::string>& arguments, const GameStartDef& def, CommandLine& commandLine);

/// The hand-over to the game, after the platform's recorders are set up: the game's options take
/// effect and the host is installed.
void installGame(const CommandLine& commandLine, std::unique_ptr<Host> host);

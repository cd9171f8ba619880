/*
 * Turns a replay into lines of text and reads them back. The header, an event and the end line are
 * formatted apart, so a recording can grow line by line, while parseReplayLog takes the whole text
 * at once. It reads a line's first word and passes the same stream on to parseHeader or
 * parseEvent, which carry on from the next word. A new kind of event needs a case in both
 * formatReplayEvent and parseEvent.
 */
#include "app/replay/ReplayLog.h"

#include <cstdio>
#include <sstream>

namespace {
constexpr const char* MAGIC = "velmora-replay";
constexpr int FORMAT = 1;

/// The rest of a line after what the stream has read, without its first space.
std::string restOf(std::istringstream& words) {
    // Reading a word stops before the space after it, so that one space is dropped here; further
    // spaces belong to the text. Gives an empty string when nothing is left.
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return rest;
}

bool parseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    std::istringstream in(text);
    std::string tail;
    // The last test fails when anything but blanks follows: "1600x600" passes as 1600 and 600,
    // "1600x600x2" leaves "x2" in tail and is refused, as is a zero or negative side.
    return (in >> width >> x >> height) && x == 'x' && width > 0 && height > 0 && !(in >> tail);
}

/// The host answers, by the argument each entry point takes.
enum class AnswerArgs { NONE, NUMBER, TEXT, NUMBER_AND_TEXT };
// Used for both writing and reading. A name not listed here counts as taking nothing: its number
// and text are left out of the line, and a line that has them is refused.
AnswerArgs answerArgs(const std::string& name) {
    if (name == "onAdmobRewarded") return AnswerArgs::NUMBER;
    if (name == "setCoinPackagePrice") return AnswerArgs::NUMBER_AND_TEXT;
    if (name == "onIAPItemConsumed") return AnswerArgs::TEXT;
    return AnswerArgs::NONE;
}

bool parseAnswer(std::istringstream& words, HostAnswer& answer) {
    if (!(words >> answer.name)) return false;
    const AnswerArgs args = answerArgs(answer.name);
    // The number comes before the text: "setCoinPackagePrice 1 $1.99" gives number 1 and text
    // "$1.99". The text runs to the end of the line, so it may hold spaces or be empty.
    if ((args == AnswerArgs::NUMBER || args == AnswerArgs::NUMBER_AND_TEXT) && !(words >> answer.number)) return false;
    if (args == AnswerArgs::TEXT || args == AnswerArgs::NUMBER_AND_TEXT) {
        answer.text = restOf(words);
        return true;
    }
    std::string extra;
    return !(words >> extra);
}

std::string formatAnswer(const HostAnswer& answer) {
    std::string text = answer.name;
    const AnswerArgs args = answerArgs(answer.name);
    if (args == AnswerArgs::NUMBER || args == AnswerArgs::NUMBER_AND_TEXT) text += " " + std::to_string(answer.number);
    if (args == AnswerArgs::TEXT || args == AnswerArgs::NUMBER_AND_TEXT) text += " " + answer.text;
    return text;
}

/// One "frame N ..." line after its frame number.
bool parseEvent(std::istringstream& words, ReplayEvent& event) {
    std::string kind;
    if (!(words >> kind)) return false;
    std::string extra;
    if (kind == "input") {
        const auto input = ve::parseInputEvent(restOf(words));
        if (!input) return false;
        event.kind = ReplayEvent::INPUT;
        event.input = *input;
        return true;
    }
    if (kind == "focus") {
        std::string state;
        if (!(words >> state) || (state != "background" && state != "foreground") || (words >> extra)) return false;
        event.kind = ReplayEvent::FOCUS;
        event.background = state == "background";
        return true;
    }
    if (kind == "size") {
        event.kind = ReplayEvent::SIZE;
        return parseSize(restOf(words), event.width, event.height);
    }
    if (kind == "host") {
        event.kind = ReplayEvent::HOST;
        return parseAnswer(words, event.answer);
    }
    if (kind == "clock") {
        event.kind = ReplayEvent::CLOCK;
        return (words >> event.clock) && !(words >> extra);
    }
    return false;
}

/// A header line; false for a word no header has, or a bad value.
bool parseHeader(const std::string& key, std::istringstream& words, ReplayLog& out) {
    std::string extra;
    if (key == "version") {
        out.version = restOf(words);
        // An empty version is refused here, so one that is still empty after the last line means
        // that no version line came.
        return !out.version.empty();
    }
    if (key == "seed") return (words >> out.seed) && !(words >> extra);
    if (key == "size") return parseSize(restOf(words), out.width, out.height);
    if (key == "host") return (words >> out.host) && !(words >> extra);
    if (key == "level") {
        int level = 0;
        if (!(words >> level) || (words >> extra)) return false;
        out.level = level;
        return true;
    }
    return false;
}
}  // namespace

std::string formatReplayHeader(const ReplayLog& log) {
    std::string text = std::string(MAGIC) + " " + std::to_string(FORMAT) + "\n";
    text += "version " + log.version + "\n";
    text += "seed " + std::to_string(log.seed) + "\n";
    text += "size " + std::to_string(log.width) + "x" + std::to_string(log.height) + "\n";
    text += "host " + log.host + "\n";
    if (log.level) text += "level " + std::to_string(*log.level) + "\n";
    return text;
}

std::string formatReplayEvent(const ReplayEvent& event) {
    std::string text = "frame " + std::to_string(event.frame) + " ";
    switch (event.kind) {
        case ReplayEvent::INPUT: text += "input " + ve::formatInputEvent(event.input); break;
        case ReplayEvent::FOCUS: text += event.background ? "focus background" : "focus foreground"; break;
        case ReplayEvent::SIZE:
            text += "size " + std::to_string(event.width) + "x" + std::to_string(event.height);
            break;
        case ReplayEvent::HOST: text += "host " + formatAnswer(event.answer); break;
        case ReplayEvent::CLOCK: text += "clock " + std::to_string(event.clock); break;
    }
    return text + "\n";
}

std::string formatReplayEnd(unsigned frames) { return "end " + std::to_string(frames) + "\n"; }

bool parseReplayLog(const std::string& text, ReplayLog& out, std::string& error) {
    // Filled apart from out, which keeps its old contents when a line fails.
    ReplayLog log;
    size_t start = 0;
    int lineNumber = 0;
    bool sawMagic = false;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // cut short: the event never finished being written
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so the number in an error is the line's place in the
        // file.
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": \"" + line + "\"";
            return false;
        };
        // Comes before the check for the first word, because a recording opens with a "#" line
        // above the "velmora-replay" one.
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (!sawMagic) {
            int format = 0;
            if (key != MAGIC || !(words >> format)) return fail("not a replay file");
            if (format != FORMAT) return fail("replay format " + std::to_string(format) + " is not known");
            sawMagic = true;
            continue;
        }
        if (key == "end") {
            unsigned frames = 0;
            if (!(words >> frames)) return fail("bad end");
            log.frames = frames;
            break;
        }
        if (key == "frame") {
            ReplayEvent event;
            if (!(words >> event.frame) || !parseEvent(words, event)) return fail("bad event");
            // Equal frames are fine, since several events can share a tick: 12, 12, 15 passes and
            // 15, 12 does not. Playback stops at the first event beyond its tick, so one out of
            // order would be fed late.
            if (!log.events.empty() && event.frame < log.events.back().frame) return fail("frames out of order");
            log.events.push_back(event);
            continue;
        }
        // Header lines must come before the first event. A repeated one replaces the earlier
        // value, and a missing one keeps its default, save for the version, which is required.
        if (!log.events.empty() || !parseHeader(key, words, log)) return fail("bad line");
    }
    if (!sawMagic) {
        error = "line 1: not a replay file";
        return false;
    }
    if (log.version.empty()) {
        error = "no version line";
        return false;
    }
    out = std::move(log);
    return true;
}

#include "app/CommandLine.h"

#include "data/GameTables.h"

bool parseCommandLine(const std::vector<std::string>& arguments, CommandLine& out, std::string& error) {
    std::vector<const char*> argv{"velmora"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    CommandLine parsed;
    if (!ve::parseLaunchOptions(static_cast<int>(argv.size()), argv.data(), parsed.launch, error)) return false;
    if (parsed.launch.level && (*parsed.launch.level < 1 || *parsed.launch.level > LEVEL_COUNT)) {
        error = "bad value '" + std::to_string(*parsed.launch.level) + "' for --level (1 to " +
                std::to_string(LEVEL_COUNT) + ")";
        return false;
    }
    parsed.game.level = parsed.launch.level;
    parsed.game.autoplay = parsed.launch.autoplay;
    out = parsed;
    return true;
}

std::string commandLineUsage() { return ve::launchUsage("velmora"); }

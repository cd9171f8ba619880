#pragma once
// The application's own name, which the engine uses wherever it speaks for the application.
#include <string>

namespace ve {

/// Names the application (set once at start-up, before the engine runs; "app" until then). It
/// names the player's data folder, starts every message the engine prints for the user
/// ("name: ...") and prefixes the engine's environment variables (NAME_ASSETS, NAME_LOG).
void setAppName(const std::string& name);
/// The application's name.
const std::string& getAppName();
/// The application's environment variable with this suffix: "NAME_" + suffix, the name upper-cased.
std::string appEnvironmentVariable(const std::string& suffix);

}  // namespace ve

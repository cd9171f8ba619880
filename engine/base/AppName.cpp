/*
 * Holds the application's name in one value that the reset registry can put back to "app", and
 * builds environment variable names from it.
 */
#include "engine/base/AppName.h"
#include "engine/base/ResetRegistry.h"

#include <cctype>

namespace ve {
namespace {
std::string& storedName() {
    static ResetValue<std::string> name("engine: the app's name", "app");
    return name.value();
}
}  // namespace

void setAppName(const std::string& name) {
    if (name.empty()) return;  // a nameless application would share the data root itself
    storedName() = name;
}

const std::string& getAppName() { return storedName(); }

std::string appEnvironmentVariable(const std::string& suffix) {
    std::string variable;
    // The name "my-game2" with suffix "LOG" gives "MY_GAME2_LOG". The casts matter because isalnum
    // and toupper are undefined for negative char values.
    for (char c : getAppName())
        variable += std::isalnum(static_cast<unsigned char>(c))
                        ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                        : '_';
    return variable + "_" + suffix;
}

}  // namespace ve

// The save-document reader: a stored text read into a fresh profile, written back and read again;
// and the same input split at its first NUL into a stored text and its copy, read field by field.
#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

#include "data/SaveDocumentReader.h"
#include "data/UserDataController.h"
#include "data/UserModel.h"

namespace {

void readWithCopy(const std::string& input) {
    const std::size_t split = input.find('\0');
    if (split == std::string::npos) return;
    rapidjson::Document main;
    rapidjson::Document copy;
    if (!parseSaveObject(main, input.substr(0, split))) return;
    const bool hasCopy = parseSaveObject(copy, input.substr(split + 1));
    UserModel model;
    readSaveFields(&model, main, hasCopy ? &copy : nullptr);
    hasBadSaveFields(main);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    UserDataController* saves = UserDataController::getInstace();
    const std::string input(reinterpret_cast<const char*>(data), size);
    UserModel model;
    if (saves->parseUserData(&model, input)) {
        UserModel again;
        saves->parseUserData(&again, saves->writeUserData(&model, "1", "1", "2026"));
    }
    readWithCopy(input);
    return 0;
}

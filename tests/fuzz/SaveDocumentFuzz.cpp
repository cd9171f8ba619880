// The save-document reader: a stored text read into a fresh profile, written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/UserDataController.h"
#include "data/UserModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    UserDataController* saves = UserDataController::getInstace();
    UserModel model;
    if (saves->parseUserData(&model, std::string(reinterpret_cast<const char*>(data), size))) {
        UserModel again;
        saves->parseUserData(&again, saves->writeUserData(&model, "1", "1", "2026"));
    }
    return 0;
}

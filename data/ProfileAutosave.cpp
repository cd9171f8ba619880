/*
 * Adds up frame times and hands the model to the controller once an interval has passed.
 */
#include "data/ProfileAutosave.h"

#include <cassert>

#include "data/ProfileWriter.h"
#include "data/UserDataController.h"

ProfileAutosave::~ProfileAutosave() { ProfileWriter::getInstance().flush(); }

bool ProfileAutosave::step(UserModel* model, float dt) {
    assert(model);
    if (!model) return false;
    sinceLook_ += dt;
    if (sinceLook_ < INTERVAL) return false;
    // Overshoot is dropped, so one long frame causes one look.
    sinceLook_ = 0;
    return UserDataController::getInstace()->saveUserGameIfChanged(model);
}

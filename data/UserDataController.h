#pragma once
// The saved form of the profile: one compact JSON document under "SAVE_DATA" in the key-value store.
#include <string>

#include "data/ProfileWriter.h"

class UserModel;

/// Writes UserModel to storage and reads it back. Its only state: whether this run leaves the copy
/// of the latest save alone.
class UserDataController {
public:
    /// The key of the saved profile.
    static constexpr const char* SAVE_KEY = "SAVE_DATA";
    /// A second copy of the latest saved document, so a damaged SAVE_KEY text costs nothing.
    static constexpr const char* BACKUP_KEY = "SAVE_DATA_PREVIOUS";
    /// A damaged SAVE_KEY text is set aside under this prefix + 1, 2, ... (the first free number),
    /// where no save ever writes.
    static constexpr const char* DAMAGED_KEY_PREFIX = "SAVE_DATA_DAMAGED_";
    /// How many distinct damaged texts are kept at most (the oldest stay).
    static constexpr int MAX_DAMAGED_TEXTS = 20;

    static UserDataController* getInstace();

    /// Writes the model (with today's date) and stores it under SAVE_KEY and BACKUP_KEY.
    void saveUserGame(UserModel* model);
    /// Saves when the model's document differs from the stored one, without waiting for the disk
    /// (the profile writer's thread writes it); true when it saved.
    bool saveUserGameIfChanged(UserModel* model);
    /// Reads the stored profile into the model: the stored text field by field, each bad field
    /// (missing, of the wrong type, out of range) from the copy of the latest save or else its
    /// default; when the text is empty or unreadable, the copy; else the default document. A text
    /// with bad fields or unreadable is set aside first.
    void loadUserLastGame(UserModel* model);
    /// The built-in document of a fresh profile.
    std::string getDefaultUserData();
    /// Fills the model from a document alone (each bad field takes its default); false (model
    /// untouched) when the text is not a JSON object.
    bool parseUserData(UserModel* model, const std::string& text);
    /// The save document of a model with the given date texts (what saveUserGame stores).
    std::string writeUserData(UserModel* model, const std::string& day, const std::string& month,
                              const std::string& year);

private:
    UserDataController() = default;
    /// The model's document dated today.
    std::string todaysDocument(UserModel* model);
    /// Stores a document under SAVE_KEY and BACKUP_KEY, setting aside the damaged text it replaces.
    void storeDocument(const std::string& text);
    /// The keys a document is stored under: SAVE_KEY, and BACKUP_KEY unless the copy is kept.
    ProfileWriter::Values documentValues(const std::string& text) const;
    /// Keeps a non-empty SAVE_KEY text that is unreadable or has bad fields under the first free
    /// damaged key (once per text).
    void setAsideIfDamaged(const std::string& text);

    /// Set when a load filled fields from defaults while a readable copy existed: that copy is
    /// not overwritten for the rest of the run.
    bool keepCopy_ = false;
};

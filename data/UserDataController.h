#pragma once
// The saved form of the profile: one compact JSON document under "SAVE_DATA" in the key-value store.
#include <string>

class UserModel;

/// Writes UserModel to storage and reads it back. No state of its own.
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
    /// Reads the stored profile into the model: the stored text; when it is empty or damaged, the
    /// copy of the latest save (a damaged text is set aside first); else the default document.
    void loadUserLastGame(UserModel* model);
    /// The built-in document of a fresh profile.
    std::string getDefaultUserData();
    /// Fills the model from a document; false (model untouched) when the text is not a JSON object.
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
    /// Keeps a non-empty unreadable SAVE_KEY text under the first free damaged key (once per text).
    void setAsideIfDamaged(const std::string& text);
};

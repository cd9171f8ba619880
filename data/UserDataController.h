#pragma once
// The saved form of the profile: one compact JSON document under "SAVE_DATA" in the key-value store.
#include <string>

class UserModel;

/// Writes UserModel to storage and reads it back. No state of its own.
class UserDataController {
public:
    /// The key of the saved profile.
    static constexpr const char* SAVE_KEY = "SAVE_DATA";
    /// The last readable document, kept before every save so a damaged one can be recovered.
    static constexpr const char* BACKUP_KEY = "SAVE_DATA_PREVIOUS";

    static UserDataController* getInstace();

    /// Writes the model (with today's date) and stores it under SAVE_KEY.
    void saveUserGame(UserModel* model);
    /// Reads the stored profile into the model: the stored text, else the kept previous one when the
    /// stored text cannot be read, else the default document.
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
};

#pragma once
// Keeps what a level gives the player (coins above all) in the store while the level runs, so a
// killed process loses at most about one second of it.

class UserModel;

/// Saves the profile at most once per interval of game time, and only when its saved document
/// differs from the one in the store, so a second without gains costs one comparison and no write.
class ProfileAutosave {
public:
    /// Seconds of game time between two looks at the profile.
    static constexpr float INTERVAL = 1.0f;

    /// Advances game time by dt and looks at the model when an interval is over; true when this
    /// call wrote it.
    bool step(UserModel* model, float dt);

private:
    float sinceLook_ = 0;
};

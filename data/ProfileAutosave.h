#pragma once
// Keeps what a level gives the player (coins above all) in the store while the level runs, so a
// killed process loses at most about one second of it.

class UserModel;

/// Saves the profile at most once per interval of game time, and only when its saved document
/// differs from the one in the store, so a second without gains costs one comparison and no write.
/// The write itself happens on the profile writer's thread.
class ProfileAutosave {
public:
    /// Seconds of game time between two looks at the profile.
    static constexpr float INTERVAL = 1.0f;

    ProfileAutosave() = default;
    /// Waits for a write still under way, so none outlives the level that made it.
    ~ProfileAutosave();
    ProfileAutosave(const ProfileAutosave&) = delete;
    ProfileAutosave& operator=(const ProfileAutosave&) = delete;

    /// Advances game time by dt and looks at the model when an interval is over; true when this
    /// call wrote it.
    bool step(UserModel* model, float dt);

private:
    float sinceLook_ = 0;
};

#pragma once
// Runs the built game as a separate process, as a player or a script would.
#include <filesystem>
#include <string>
#include <vector>

/// How a run of the game ended and what it printed.
struct GameRun {
    int code = -1;   ///< the exit code; -1 when it did not exit normally
    int signal = 0;  ///< the signal that ended it; 0 when it exited
    std::string out, err;
};

/// Starts program with these arguments (no window or sound device needed: SDL's dummy drivers,
/// unless SDL_AUDIODRIVER is set already), its output caught in files inside scratch; its pid, or -1.
int startGame(const std::vector<std::string>& arguments, const std::filesystem::path& scratch,
              const std::filesystem::path& program = VELMORA_EXECUTABLE);
/// Waits for a started game; its exit code is -1 when it did not exit by itself.
GameRun finishGame(int pid, const std::filesystem::path& scratch);
/// startGame, then finishGame.
GameRun runGame(const std::vector<std::string>& arguments, const std::filesystem::path& scratch,
                const std::filesystem::path& program = VELMORA_EXECUTABLE);

/// A fresh folder in the system's temp folder, removed with everything in it at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The whole content of a file ("" when it cannot be read).
std::string readFile(const std::filesystem::path& path);

/*
 * Spawns the program with its output sent to two files in the scratch folder, waits for it, then
 * reads those files into a GameRun. Only the pid passes from startGame to finishGame, so both need
 * the same folder, and a later run there overwrites the earlier output.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

extern char** environ;

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the real name over the six X's in place. On failure path_ stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int startGame(const std::vector<std::string>& arguments, const std::filesystem::path& scratch,
              const std::filesystem::path& program) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers borrow the strings' own buffers, so words must be complete by now and outlive
    // the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (scratch / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (scratch / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // A test may ask for a real sound driver by setting it first.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Overwrites any value already set, unlike the audio driver; the child gets both through
    // environ.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    pid_t child = -1;
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&files);
    return child;
}

GameRun finishGame(int pid, const std::filesystem::path& scratch) {
    GameRun result;
    int status = 0;
    // A failed start gives -1, which waitpid would take as "any child". A run killed by signal 9
    // keeps code -1 and gets signal 9.
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    result.out = readFile(scratch / "stdout");
    result.err = readFile(scratch / "stderr");
    return result;
}

GameRun runGame(const std::vector<std::string>& arguments, const std::filesystem::path& scratch,
                const std::filesystem::path& program) {
    return finishGame(startGame(arguments, scratch, program), scratch);
}

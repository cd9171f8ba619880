/*
 * Plays each level and seed in a child process of its own, several at a time, and gathers the
 * results. start spawns a child with its output on a pipe, poll tells which pipes have something,
 * drain collects the text, and finish reaps the child and looks for its result line. The parent
 * does all this on one thread, so the shared lists need no lock. A job ends as either a run or an
 * error, and the runs are sorted at the end because children finish in no fixed order.
 */
#include "app/balance/BalanceRunner.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

struct Job {
    int level = 0;
    int seed = 0;
};

/// A child process playing one job, its output read through a pipe as it comes.
struct Child {
    Job job;
    pid_t pid = -1;
    // The read end of the pipe. Child has no destructor to close it, so each started child must go
    // through finish, which also reaps the process.
    int out = -1;
    std::string output;
    Clock::time_point started;
};

std::vector<std::string> runArguments(const BalanceRunnerDef& def, const Job& job, const std::string& dataDir) {
    std::vector<std::string> args = {
        def.executable,           "--headless", "--level", std::to_string(job.level), "--autoplay", "--seed",
        std::to_string(job.seed), "--data-dir", dataDir};
    if (!def.assetsDir.empty()) {
        args.push_back("--assets");
        args.push_back(def.assetsDir);
    }
    return args;
}

std::string jobDataDir(const BalanceRunnerDef& def, const Job& job) {
    // One folder for each level and seed, such as level3-seed2, so children running side by side
    // do not share data.
    return def.scratchDir + "/level" + std::to_string(job.level) + "-seed" + std::to_string(job.seed);
}

/// Starts the child with its stdout on a pipe and its stderr silenced (each run says the same).
bool start(const BalanceRunnerDef& def, Child& child) {
    const std::string dataDir = jobDataDir(def, child.job);
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    int pipeEnds[2];
    // Close-on-exec keeps the pipe out of the other children. A sibling that inherited the write
    // end would hold this pipe open after its own child had exited.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate does not inherit the close-on-exec flag, so the child keeps its stdout.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> args = runArguments(def, child.job, dataDir);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until posix_spawn has
    // returned.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&child.pid, def.executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end, or the read end would never report the end of the
    // output.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        return false;
    }
    child.out = pipeEnds[0];
    child.started = Clock::now();
    return true;
}

/// Reads what the child has written; false once its output has ended.
bool drain(Child& child) {
    char buffer[4096];
    // One read a call, made after poll has reported the pipe, so it does not hold up the other
    // children. Output beyond 4096 bytes is left for the next round.
    const ssize_t n = read(child.out, buffer, sizeof buffer);
    if (n > 0) {
        child.output.append(buffer, static_cast<size_t>(n));
        return true;
    }
    // A read of 0 bytes is the end of the output. An interrupted read counts as still open and is
    // tried again; other errors end the child's output.
    return n < 0 && errno == EINTR;
}

std::optional<BalanceRun> resultOf(const Child& child) {
    std::istringstream lines(child.output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto result = AutoPlayer::parseResultLine(line);
        // Lines that do not parse as a result or name another level are passed over, and the first
        // match is taken.
        if (result && result->level == child.job.level) return BalanceRun{child.job.seed, *result};
    }
    return std::nullopt;
}

std::string jobName(const Job& job) {
    return "level " + std::to_string(job.level) + " seed " + std::to_string(job.seed);
}

/// Waits for the child, cleans up its folder and adds its result (or an error).
void finish(const BalanceRunnerDef& def, Child& child, bool timedOut, std::vector<BalanceRun>& runs,
            std::vector<std::string>& errors) {
    // Must come before waitpid, which would otherwise block until the late child ended by itself.
    if (timedOut) kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.out);
    std::error_code ignored;
    std::filesystem::remove_all(jobDataDir(def, child.job), ignored);
    // Also tried after a timeout, so a result printed before the kill still counts.
    if (auto run = resultOf(child)) {
        runs.push_back(*run);
    } else {
        errors.push_back(jobName(child.job) + (timedOut ? ": did not end in time" : ": printed no result"));
    }
}
}  // namespace

std::vector<BalanceRun> runBalance(const BalanceRunnerDef& def, std::vector<std::string>& errors) {
    std::vector<Job> jobs;
    for (int level = def.firstLevel; level <= def.lastLevel; ++level) {
        for (int seed = 1; seed <= def.seeds; ++seed) jobs.push_back({level, seed});
    }
    const int workers =
        def.workers > 0 ? def.workers : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<BalanceRun> runs;
    std::vector<Child> running;
    size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < workers) {
            Child child;
            child.job = jobs[next++];
            if (start(def, child)) {
                running.push_back(std::move(child));
            } else {
                errors.push_back(jobName(child.job) + ": could not start " + def.executable);
            }
        }
        std::vector<pollfd> fds;
        for (const Child& child : running) fds.push_back({child.out, POLLIN, 0});
        // Returns after 200 ms at the latest, so time limits are checked even while the children
        // are silent.
        poll(fds.data(), fds.size(), 200);
        // Goes backwards because fds was built before the loop: erasing entry i shifts only the
        // entries after it, so the smaller indices still match.
        for (size_t i = running.size(); i-- > 0;) {
            // A hang-up can be reported while data is still in the pipe, so a child counts as
            // ended only once drain finds nothing more.
            const bool ended = (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) && !drain(running[i]);
            const bool timedOut = Clock::now() - running[i].started > std::chrono::seconds(def.secondsPerRun);
            if (!ended && !timedOut) continue;
            // A child whose output ended in the same round as its time ran out is treated as ended
            // and is not killed.
            finish(def, running[i], timedOut && !ended, runs, errors);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    std::sort(runs.begin(), runs.end(), [](const BalanceRun& a, const BalanceRun& b) {
        return a.result.level != b.result.level ? a.result.level < b.result.level : a.seed < b.seed;
    });
    return runs;
}

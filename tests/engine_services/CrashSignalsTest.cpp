// Each kind of crash reaches the report writer once, and the process still ends as that crash would
// have ended it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/base/CrashSignals.h"
#include "engine/base/RawWrite.h"

namespace {

int reportPipe = -1;

/// What the handler writes: the signal's name, and whether std::terminate came first.
void writeToPipe(int signal) {
    ve::writeText(reportPipe, ve::crashSignalName(signal));
    ve::writeText(reportPipe, ve::isTerminating() ? " terminate" : "");
    ve::writeText(reportPipe, "\n");
}

struct Crash {
    const char* what;
    void (*crash)();
    int signal;
    const char* reported;
};

void nullWrite() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}
void terminate() { std::terminate(); }
void abortNow() { std::abort(); }
/// Deeper than any stack: the handler runs on a stack of its own.
unsigned recurse(unsigned depth) {
    volatile char room[4096];
    room[depth % sizeof room] = static_cast<char>(depth);
    return depth < 100000000u ? recurse(depth + 1) + room[0] : 0;
}
void stackOverflow() { recurse(0); }

}  // namespace

TEST(CrashSignals, EachCrashIsReportedOnceAndEndsTheProcessAsItWould) {
    const Crash crashes[] = {
        {"a bad memory access", nullWrite, SIGSEGV, "SIGSEGV\n"},
        {"an arithmetic fault", [] { raise(SIGFPE); }, SIGFPE, "SIGFPE\n"},
        {"std::terminate", terminate, SIGABRT, "SIGABRT terminate\n"},
        {"abort (a failed assert)", abortNow, SIGABRT, "SIGABRT\n"},
        {"the stack running out", stackOverflow, SIGSEGV, "SIGSEGV\n"},
        {"a signal from outside", [] { kill(getpid(), SIGBUS); }, SIGBUS, "SIGBUS\n"},
    };
    for (const Crash& c : crashes) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ends[0]);
            reportPipe = ends[1];
            ve::installCrashHandlers(writeToPipe);
            c.crash();
            _exit(0);
        }
        close(ends[1]);
        std::string reported;
        char buffer[256];
        for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
            reported.append(buffer, static_cast<size_t>(got));
        close(ends[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << c.what;
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), c.signal) << c.what;
        }
        EXPECT_EQ(reported, c.reported) << c.what;
    }
}

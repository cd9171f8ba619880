#include "engine/base/CrashSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>
#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif

#include "engine/base/ResetRegistry.h"

namespace ve {
namespace {

struct CaughtSignal {
    int number;
    const char* name;
};
const CaughtSignal CAUGHT[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};

constexpr int BACKTRACE_DEPTH = 64;
/// Room for the handler when the crash was the stack running out.
constexpr size_t HANDLER_STACK_BYTES = 256 * 1024;

CrashWriter writer = nullptr;
std::atomic<bool> terminating{false};
std::atomic<bool> reporting{false};
std::terminate_handler previousTerminate = nullptr;

void onCrash(int signal) {
    // Handlers are reset on entry (SA_RESETHAND): a fault inside the report ends the process as
    // the first would have. Another thread's crash meanwhile waits for the first report.
    if (!reporting.exchange(true) && writer) writer(signal);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

[[noreturn]] void onTerminate() {
    terminating = true;
    std::abort();
}

#ifndef __EMSCRIPTEN__
void installHandlerStack() {
    static char* stack = nullptr;
    if (!stack) stack = static_cast<char*>(std::malloc(HANDLER_STACK_BYTES));
    if (!stack) return;
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = HANDLER_STACK_BYTES;
    sigaltstack(&alternate, nullptr);
}
#endif

}  // namespace

// A run that caught crashes leaves the next one the default handlers.
const ResetRegistration crashReset(
    "engine: crash handlers", RESET_SERVICES,
    [] {
        installCrashHandlers(nullptr);
        terminating = false;
    },
    [] { return std::string(writer ? "installed" : "none") + (terminating ? ", terminating" : ""); });

void installCrashHandlers(CrashWriter crashWriter) {
#ifdef __EMSCRIPTEN__
    (void)crashWriter;
#else
    writer = crashWriter;
    reporting = false;
    if (!crashWriter) {
        for (const CaughtSignal& caught : CAUGHT) ::signal(caught.number, SIG_DFL);
        if (previousTerminate) std::set_terminate(previousTerminate);
        previousTerminate = nullptr;
        return;
    }
    // The unwinder loads its library on first use, which allocates: done now, not in a handler.
    void* frames[1];
    backtrace(frames, 1);
    installHandlerStack();
    struct sigaction action {};
    action.sa_handler = onCrash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const CaughtSignal& caught : CAUGHT) sigaction(caught.number, &action, nullptr);
    std::terminate_handler previous = std::set_terminate(onTerminate);
    if (previous != onTerminate) previousTerminate = previous;
#endif
}

bool isTerminating() { return terminating; }

const char* crashSignalName(int signal) {
    for (const CaughtSignal& caught : CAUGHT) {
        if (caught.number == signal) return caught.name;
    }
    return "signal";
}

void writeBacktrace(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
#else
    void* frames[BACKTRACE_DEPTH];
    const int depth = backtrace(frames, BACKTRACE_DEPTH);
    backtrace_symbols_fd(frames, depth, fd);
#endif
}

}  // namespace ve

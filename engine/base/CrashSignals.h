#pragma once
// Catches the process's crashes (bad memory access, bus error, arithmetic fault, illegal
// instruction, abort, std::terminate, a failed assert) long enough to write a report.

namespace ve {

/// Writes a report for the crash with this signal (SIGABRT for std::terminate). Runs inside the
/// signal handler: only async-signal-safe code (no allocation, no lock, no stdio).
using CrashWriter = void (*)(int signal);

/// Installs the handlers (on their own stack, so a stack overflow is caught too). On a crash the
/// writer runs once, then the process ends with the signal's usual status. Null puts the default
/// handlers back. Does nothing in a browser page, which has no signals.
void installCrashHandlers(CrashWriter writer);
/// True once std::terminate was called (the abort that follows is reported as a terminate).
bool isTerminating();
/// The signal's name ("SIGSEGV", ...; "signal" for one not caught here). Async-signal-safe.
const char* crashSignalName(int signal);
/// The calling thread's stack, one frame a line, to the file descriptor. Async-signal-safe once
/// installCrashHandlers has run (which loads what the unwinder needs).
void writeBacktrace(int fd);

}  // namespace ve

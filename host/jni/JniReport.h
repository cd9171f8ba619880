#pragma once
// What the JNI host has to tell whoever runs the app (a missing method, a thrown exception).

/// One printf-style line, "<app name>: " first, on stderr; on a phone, where stderr goes nowhere,
/// in the system log as a warning.
void reportJni(const char* format, ...) __attribute__((format(printf, 1, 2)));

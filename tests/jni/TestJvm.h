#pragma once
// One Java VM per test process, with the tests' Java classes on its class path and every JNI
// misuse reported (-Xcheck:jni), plus small helpers to reach those classes.
#include <jni.h>

#include <string>
#include <vector>

/// The process's VM, started on first use on the calling thread and kept until the process ends.
JavaVM* testVm();
/// The calling thread's environment (the thread that started the VM is attached already).
JNIEnv* testEnv();
/// Calls `static void name()` of a test class; false when it threw (the exception is cleared).
bool callStatic(const char* className, const char* method);
/// The lines of HostActivity.takeCalls().
std::vector<std::string> takeHostCalls();
/// HostActivity.callThreadCount(), or -1.
int hostCallThreadCount();
/// A static int or boolean field of a test class.
int staticInt(const char* className, const char* field);
void setStaticBoolean(const char* className, const char* field, bool value);
/// HostActivity.hasThreadNamed(name).
bool hostSeesThread(const char* name);

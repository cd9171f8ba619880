/*
 * Looks for a crash report the player has not been told about, marks it as told and queues a
 * notice whose button opens its folder.
 */
#include "app/crash/CrashNotice.h"

#include "engine/base/Log.h"
#include "engine/loop/Application.h"
#include "util/NoticeQueue.h"
#include "util/ReportFolders.h"

Notice crashNoticeFor(const std::string& folder) {
    Notice notice;
    notice.title = "THE GAME STOPPED";
    notice.message = "The game stopped unexpectedly last time. Its report is kept in";
    notice.keptFile = folder;
    notice.actionTitle = "OPEN FOLDER";
    // The folder is captured by value because the action can run after this call has returned.
    notice.action = [folder] {
        if (ve::Application* app = ve::Application::getInstance()) app->openURL(folder);
    };
    return notice;
}

bool postCrashNoticeOnce(const std::string& dataFolder) {
    const std::string folder = reports::untoldCrashReport(dataFolder);
    if (folder.empty()) return false;
    // Marked before the notice is queued, so a failure in between cannot make it repeat.
    reports::markTold(folder);
    NoticeQueue::getInstance().post(crashNoticeFor(folder));
    ve::engineLog("crash notice: the last run stopped; its report is in %s", folder.c_str());
    return true;
}

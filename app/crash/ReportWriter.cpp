/*
 * Writes a report folder from state that is prepared beforehand: the constructor and setMachine
 * fill fixed buffers, and setClock stores the position in atomics. At report time write makes a
 * uniquely named folder, then fills it file by file, using stack buffers and raw descriptors
 * instead of allocating. A file that cannot be opened is skipped and the rest still follow; only a
 * missing folder makes the whole report fail.
 */
#include "app/crash/ReportWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/CommandLine.h"
#include "app/crash/KeptFrame.h"
#include "app/replay/FlightJournal.h"
#include "engine/base/CrashSignals.h"
#include "engine/base/LogTail.h"
#include "engine/base/RawWrite.h"

namespace {

/// Appends text to the NUL-terminated out of size bytes, cutting what does not fit.
void appendText(char* out, size_t size, const char* text) {
    // The buffer must already hold a terminated string, which is why callers zero it or set its
    // first byte first. One byte is kept for the NUL.
    size_t used = std::strlen(out);
    while (*text && used + 1 < size) out[used++] = *text++;
    out[used] = '\0';
}

void appendNumber(char* out, size_t size, unsigned long long value, int width) {
    char digits[22];
    ve::formatNumber(digits, value, width);
    appendText(out, size, digits);
}

/// "YYYYMMDD-HHMMSS" for seconds since 1970 in local time (the civil calendar worked out by hand:
/// the C library's local time may lock or allocate).
void appendStamp(char* out, size_t size, long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division rounds towards zero, so a time before 1970 needs correcting: -1 second becomes day
    // -1 with 86399 seconds left.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts days from 1 March of year 0 instead. With years starting in March the leap day comes
    // last and does not shift the months before it.
    days += 719468;
    // An era is 400 years, or 146097 days, after which the calendar repeats. The adjustment makes
    // negative days round down.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // The leap days are taken out before dividing by 365. For 1 January 1970, days is 719468, era
    // 4, dayOfEra 135080, yearOfEra 369 and dayOfYear 306; shifted is then 10, which gives day 1,
    // month 1 and year 369 + 1600 + 1.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const long long month = shifted < 10 ? shifted + 3 : shifted - 9;
    // January and February belong to the March-based year that began the year before, hence the
    // extra 1.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    appendNumber(out, size, static_cast<unsigned long long>(year), 4);
    appendNumber(out, size, static_cast<unsigned long long>(month), 2);
    appendNumber(out, size, static_cast<unsigned long long>(day), 2);
    appendText(out, size, "-");
    appendNumber(out, size, static_cast<unsigned long long>(rest / 3600), 2);
    appendNumber(out, size, static_cast<unsigned long long>(rest / 60 % 60), 2);
    appendNumber(out, size, static_cast<unsigned long long>(rest % 60), 2);
}

/// Opens folder/name for writing; -1 when it cannot.
int create(const char* folder, const char* name) {
    char path[4096] = {};
    appendText(path, sizeof path, folder);
    appendText(path, sizeof path, "/");
    appendText(path, sizeof path, name);
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Worked out at construction and stored, because localtime_r is not async-signal-safe. Falls back
// to UTC when the conversion fails.
long localUtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    return localtime_r(&now, &local) ? local.tm_gmtoff : 0;
}

}  // namespace

ReportWriter::ReportWriter(const std::string& dataFolder, const FlightJournal* journal, const KeptFrame* frame)
    : utcOffset_(localUtcOffset()), journal_(journal), frame_(frame) {
    appendText(dataFolder_, sizeof dataFolder_, dataFolder.c_str());
}

void ReportWriter::setMachine(const std::string& text) {
    // Fills the slot that is not shown, so a crash during the copy still reads the previous
    // complete text.
    const int spare = machineShown_.load(std::memory_order_relaxed) == 0 ? 1 : 0;
    machine_[spare][0] = '\0';
    appendText(machine_[spare], sizeof machine_[spare], text.c_str());
    machineShown_.store(spare, std::memory_order_release);
}

bool ReportWriter::makeFolder(const char* prefix, char* folder, size_t size) const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The first try has no suffix, the second adds "-2", and the last adds "-99".
    for (unsigned attempt = 1; attempt < 100; ++attempt) {
        folder[0] = '\0';
        appendText(folder, size, dataFolder_);
        appendText(folder, size, prefix);
        appendStamp(folder, size, static_cast<long long>(now.tv_sec) + utcOffset_);
        if (attempt > 1) {
            appendText(folder, size, "-");
            appendNumber(folder, size, attempt, 0);
        }
        // mkdir both tests and claims the name, so two reports in the same second cannot share a
        // folder. An error other than a taken name would not go away with another suffix.
        if (::mkdir(folder, 0755) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

void ReportWriter::writeReplay(const char* folder) const {
    const int fd = create(folder, REPLAY_FILE);
    if (fd < 0) return;
    if (journal_) journal_->writeTo(fd);
    // The run stopped here: the replay plays to this frame and no further.
    ve::writeText(fd, "end ");
    // Written even without a journal, so the file then holds just this end line.
    ve::writeNumber(fd, ticks_.load(std::memory_order_acquire));
    ve::writeText(fd, "\n");
    ::close(fd);
}

void ReportWriter::writeAbout(const char* folder, int signal) const {
    const int fd = create(folder, ABOUT_FILE);
    if (fd < 0) return;
    ve::writeText(fd, GAME_NAME);
    ve::writeText(fd, " ");
    ve::writeText(fd, GAME_VERSION);
    ve::writeText(fd, signal == 0 ? "\nreport bug\n" : "\nreport crash\n");
    if (signal != 0) {
        ve::writeText(fd, "signal ");
        ve::writeText(fd, ve::isTerminating() ? "std::terminate" : ve::crashSignalName(signal));
        ve::writeText(fd, "\n");
    }
    // The replay ends at this tick; --frames with the picture's step draws the picture again.
    ve::writeText(fd, "ticks ");
    // Ticks are read before steps, the reverse of setClock's order: the acquire here pairs with
    // its release, so the steps are at least as recent as the ticks.
    ve::writeNumber(fd, ticks_.load(std::memory_order_acquire));
    ve::writeText(fd, "\nsteps ");
    ve::writeNumber(fd, steps_.load(std::memory_order_relaxed));
    if (frame_ && frame_->has()) {
        ve::writeText(fd, "\npicture step ");
        ve::writeNumber(fd, frame_->frame());
    }
    if (journal_ && journal_->isFull()) ve::writeText(fd, "\nreplay cut short at its size limit");
    ve::writeText(fd, "\n");
    ve::writeText(fd, machine_[machineShown_.load(std::memory_order_acquire)]);
    ::close(fd);
}

bool ReportWriter::write(const char* prefix, int signal, char* path, size_t size) const {
    char folder[4096];
    if (!makeFolder(prefix, folder, sizeof folder)) return false;
    writeReplay(folder);
    if (frame_ && frame_->has()) {
        const int fd = create(folder, PICTURE_FILE);
        if (fd >= 0) {
            frame_->writePng(fd);
            ::close(fd);
        }
    }
    if (const int fd = create(folder, LOG_FILE); fd >= 0) {
        ve::writeLogTail(fd);
        ::close(fd);
    }
    writeAbout(folder, signal);
    // The backtrace comes last, so trouble while taking it leaves the other files already written.
    if (signal != 0) {
        if (const int fd = create(folder, BACKTRACE_FILE); fd >= 0) {
            ve::writeBacktrace(fd);
            ::close(fd);
        }
    }
    if (path && size > 0) {
        path[0] = '\0';
        appendText(path, size, folder);
    }
    return true;
}

#pragma once
// Analytics events of the desktop host, one JSON object per line.
#include <string>

/// Appends {"event":...,"time":...} lines to a file (created when missing).
class AnalyticsLog {
public:
    /// path: the log file; "" means "analytics.log" in the player's data folder as it is at each
    /// append (the host is made before the command line's data folder is applied).
    explicit AnalyticsLog(std::string path = "");
    /// Appends one event; false when the file cannot be written.
    bool append(const std::string& eventName) const;
    /// The file the next append goes to.
    std::string getPath() const;
    /// The line written for an event at a time (JSON-escaped; invalid UTF-8 bytes become '?').
    static std::string formatLine(const std::string& eventName, const std::string& time);

private:
    std::string path_;
};

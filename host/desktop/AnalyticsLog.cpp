/*
 * Appends analytics events to a text file, one JSON object per line, stamped with local time.
 * append works out the path, opens the file, lets formatLine build the line and closes the file
 * again on return, so no handle is kept between events.
 */
#include "host/desktop/AnalyticsLog.h"

#include <ctime>
#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/files/FileUtils.h"
#include "engine/base/Log.h"

namespace {

using ValidatingWriter = rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                           rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;

// Leaves out untouched on failure; the validating writer refuses text that is not UTF-8.
bool writeLine(const std::string& event, const std::string& time, std::string& out) {
    rapidjson::StringBuffer buffer;
    ValidatingWriter writer(buffer);
    bool ok = writer.StartObject() && writer.Key("event") &&
              writer.String(event.c_str(), static_cast<rapidjson::SizeType>(event.size())) && writer.Key("time") &&
              writer.String(time.c_str(), static_cast<rapidjson::SizeType>(time.size())) && writer.EndObject();
    if (ok) out.assign(buffer.GetString(), buffer.GetSize());
    return ok;
}

std::string asciiOnly(std::string text) {
    for (char& c : text) {
        // Works byte by byte: a two-byte letter becomes two question marks.
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return text;
}

std::string localTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return std::string(text, length);
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::string path) : path_(std::move(path)) {}

std::string AnalyticsLog::getPath() const {
    // Asked for anew on each call, so a later change of the writable path is followed.
    return path_.empty() ? ve::FileUtils::getInstance().getWritablePath() + "analytics.log" : path_;
}

std::string AnalyticsLog::formatLine(const std::string& eventName, const std::string& time) {
    std::string line;
    // On a refusal the second try replaces every non-ASCII byte, valid letters included, and so
    // passes the encoding check.
    if (!writeLine(eventName, time, line)) writeLine(asciiOnly(eventName), asciiOnly(time), line);
    return line;
}

bool AnalyticsLog::append(const std::string& eventName) const {
    const std::string path = getPath();
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (!file) {
        ve::engineLog("analytics: cannot write %s", path.c_str());
        return false;
    }
    file << formatLine(eventName, localTimeNow()) << '\n';
    return static_cast<bool>(file);
}

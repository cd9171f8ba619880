#pragma once
// A small writer for XML property lists (the sheet, particle and body files).
#include <string>

namespace assetgen {

class PlistWriter {
public:
    PlistWriter();
    void beginDict();
    void endDict();
    void beginArray();
    void endArray();
    void key(const std::string& k);
    void string(const std::string& v);
    void integer(long long v);
    /// Reals are written with up to 6 significant digits, the same text on every run.
    void real(double v);
    void boolean(bool v);
    /// Key and value in one call.
    void entry(const std::string& k, const std::string& v) { key(k), string(v); }
    void entryInt(const std::string& k, long long v) { key(k), integer(v); }
    void entryReal(const std::string& k, double v) { key(k), real(v); }
    void entryBool(const std::string& k, bool v) { key(k), boolean(v); }
    /// The finished document.
    std::string finish();

private:
    void line(const std::string& text);
    std::string out_;
    int depth_ = 0;
};

/// "{x,y}" with the numbers as `real` writes them.
std::string pointString(double x, double y);
/// Writes a text file; false (and a message) on failure.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace assetgen

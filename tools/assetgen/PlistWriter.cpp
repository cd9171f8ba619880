/*
 * Builds an XML property list as one growing string: the constructor writes the header, later
 * calls append indented lines, and finish adds the closing tag. The begin and end calls share a
 * depth counter that affects indentation alone, so callers must pair them and put a key before
 * each value in a dictionary.
 */
#include "PlistWriter.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

namespace {
std::string number(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    // Six significant digits: 0.1 stays 0.1, while 1234567 becomes 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Works one character at a time, so the ampersand of an inserted entity is not escaped again.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}
}  // namespace

PlistWriter::PlistWriter() {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
}

void PlistWriter::line(const std::string& text) {
    // The depth must not be negative here, since the cast would turn it into a huge count.
    out_.append(static_cast<size_t>(depth_) * 2, ' ');
    out_ += text;
    out_ += '\n';
}

void PlistWriter::beginDict() { line("<dict>"), ++depth_; }
// Lowers the depth first, so the closing tag lines up with its opening one.
void PlistWriter::endDict() { --depth_, line("</dict>"); }
void PlistWriter::beginArray() { line("<array>"), ++depth_; }
void PlistWriter::endArray() { --depth_, line("</array>"); }
void PlistWriter::key(const std::string& k) { line("<key>" + escape(k) + "</key>"); }
void PlistWriter::string(const std::string& v) { line("<string>" + escape(v) + "</string>"); }
void PlistWriter::integer(long long v) { line("<integer>" + std::to_string(v) + "</integer>"); }
void PlistWriter::real(double v) { line("<real>" + number(v) + "</real>"); }
void PlistWriter::boolean(bool v) { line(v ? "<true/>" : "<false/>"); }

// Leaves the buffer as it was.
std::string PlistWriter::finish() { return out_ + "</plist>\n"; }

std::string pointString(double x, double y) { return "{" + number(x) + "," + number(y) + "}"; }

bool writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen

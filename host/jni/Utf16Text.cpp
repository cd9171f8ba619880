/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Towards UTF-16 the input is repaired
 * first, so the decoding loop needs no checks of its own. Towards UTF-8 the loop itself pairs
 * surrogates and replaces lone ones.
 */
#include "host/jni/Utf16Text.h"

#include "host/native/NativeHost.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// The length of the sequence a well-formed lead byte starts.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // Relies on repaired input: a continuation byte (80 to BF) would be taken for a two-byte lead
    // here.
    if (lead < 0xE0) return 2;
    return lead < 0xF0 ? 3 : 4;
}

void appendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give
    // DE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    // Made well-formed first, so every sequence below is complete and valid.
    const std::string clean = NativeHost::wellFormedUtf8(text);
    // Indexed by sequence length: the bits of the lead byte that belong to the code point. Length
    // 0 does not occur.
    static constexpr unsigned char LEAD_BITS[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    std::u16string out;
    // Enough for any text, as one to three bytes become one unit and four become two.
    out.reserve(clean.size());
    for (std::size_t at = 0; at < clean.size();) {
        auto lead = static_cast<unsigned char>(clean[at]);
        std::size_t length = sequenceLength(lead);
        char32_t code = lead & LEAD_BITS[length];
        for (std::size_t k = 1; k < length; ++k) {
            // Each further byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
            // 0x20AC.
            code = (code << 6) | (static_cast<unsigned char>(clean[at + k]) & 0x3F);
        }
        appendUtf16(out, code);
        at += length;
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t unit = text[at];
        // The bounds test must come before the look at the next unit, since a high surrogate may
        // end the text.
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            // The low half is used up; without this step it would be read again as a lone
            // surrogate and add a U+FFFD.
            ++at;
        } else {
            appendUtf8(out, isHighSurrogate(unit) || isLowSurrogate(unit) ? REPLACEMENT : unit);
        }
    }
    return out;
}

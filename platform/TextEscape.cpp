/*
 * Copies text piece by piece, letting well-formed UTF-8 through and spelling other bytes out in
 * hex. Printable asks Utf8SequenceAt at each position and moves on by the length it gets. A length
 * of 0 costs one escaped byte only, so the scan picks up again at the very next byte.
 */
#include "platform/TextEscape.h"

#include <cstdio>

namespace {

unsigned char byteAt(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void appendHex(std::string& out, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02x", c);
    out += buf;
}

}  // namespace

// `at` must lie inside the text, since the lead byte is read before any length check.
std::size_t TextEscape::Utf8SequenceAt(std::string_view text, std::size_t at) {
    const unsigned char lead = byteAt(text, at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // bounds of the second byte, which rule out overlong forms and surrogates
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 90 and up would pass U+10FFFF, the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    const unsigned char second = byteAt(text, at + 1);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!isContinuation(byteAt(text, at + k))) return 0;
    return length;
}

std::string TextEscape::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = byteAt(text, i);
        const std::size_t length = Utf8SequenceAt(text, i);
        // U+0080 to U+009F are valid two-byte UTF-8, so the length test alone would let them
        // through; U+0085 comes out as \xc2\x85.
        const bool c1Control = length == 2 && c == 0xC2 && byteAt(text, i + 1) < 0xA0;
        if (c == '\\') {
            out += "\\\\";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            appendHex(out, c);
        } else if (c1Control) {
            appendHex(out, c);
            appendHex(out, byteAt(text, i + 1));
            i += 2;
            continue;
        } else {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        ++i;
    }
    return out;
}

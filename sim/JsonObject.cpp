/*
 * Builds the text of a JSON object piece by piece, without checking what it is given as raw JSON.
 * The add overloads turn their value into JSON text, with quote and array doing the strings and
 * lists, and hand it to field, which appends it to body_. A nested object is finished with str()
 * first and then passed to addRaw.
 */
#include "sim/JsonObject.h"

#include <cstdio>

#include "platform/TextEscape.h"

// JSON text is UTF-8: a byte that is not part of a well-formed sequence (a key read from a
// damaged store, say) is written as the code point of the same number (U+0080 to U+00FF), so
// the line stays valid JSON and the byte can still be told.
std::string JsonObject::quote(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Comparisons need the unsigned value: where char is signed, a byte such as 0xC3 is
        // negative and would pass for a control character.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            const std::size_t length = TextEscape::Utf8SequenceAt(text, i);
            if (length == 0) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.append(text, i, length);
                // The loop's own step adds the last one: three bytes at 5 move i to 7, then to 8.
                i += length - 1;
            }
            continue;
        }
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

std::string JsonObject::array(const std::vector<int>& values) {
    std::string out = "[";
    // The separator goes before every element but the first, so an empty list gives [].
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
    return out + "]";
}

std::string JsonObject::array(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + quote(values[i]);
    return out + "]";
}

// The key is quoted here, the value is taken as JSON. A key added twice is written twice.
JsonObject& JsonObject::field(const std::string& key, const std::string& json) {
    if (!body_.empty()) body_ += ", ";
    body_ += quote(key) + ": " + json;
    return *this;
}

JsonObject& JsonObject::add(const std::string& key, int value) { return field(key, std::to_string(value)); }
JsonObject& JsonObject::add(const std::string& key, bool value) { return field(key, value ? "true" : "false"); }
JsonObject& JsonObject::add(const std::string& key, const std::string& value) { return field(key, quote(value)); }
JsonObject& JsonObject::add(const std::string& key, const std::vector<int>& values) {
    return field(key, array(values));
}
JsonObject& JsonObject::add(const std::string& key, const std::vector<std::string>& values) {
    return field(key, array(values));
}
JsonObject& JsonObject::addRaw(const std::string& key, const std::string& json) { return field(key, json); }

// Four decimals always, so 1.5 reads 1.5000 and equal values give equal text.
JsonObject& JsonObject::add(const std::string& key, double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", value);
    return field(key, buf);
}

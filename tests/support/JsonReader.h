/*
 * Turns a JSON text into a tree of values by recursive descent and offers forgiving lookups on the
 * result. One position is passed by reference through the parsing functions; each moves it past
 * what it has read, so the caller carries on from there. Parsing throws std::runtime_error with
 * the position where it stopped, while the lookups and readers give null, zero, false or empty for
 * what is absent or of another type. Check the type when that difference matters to a test.
 */
#pragma once

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Just enough JSON reading for the tests to look into the simulator's output: objects, arrays,
// strings with the common escapes, numbers, true, false and null. Bad input throws.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // Reads exactly one value with optional space around it. For "{} x" the object ends at 2, the
    // space moves the position to 3, and since the length is 4 it throws "trailing text at 3".
    static JsonValue parse(std::string_view text) {
        std::size_t at = 0;
        JsonValue value = parseValue(text, at);
        skipSpace(text, at);
        if (at != text.size()) fail("trailing text", at);
        return value;
    }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool has(const std::string& key) const {
        for (const auto& [name, value] : members_)
            if (name == key) return true;
        return false;
    }
    // A missing key or index reads as null, so a test can chain lookups and check the end.
    const JsonValue& operator[](const std::string& key) const {
        // The search runs in document order, so the first of two equal keys wins, though size()
        // counts both.
        for (const auto& [name, value] : members_)
            if (name == key) return value;
        return null();
    }
    const JsonValue& operator[](std::size_t index) const { return index < items_.size() ? items_[index] : null(); }
    // Strings, numbers, booleans and null have no items and so give 0.
    std::size_t size() const { return type_ == Type::Object ? members_.size() : items_.size(); }

    bool asBool() const { return type_ == Type::Bool && bool_; }
    // The fraction is cut off, not rounded: 2.9 reads as 2.
    int asInt() const { return static_cast<int>(number_); }
    double asNumber() const { return number_; }
    const std::string& asString() const { return string_; }
    // Keeps one entry for each array item, with 0 where the item is no number; anything but an
    // array gives an empty list.
    std::vector<int> ints() const {
        std::vector<int> out;
        for (const JsonValue& item : items_) out.push_back(item.asInt());
        return out;
    }
    std::vector<std::string> strings() const {
        std::vector<std::string> out;
        for (const JsonValue& item : items_) out.push_back(item.asString());
        return out;
    }
    const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }

private:
    static const JsonValue& null() {
        // A static, because the lookups return references that must outlive the call.
        static const JsonValue none;
        return none;
    }
    [[noreturn]] static void fail(const char* what, std::size_t at) {
        throw std::runtime_error(std::string("bad JSON: ") + what + " at " + std::to_string(at));
    }
    static void skipSpace(std::string_view text, std::size_t& at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    static void expect(std::string_view text, std::size_t& at, std::string_view word) {
        // At the end of the text substr gives a shorter piece, which fails the comparison, so a
        // cut word throws too.
        if (text.substr(at, word.size()) != word) fail("unexpected text", at);
        at += word.size();
    }

    static JsonValue parseValue(std::string_view text, std::size_t& at) {
        skipSpace(text, at);
        if (at >= text.size()) fail("missing value", at);
        JsonValue value;
        const char c = text[at];
        if (c == '{') {
            value.type_ = Type::Object;
            ++at;
            skipSpace(text, at);
            // Empty objects are handled here because the loop below demands a key at each pass;
            // for that reason a comma before the closing brace throws.
            if (at < text.size() && text[at] == '}') return ++at, value;
            for (;;) {
                skipSpace(text, at);
                std::string key = parseString(text, at);
                skipSpace(text, at);
                expect(text, at, ":");
                value.members_.emplace_back(std::move(key), parseValue(text, at));
                skipSpace(text, at);
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                expect(text, at, "}");
                return value;
            }
        }
        if (c == '[') {
            value.type_ = Type::Array;
            ++at;
            skipSpace(text, at);
            if (at < text.size() && text[at] == ']') return ++at, value;
            for (;;) {
                value.items_.push_back(parseValue(text, at));
                skipSpace(text, at);
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                expect(text, at, "]");
                return value;
            }
        }
        if (c == '"') {
            value.type_ = Type::String;
            value.string_ = parseString(text, at);
            return value;
        }
        if (c == 't' || c == 'f') {
            value.type_ = Type::Bool;
            value.bool_ = c == 't';
            // The first letter only picks the word; this checks all of it, so "tru" throws.
            expect(text, at, value.bool_ ? "true" : "false");
            return value;
        }
        if (c == 'n') {
            expect(text, at, "null");
            return value;
        }
        // strtod needs a terminated string, which a string_view does not promise, hence the short
        // copy.
        const std::string rest(text.substr(at, 40));
        char* end = nullptr;
        value.number_ = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) fail("not a value", at);
        value.type_ = Type::Number;
        // Moves on by what strtod used: for "12.5," that is 4, leaving the comma to the caller.
        at += static_cast<std::size_t>(end - rest.c_str());
        return value;
    }

    static std::string parseString(std::string_view text, std::size_t& at) {
        expect(text, at, "\"");
        std::string out;
        while (at < text.size() && text[at] != '"') {
            char c = text[at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= text.size()) fail("cut escape", at);
            c = text[at++];
            switch (c) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (at + 4 > text.size()) fail("cut escape", at);
                const long code = std::strtol(std::string(text.substr(at, 4)).c_str(), nullptr, 16);
                at += 4;
                out += code < 0x80 ? static_cast<char>(code) : '?';  // the tests read ASCII only
                break;
            }
            default:
                // Covers the escaped quote, backslash and slash, which stand for themselves.
                out += c;
                break;
            }
        }
        // The loop also stops when the text runs out; then this throws for the missing quote.
        expect(text, at, "\"");
        return out;
    }

    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<JsonValue> items_;
    // A vector rather than a map, so members keep the order of the text.
    std::vector<std::pair<std::string, JsonValue>> members_;
};

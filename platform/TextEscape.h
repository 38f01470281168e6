#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Makes outside text safe to show: on a terminal, in a log line, in JSON.
class TextEscape {
public:
    // The length of the well-formed UTF-8 sequence that starts at `at`, 0 when none starts there
    // (a stray continuation byte, an overlong form, a surrogate, a cut-off sequence).
    static std::size_t Utf8SequenceAt(std::string_view text, std::size_t at);
    // Control bytes (C0, DEL, C1) and bytes that are not UTF-8 become \xNN; backslashes double.
    static std::string Printable(std::string_view text);
};

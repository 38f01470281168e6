#pragma once

#include <string>

// A cell as the soak's lines name it: "(row,col)".
inline std::string CellName(int r, int c) {
    std::string text = "(";
    text += std::to_string(r);
    text += ',';
    text += std::to_string(c);
    text += ')';
    return text;
}

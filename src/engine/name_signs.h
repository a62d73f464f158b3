#pragma once

// The signs a player's nick may hold besides Latin letters and digits. The
// program's passport lets a person type exactly what the services' field
// checks accept, so both ask this one set.

namespace rovan {

constexpr bool IsNickSign(char32_t c) {
    switch (c) {
        case U'!':
        case U'(':
        case U')':
        case U',':
        case U'-':
        case U'.':
        case U'@':
        case U'_': return true;
        default: return false;
    }
}

}  // namespace rovan

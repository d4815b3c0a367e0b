// SignFont: the capital letters, digits and arrow of road signs, as 5 × 7 dot glyphs.
#pragma once

#include <array>
#include <cstdint>

namespace rd {

// Each glyph is seven rows from the top, the five dots of a row in bits 4 (left) to 0 (right).
using SignGlyph = std::array<std::uint8_t, 7>;

// The glyph of a character: A–Z, 0–9, space, '.', '-' and '^' (an arrow pointing ahead);
// any other character is blank.
const SignGlyph& SignGlyphOf(char c);

}  // namespace rd

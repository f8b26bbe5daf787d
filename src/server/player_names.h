// What the server takes for a player's name and phone number, and when two names are one.
#pragma once

#include <string>

namespace Tovra {

// Valid UTF-8 of at most 32 characters, with at least three letters or digits, no blank at either end, no control,
// direction or other invisible mark, and a zero-width joiner or non-joiner only between two letters.
bool IsPlayerName(const std::string& text);

// A name as it reads: without invisible marks and stretching, blanks as single spaces, Persian and Latin digits
// alike, the Arabic forms of yeh and kaf as the Persian ones, full-width Latin as Latin, and in lower case. Two
// names with the same reading are the same name.
std::string ReadingOf(const std::string& name);

// 7 to 15 digits, Persian or Latin, with an optional leading +.
bool IsPhone(const std::string& text);

}  // namespace Tovra

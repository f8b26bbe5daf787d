// What the server takes for a player's name and phone number, and when two names are one.
#pragma once

#include <string>

namespace Tovra {

// Valid UTF-8 of at most 32 characters, with at least three letters or digits, no blank at either end, no control
// character, no unassigned, private-use or noncharacter code point, and nothing that Unicode ignores by default
// except a zero-width non-joiner or joiner between two letters.
bool IsPlayerName(const std::string& text);

// A name as it reads, by which names are compared: its compatibility case fold, which also drops what Unicode
// ignores by default, with every decimal digit as its Latin one, blanks as single spaces and no stretching, taken
// to the skeleton by which Unicode tells names that can be mistaken for each other. Two names with the same
// reading are the same name.
std::string ReadingOf(const std::string& name);

// Names what `ReadingOf` depends on: it changes whenever a name's reading could, so that stored readings can be
// made again.
std::string ReadingRules();

// 7 to 15 digits, Latin, Persian or Arabic-Indic, with an optional leading +.
bool IsPhone(const std::string& text);

}  // namespace Tovra

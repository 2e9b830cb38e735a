#pragma once
// The menus' letters: entries 0..25 are "a".."z", 26..51 are "A".."Z". The
// definition menu's talents and the checksum's digits are written in them,
// so the save file, the simulator's --talents and the console agree.

#include <cstdint>

namespace velkor {

// The letter of index; any other index gives a space.
constexpr char MenuLetter(std::int32_t index) {
  if (index >= 0 && index <= 25) return static_cast<char>('a' + index);
  if (index >= 26 && index <= 51) return static_cast<char>('A' + (index - 26));
  return ' ';
}

// The index of letter; -1 for any byte that is not a menu letter.
constexpr std::int32_t MenuIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 26;
  return -1;
}

static_assert(MenuLetter(0) == 'a' && MenuLetter(25) == 'z' && MenuLetter(26) == 'A' &&
              MenuLetter(51) == 'Z');
static_assert(MenuLetter(-1) == ' ' && MenuLetter(52) == ' ');
static_assert(MenuIndex('a') == 0 && MenuIndex('Z') == 51 && MenuIndex('?') == -1 && MenuIndex('|') == -1);

}  // namespace velkor

#pragma once
// What a key of the on-screen keypad does to the field it types into. Only two fields take keys:
// the roll count and the exit password.

#include <QString>

namespace kt {

enum class KeyBlock { Numeric, Letter };

inline constexpr int kNumericKeyCount = 14;  // BTN_NUM(0..13)
inline constexpr int kLetterKeyCount = 27;   // BTN_STR(0..26)
inline constexpr int kNumericEraseKey = 12;
inline constexpr int kLetterClearKey = 26;

// The text a key types: "0".."9", "-", ".", "" (erase), ", " on the numeric block;
// "A".."Z", "" (clear) on the letter block.
QString KeyText(KeyBlock block, int index);
// The face shown on the key.
QString KeyFace(KeyBlock block, int index);

QString PasswordAfterKey(const QString& current, KeyBlock block, int index);
QString RollCountAfterKey(const QString& current, KeyBlock block, int index);

}  // namespace kt

#pragma once
// Scrambling of the configuration record. The terminal only unscrambles; kxconf scrambles with
// the very same generator, key text and hash, which live in ConfigScramble.cpp alone.

#include <QString>
#include <QtGlobal>

namespace kt {

// XOR of code * 2^e1 and code * 2^e2 for each character (32-bit wrap); e1 and e2 start at 0
// and advance by their own steps, each modulo its own bound.
quint32 KeyTextHash(const QString& text);

// Drops every character outside 32..126 without drawing a random value; every other character
// is moved back by floor(r * 95) within 32..126, r the next value of the seeded generator.
QString UnscrambleConfigText(const QString& text);

// The inverse for printable text: moves forward by the same amounts. Characters outside
// 32..126 are dropped the same way, so Unscramble(Scramble(t)) == t for printable t.
QString ScrambleConfigText(const QString& text);

}  // namespace kt

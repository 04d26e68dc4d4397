/*
 * Maps keypad key indexes to the text they type and the face they show, and applies one key press
 * to the password or the roll count. In the password, a key that types nothing erases on the
 * numeric block and clears on the letter block.
 */
#include "rolls/KeypadRules.h"

namespace kt {

namespace {

// Drops trailing spaces only, unlike trimmed(), so the numeric erase removes the last real
// character: "12, " becomes "12," and then "12".
QString TrimEnd(const QString& s) {
  int n = s.size();
  while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
  return s.left(n);
}

}  // namespace

QString KeyText(KeyBlock block, int index) {
  if (block == KeyBlock::Numeric) {
    if (index >= 0 && index <= 9) return QString::number(index);
    switch (index) {
      case 10:
        return QStringLiteral("-");
      case 11:
        return QStringLiteral(".");
      case 13:
        return QStringLiteral(", ");
      default:
        return QString();
    }
  }
  // Index 0 gives "A" and 25 gives "Z"; the clear key 26 and any other index give empty text.
  if (index >= 0 && index < 26) return QString(QChar(u'A' + index));
  return QString();
}

QString KeyFace(KeyBlock block, int index) {
  if (block == KeyBlock::Numeric) {
    if (index == kNumericEraseKey) return QStringLiteral("←");
    if (index == 13) return QStringLiteral(",");
    return KeyText(block, index);
  }
  if (index == kLetterClearKey) return QStringLiteral("DELETE");
  return KeyText(block, index);
}

QString PasswordAfterKey(const QString& current, KeyBlock block, int index) {
  const QString key = KeyText(block, index);
  if (!key.isEmpty()) return current.trimmed() + key;
  if (block == KeyBlock::Numeric) {
    const QString kept = TrimEnd(current);
    return kept.left(qMax(0, kept.size() - 1));
  }
  return QString();
}

QString RollCountAfterKey(const QString& current, KeyBlock block, int index) {
  if (block == KeyBlock::Numeric) return current.trimmed() + KeyText(block, index);
  if (index == kLetterClearKey) return QString();
  return current;  // letters never go into a count
}

}  // namespace kt

#include "offline/OfflineRollNumber.h"

namespace kt {

namespace {

int Sequence(const QString& rollNo) {
  const QString tail = rollNo.trimmed().right(2);
  if (tail.size() != 2 || !tail[0].isDigit() || !tail[1].isDigit()) return -1;
  if (tail[0].unicode() > '9' || tail[1].unicode() > '9') return -1;  // digits of other scripts
  return tail.toInt();
}

}  // namespace

QString HighestRollNo(const QStringList& numbers) {
  QString best;
  int bestSequence = -1;
  for (const QString& n : numbers) {
    const int s = Sequence(n);
    if (s > bestSequence) {
      bestSequence = s;
      best = n.trimmed();
    }
  }
  return best;
}

Result<NextRollNo> NextRollNoBeside(const QString& prefix, const QString& storedMax,
                                    const QStringList& journalNumbers) {
  // A stored maximum that is no roll number stops the pick as it does online.
  if (!storedMax.isEmpty() && Sequence(storedMax) < 0) return NextRollNoAfter(prefix, storedMax);
  QStringList all = journalNumbers;
  if (!storedMax.isEmpty()) all << storedMax;
  return NextRollNoAfter(prefix, HighestRollNo(all));
}

}  // namespace kt

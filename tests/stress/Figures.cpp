/*
 * Turns a stress run's driver log and the plant's state before and after into the counts of one
 * Figures record, and formats them as the run's printed line. Tally first counts log events by
 * name. It then checks every roll reported saved against the rolls present afterwards. Finally it
 * pairs each new roll with a label PDF in the label folder, and counts any label file left without
 * a new roll as lost.
 */
#include "stress/Figures.h"

#include <QDir>
#include <QHash>

#include "print/LabelFields.h"

namespace kt::stress {

Figures Figures::Tally(const QList<LogLine>& log, const PlantState& before, const PlantState& after,
                       const QString& labelDir) {
  Figures f;
  // Counts, per roll, how many log lines reported it saved; the count then yields both lost and
  // duplicate.
  QHash<QString, int> savedTimes;
  for (const LogLine& l : log) {
    if (l.event == QLatin1String("try"))
      ++f.attempts;
    else if (l.event.startsWith(QLatin1String("saved")))
      ++savedTimes[l.roll];
    else if (l.event == QLatin1String("refused-locked"))
      ++f.refusedForLocking;
    else if (l.event == QLatin1String("refused-taken"))
      ++f.numberTaken;
    else if (l.event == QLatin1String("refused-other"))
      ++f.refusedOther;
  }
  for (auto it = savedTimes.cbegin(); it != savedTimes.cend(); ++it) {
    if (!after.rolls.contains(it.key())) ++f.lost;
    // A roll reported saved three times adds 2 to duplicate.
    if (it.value() > 1) f.duplicate += it.value() - 1;
  }
  f.duplicate += after.duplicates;
  QSet<QString> added = after.rolls;
  added.subtract(before.rolls);
  f.committed = static_cast<int>(added.size());
  // A label belongs to a committed roll: one without its row is a roll lost too.
  QSet<QString> labelled;
  for (const QString& file : QDir(labelDir).entryList({QStringLiteral("*.pdf")}, QDir::Files))
    labelled.insert(file);
  // The label name comes from the roll text after its first '|'. Removing each matched file leaves
  // in labelled only labels that no new roll accounts for.
  for (const QString& roll : added) {
    const QString file = LabelPdfFileName(roll.section(QLatin1Char('|'), 1));
    if (!labelled.remove(file)) ++f.withoutLabel;
  }
  f.lost += static_cast<int>(labelled.size());
  // A difference, so rows already partial before the run are not counted again.
  f.partial = after.partial - before.partial;
  f.integrity = after.readable ? after.integrity : QStringLiteral("unreadable");
  return f;
}

QString Figures::Line(const QString& run) const {
  return QStringLiteral(
             "%1: attempts %2 committed %3 lost %4 duplicate %5 refused-for-locking %6 "
             "number-taken %7 refused-other %8 partial %9 without-label %10 integrity %11")
      .arg(run)
      .arg(attempts)
      .arg(committed)
      .arg(lost)
      .arg(duplicate)
      .arg(refusedForLocking)
      .arg(numberTaken)
      .arg(refusedOther)
      .arg(partial)
      .arg(withoutLabel)
      .arg(integrity);
}

}  // namespace kt::stress

/*
 * Builds the site check's line for the roll journal. A journal that is off passes at once;
 * otherwise the lost-roll-numbers file is read first, and any read error fails the check. A
 * journal not yet made is judged by whether its nearest existing folder can be written. An
 * existing journal is opened, and its rolls are counted by state into the detail text.
 */
#include "offline/JournalCheck.h"

#include <QDir>
#include <QFileInfo>

#include "offline/LostRollNumbers.h"
#include "offline/OfflineTexts.h"
#include "offline/RollJournal.h"

namespace kt {

CheckItem CheckRollJournal(const QString& path, bool journalOn) {
  const QString name = QStringLiteral("roll journal");
  if (!journalOn) return {true, name, QStringLiteral("off ([offline] journal in terminal.ini)")};
  // Numbers of rolls lost with an earlier journal that cannot be read could be given again.
  const Result<std::vector<LostRollNumber>> lost = ReadLostRollNumbers(LostRollNumbersPath(path));
  // A lost-numbers file that cannot be read fails the check before the journal itself is looked
  // at.
  if (!lost) return {false, name, lost.error()};
  const QFileInfo file(path);
  if (!file.exists()) {
    // The terminal makes it on its first start; its folder must let it.
    QFileInfo folder(file.absolutePath());
    // Climbs to the nearest folder that exists, stopping at the root; for /a/b/c/journal with only
    // /a present, /a is checked.
    while (!folder.exists() && folder.absoluteFilePath() != QLatin1String("/"))
      folder = QFileInfo(folder.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
      return {false, name,
              QStringLiteral("%1: folder %2 not writable").arg(path, folder.absoluteFilePath())};
    return {true, name, QStringLiteral("%1: not made yet, writable, 0 rolls waiting").arg(path)};
  }
  if (!file.isWritable()) return {false, name, QStringLiteral("%1: not writable").arg(path)};
  RollJournal journal(path);
  const Status opened = journal.Open();
  if (!opened) return {false, name, opened.error()};
  const Result<std::vector<JournalRoll>> all = journal.All();
  if (!all) return {false, name, QStringLiteral("%1: %2").arg(path, all.error())};
  int waiting = 0, refused = 0, toReplace = 0;
  for (const JournalRoll& r : all.value()) {
    // A Sending roll counts as waiting: a send cut off part-way is still replayed.
    if (r.state == JournalRollState::Waiting || r.state == JournalRollState::Sending) ++waiting;
    if (r.state == JournalRollState::Refused) ++refused;
    // Sent rolls stored under a new number whose label has not been replaced yet.
    if (r.state == JournalRollState::Sent && r.Renumbered() && !r.relabelled) ++toReplace;
  }
  QString detail =
      QStringLiteral("%1: writable, %2 waiting")
          .arg(path, Counted(waiting, QStringLiteral("roll"), QStringLiteral("rolls")));
  if (refused > 0) detail += QStringLiteral(", %1 refused by the database").arg(refused);
  if (toReplace > 0)
    detail += QStringLiteral(", %1 to replace")
                  .arg(Counted(toReplace, QStringLiteral("label"), QStringLiteral("labels")));
  if (!lost->empty())
    detail += QStringLiteral(", %1 taken by a lost journal's rolls")
                  .arg(Counted(static_cast<int>(lost->size()), QStringLiteral("roll number"),
                               QStringLiteral("roll numbers")));
  // Rolls the database refused need a person: the check does not pass until they are dealt with.
  return {refused == 0, name, detail};
}

}  // namespace kt

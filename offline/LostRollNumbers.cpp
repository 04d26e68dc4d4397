/*
 * Reads and rewrites a small JSON file of roll numbers: an object tagged with a kind and a version
 * that holds an array of machine, job date and roll entries. Reading treats a missing file as an
 * empty list. A file that cannot be opened or parsed, is tagged wrongly, or has an incomplete
 * entry is a failure that names the path. Adding reads the file first, merges in the new numbers,
 * drops past job dates, and writes the whole list back through WriteSyncedFile.
 */
#include "offline/LostRollNumbers.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "base/SyncedFile.h"

namespace kt {

namespace {

// A file whose kind or version differs from these is refused as damaged by ReadLostRollNumbers.
const QLatin1String kKind("knit-terminal lost roll numbers");
constexpr int kVersion = 1;
const QLatin1String kJobDateFormat("yyyy/MM/dd");

QString Damaged(const QString& path, const QString& why) {
  return QStringLiteral("lost roll numbers %1 damaged: %2").arg(path, why);
}

bool SameNumber(const LostRollNumber& a, const LostRollNumber& b) {
  return a.machCode == b.machCode && a.jobDate == b.jobDate && a.rollNo == b.rollNo;
}

// Keeps the job dates from the day before the newest one on; a date that does not read as one
// is kept, since nothing says its day is over.
void DropPastDays(std::vector<LostRollNumber>& numbers) {
  // Finds the newest job date that parses. For entries of days D, D-1 and D-2, newest is D and the
  // oldest day kept is D-1, so only the D-2 entries go.
  QDate newest;
  for (const LostRollNumber& n : numbers) {
    const QDate d = QDate::fromString(n.jobDate, kJobDateFormat);
    if (d.isValid() && (!newest.isValid() || d > newest)) newest = d;
  }
  // With no parseable date at all, nothing is dropped.
  if (!newest.isValid()) return;
  const QDate oldestKept = newest.addDays(-1);
  std::erase_if(numbers, [&oldestKept](const LostRollNumber& n) {
    const QDate d = QDate::fromString(n.jobDate, kJobDateFormat);
    return d.isValid() && d < oldestKept;
  });
}

}  // namespace

QString LostRollNumbersPath(const QString& journalPath) {
  const QFileInfo journal(journalPath);
  return journal.dir().filePath(journal.completeBaseName() + QStringLiteral(".lost-numbers.json"));
}

Result<std::vector<LostRollNumber>> ReadLostRollNumbers(const QString& path) {
  using R = Result<std::vector<LostRollNumber>>;
  QFile file(path);
  // A missing file is an empty list, not a failure.
  if (!file.exists()) return std::vector<LostRollNumber>();
  if (!file.open(QIODevice::ReadOnly)) return R::Failure(Damaged(path, file.errorString()));
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError)
    return R::Failure(Damaged(path, error.errorString()));
  // A document that is not an object yields an empty object, so the kind check below refuses it.
  const QJsonObject top = doc.object();
  if (top.value(QLatin1String("kind")).toString() != kKind ||
      top.value(QLatin1String("version")).toInt() != kVersion ||
      !top.value(QLatin1String("numbers")).isArray())
    return R::Failure(Damaged(path, QStringLiteral("not a list of lost roll numbers")));
  std::vector<LostRollNumber> numbers;
  // One bad entry fails the whole read, since a partial list could let a lost number be given
  // again.
  for (const QJsonValue& entry : top.value(QLatin1String("numbers")).toArray()) {
    const QJsonObject o = entry.toObject();
    const QJsonValue mach = o.value(QLatin1String("machine"));
    const QJsonValue date = o.value(QLatin1String("job_date"));
    const QJsonValue roll = o.value(QLatin1String("roll"));
    if (!mach.isString() || !date.isString() || !roll.isString())
      return R::Failure(
          Damaged(path, QStringLiteral("an entry without machine, job date or roll")));
    numbers.push_back({mach.toString(), date.toString(), roll.toString()});
  }
  return numbers;
}

Status AddLostRollNumbers(const QString& path, const std::vector<LostRollNumber>& numbers) {
  Result<std::vector<LostRollNumber>> held = ReadLostRollNumbers(path);
  // The damaged file is not overwritten.
  if (!held) return Status::Failure(held.error() + QStringLiteral(" (left as it is)"));
  std::vector<LostRollNumber> all = std::move(held).value();
  for (const LostRollNumber& n : numbers) {
    // Trimmed before comparing, so padded copies of a stored number count as duplicates. An empty
    // roll number is skipped.
    const LostRollNumber trimmed{n.machCode.trimmed(), n.jobDate.trimmed(), n.rollNo.trimmed()};
    if (trimmed.rollNo.isEmpty()) continue;
    if (std::none_of(all.begin(), all.end(),
                     [&trimmed](const LostRollNumber& o) { return SameNumber(o, trimmed); }))
      all.push_back(trimmed);
  }
  // Applied after the merge, so new numbers whose dates are already past are dropped as well.
  DropPastDays(all);
  QJsonArray list;
  for (const LostRollNumber& n : all)
    list.append(QJsonObject{{QStringLiteral("machine"), n.machCode},
                            {QStringLiteral("job_date"), n.jobDate},
                            {QStringLiteral("roll"), n.rollNo}});
  const QJsonObject top{{QStringLiteral("kind"), kKind},
                        {QStringLiteral("version"), kVersion},
                        {QStringLiteral("numbers"), list}};
  return WriteSyncedFile(path, QJsonDocument(top).toJson(QJsonDocument::Indented),
                         QStringLiteral("lost roll numbers %1").arg(path));
}

}  // namespace kt

/*
 * Keeps the rolls whose label is owed in a JSON file in the terminal's state folder, read whole
 * and rewritten whole on each change. One table of keys and member pointers drives both the reader
 * and the writer, so a field added there is written and also required on read. NoteLabelOwed and
 * ClearLabelOwed each read the file first and stop when it is damaged, and the file is removed
 * once the list is empty. FindOwedLabels then splits a list by whether the database already holds
 * each roll number.
 */
#include "rolls/LabelsOwed.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "base/SyncedFile.h"
#include "config/StateDir.h"
#include "rolls/RollNumberCheck.h"

namespace kt {

namespace {

// With kVersion this marks the file as one this code wrote; any other kind or version reads as
// damaged, and a missing version reads as 0.
const QLatin1String kKind("knit-terminal labels owed");
constexpr int kVersion = 1;

QString Named(const QString& path) { return QStringLiteral("labels owed %1").arg(path); }

// The file's keys beside the label's fields, so one table reads and writes them.
struct Field {
  const char* key;
  // Each entry sets one of the two member pointers: roll for a field of OwedLabel itself, label
  // for a field of its LabelRecord.
  QString OwedLabel::*roll = nullptr;
  QString LabelRecord::*label = nullptr;
};
const Field kFields[] = {
    {"machine", &OwedLabel::machCode},
    {"job_date", &OwedLabel::jobDate},
    {"roll", &OwedLabel::rollNo},
    {"scale_kg", &OwedLabel::scaleKg},
    {"label_job_date", nullptr, &LabelRecord::PrtJobDate},
    {"label_roll", nullptr, &LabelRecord::PrtRollNo},
    {"label_style", nullptr, &LabelRecord::PrtStyleNo},
    {"label_customer", nullptr, &LabelRecord::PrtCustName},
    {"label_lot", nullptr, &LabelRecord::PrtLotNo},
    {"label_pass_com", nullptr, &LabelRecord::PrtPassCom},
    {"label_fabric", nullptr, &LabelRecord::PrtWsName},
    {"label_class", nullptr, &LabelRecord::PrtGubunName},
    {"label_net_kg", nullptr, &LabelRecord::PrtNetKg},
    {"label_needles", nullptr, &LabelRecord::PrtChimSu},
};

// Uses the roll member when it is set, else the label member, so the writer and the reader go
// through the same entry of kFields.
QString& Slot(OwedLabel& r, const Field& f) { return f.roll ? r.*f.roll : r.label.*f.label; }
const QString& Slot(const OwedLabel& r, const Field& f) {
  return f.roll ? r.*f.roll : r.label.*f.label;
}

// Only the arguments are trimmed; stored entries already hold trimmed keys because NoteLabelOwed
// trims them before writing.
bool SameRoll(const OwedLabel& r, const QString& machCode, const QString& jobDate,
              const QString& rollNo) {
  return r.machCode == machCode.trimmed() && r.jobDate == jobDate.trimmed() &&
         r.rollNo == rollNo.trimmed();
}

Status Write(const QString& path, const std::vector<OwedLabel>& rolls) {
  // An empty list removes the file instead of writing an empty one, so no file means nothing is
  // owed.
  if (rolls.empty()) return RemoveSyncedFile(path, Named(path));
  QJsonArray list;
  for (const OwedLabel& r : rolls) {
    QJsonObject o;
    for (const Field& f : kFields) o.insert(QLatin1String(f.key), Slot(r, f));
    list.append(o);
  }
  const QJsonObject top{{QStringLiteral("kind"), kKind},
                        {QStringLiteral("version"), kVersion},
                        {QStringLiteral("rolls"), list}};
  return WriteSyncedFile(path, QJsonDocument(top).toJson(QJsonDocument::Compact), Named(path));
}

}  // namespace

QString LabelsOwedPath() { return TerminalStateDir() + QStringLiteral("/labels-owed.json"); }

Result<std::vector<OwedLabel>> ReadLabelsOwed(const QString& path) {
  using R = Result<std::vector<OwedLabel>>;
  QFile file(path);
  if (!file.exists()) return std::vector<OwedLabel>();
  auto damaged = [&path](const QString& why) {
    return R::Failure(QStringLiteral("%1 damaged: %2").arg(Named(path), why));
  };
  if (!file.open(QIODevice::ReadOnly)) return damaged(file.errorString());
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError) return damaged(error.errorString());
  const QJsonObject top = doc.object();
  if (top.value(QLatin1String("kind")).toString() != kKind ||
      top.value(QLatin1String("version")).toInt() != kVersion ||
      !top.value(QLatin1String("rolls")).isArray())
    return damaged(QStringLiteral("not a list of labels owed"));
  std::vector<OwedLabel> rolls;
  for (const QJsonValue& entry : top.value(QLatin1String("rolls")).toArray()) {
    const QJsonObject o = entry.toObject();
    OwedLabel r;
    for (const Field& f : kFields) {
      const QJsonValue v = o.value(QLatin1String(f.key));
      // Every key of every entry must be a string, so one missing field fails the whole read. An
      // entry that is not an object reads as empty and fails on "machine".
      if (!v.isString()) return damaged(QStringLiteral("a roll without %1").arg(f.key));
      Slot(r, f) = v.toString();
    }
    rolls.push_back(std::move(r));
  }
  return rolls;
}

Status NoteLabelOwed(const QString& path, const OwedLabel& roll) {
  Result<std::vector<OwedLabel>> held = ReadLabelsOwed(path);
  // A failed read stops here before any write, so a damaged file is never overwritten by a list
  // built without it.
  if (!held) return Status::Failure(held.error() + QStringLiteral(" (left as it is)"));
  std::vector<OwedLabel> rolls = std::move(held).value();
  OwedLabel trimmed = roll;
  trimmed.machCode = roll.machCode.trimmed();
  trimmed.jobDate = roll.jobDate.trimmed();
  trimmed.rollNo = roll.rollNo.trimmed();
  // Replacing keeps one entry per machine, job date and roll number, and the new one goes to the
  // end. Noting roll 7 twice leaves a single entry with the later label.
  std::erase_if(rolls, [&trimmed](const OwedLabel& r) {
    return SameRoll(r, trimmed.machCode, trimmed.jobDate, trimmed.rollNo);
  });
  rolls.push_back(std::move(trimmed));
  return Write(path, rolls);
}

Status ClearLabelOwed(const QString& path, const QString& machCode, const QString& jobDate,
                      const QString& rollNo) {
  Result<std::vector<OwedLabel>> held = ReadLabelsOwed(path);
  if (!held) return Status::Failure(held.error() + QStringLiteral(" (left as it is)"));
  std::vector<OwedLabel> rolls = std::move(held).value();
  const auto dropped = std::erase_if(
      rolls, [&](const OwedLabel& r) { return SameRoll(r, machCode, jobDate, rollNo); });
  // When nothing matched, the file is not rewritten.
  if (dropped == 0) return Status::Ok();
  return Write(path, rolls);
}

Result<OwedLabelsFound> FindOwedLabels(DbRecordset& rs, const std::vector<OwedLabel>& owed) {
  OwedLabelsFound found;
  for (const OwedLabel& r : owed) {
    // Only RollNumberState::Taken counts as stored, and every other state goes to notStored. The
    // first refused lookup fails the whole call, and the rolls already sorted are dropped.
    const Result<RollNumberState> number = CheckRollNumberFree(rs, r.machCode, r.jobDate, r.rollNo);
    if (!number) return Result<OwedLabelsFound>::Failure(number.error());
    (number.value() == RollNumberState::Taken ? found.stored : found.notStored).push_back(r);
  }
  return found;
}

}  // namespace kt

#include "offline/JournalReplay.h"

#include "base/OperationsLog.h"
#include "database/DbRecordset.h"
#include "offline/OfflineRollNumber.h"
#include "offline/RollJournal.h"
#include "orders/RollNumber.h"
#include "rolls/RollLog.h"
#include "rolls/RollNumberCheck.h"
#include "rolls/RollSave.h"

namespace kt {

SqlStatement StoredRollCountStatement(const RollInsertValues& row) {
  // clang-format off
  return RollsOfMachineDay(QStringLiteral(" SELECT COUNT(*) "), row.machCode, row.jobDate)
      .raw(QStringLiteral(" AND ROLL_NUM = '")).quoted(row.rollNo.trimmed()).raw(QStringLiteral("' ") + kCrLf)
      .raw(QStringLiteral(" AND ORD_SERL = ")).number(row.ordSerl.trimmed()).raw(kCrLf)
      .raw(QStringLiteral(" AND DAY_GUBUN = '")).quoted(row.dayGubun.trimmed()).raw(QStringLiteral("' ") + kCrLf)
      .raw(QStringLiteral(" AND LOT_NO = '")).quoted(row.lotNo.trimmed()).raw(QStringLiteral("' ") + kCrLf)
      .raw(QStringLiteral(" AND WEIGHT = ")).number(row.netKg.trimmed()).raw(kCrLf)
      .raw(QStringLiteral(" AND REAL_KG = ")).number(row.realKg.trimmed()).raw(kCrLf)
      .raw(QStringLiteral(" AND THIS_COUNT = ")).number(row.rollCount.trimmed()).raw(kCrLf)
      .raw(QStringLiteral(" AND INS_SCODE = '")).quoted(row.workId.trimmed()).raw(QStringLiteral("' ") + kCrLf)
      .build();
  // clang-format on
}

namespace {

enum class Stored { Yes, No };

Result<Stored> IsStored(DbRecordset& rs, const RollInsertValues& row) {
  if (!rs.OpenRs(StoredRollCountStatement(row), 1, 3))
    return Result<Stored>::Failure(rs.LastError());
  const QString count = rs.Eof() ? QString() : rs.FieldValue(0);
  rs.CloseRs();
  return count.trimmed().toInt() > 0 ? Stored::Yes : Stored::No;
}

// The number after everything the database and the journal hold for the roll's machine and day.
Result<NextRollNo> NextFreeNumber(DbRecordset& rs, RollJournal& journal,
                                  const RollInsertValues& row) {
  if (!rs.OpenRs(NextRollNoStatement(row.machCode, row.jobDate), 1, 3))
    return Result<NextRollNo>::Failure(rs.LastError());
  const QString max = rs.Eof() ? QString() : rs.FieldValue(0);
  rs.CloseRs();
  const Result<QStringList> mine = journal.NumbersOf(row.machCode, row.jobDate);
  if (!mine) return Result<NextRollNo>::Failure(mine.error());
  return NextRollNoBeside(row.rollNo.trimmed().chopped(2), max, mine.value());
}

// What became of one roll.
enum class Step { Sent, Already, Refused, Stop };

struct RollStep {
  Step step = Step::Stop;
  QString number;  // the number it is stored under
  QString why;     // for Refused and Stop
};

// Gives row the next free number; Step::Sent here only means "go on with the new number".
RollStep MoveToFreeNumber(RollJournal& journal, DbRecordset& rs, qint64 id, RollInsertValues& row) {
  const Result<NextRollNo> next = NextFreeNumber(rs, journal, row);
  if (!next) return {Step::Stop, {}, next.error()};
  if (next->full) {
    const QString why = QStringLiteral("no free roll number left for machine %1 on %2")
                            .arg(row.machCode, row.jobDate);
    const Status marked = journal.MarkRefused(id, why);
    if (!marked) return {Step::Stop, {}, marked.error()};
    return {Step::Refused, {}, why};
  }
  row.rollNo = next->rollNo;
  return {Step::Sent, row.rollNo, {}};
}

RollStep SendOne(RollJournal& journal, DbRecordset& rs, const JournalRoll& roll,
                 const QDateTime& now) {
  RollInsertValues row = roll.row;
  if (roll.state == JournalRollState::Sending && !roll.sentRollNo.isEmpty()) {
    row.rollNo = roll.sentRollNo;
    const Result<Stored> stored = IsStored(rs, row);
    if (!stored) return {Step::Stop, {}, stored.error()};
    if (stored.value() == Stored::Yes) {
      const Status marked = journal.MarkSent(roll.id, row.rollNo, now);
      if (!marked) return {Step::Stop, {}, marked.error()};
      return {Step::Already, row.rollNo, {}};
    }
  }
  // Each turn either stores the roll or finds its number taken and moves to a higher one, so the
  // turns are bounded by the day's numbers.
  for (int turn = 0; turn <= kMaxRollsPerDay; ++turn) {
    // A number already taken before this roll's send began is someone else's roll, however alike
    // the two may be: it gets a new number without being taken for this one.
    const Result<RollNumberState> before =
        CheckRollNumberFree(rs, row.machCode, row.jobDate, row.rollNo);
    if (!before) return {Step::Stop, {}, before.error()};
    if (before.value() == RollNumberState::Taken) {
      const RollStep moved = MoveToFreeNumber(journal, rs, roll.id, row);
      if (moved.step != Step::Sent) return moved;
      continue;
    }
    const Status sending = journal.MarkSending(roll.id, row.rollNo);
    if (!sending) return {Step::Stop, {}, sending.error()};
    const Status saved = SaveRoll(rs, row);
    if (saved) {
      const Status marked = journal.MarkSent(roll.id, row.rollNo, now);
      if (!marked) return {Step::Stop, {}, marked.error()};
      return {Step::Sent, row.rollNo, {}};
    }
    // The save failed: the database went away again, the commit's answer was lost, or the
    // number is taken. Only a taken number is dealt with here; anything else waits for later.
    const Result<RollNumberState> number =
        CheckRollNumberFree(rs, row.machCode, row.jobDate, row.rollNo);
    if (!number || number.value() == RollNumberState::Free)
      return {Step::Stop, {}, number ? saved.error() : number.error()};
    const Result<Stored> stored = IsStored(rs, row);
    if (!stored) return {Step::Stop, {}, stored.error()};
    if (stored.value() == Stored::Yes) {
      const Status marked = journal.MarkSent(roll.id, row.rollNo, now);
      if (!marked) return {Step::Stop, {}, marked.error()};
      return {Step::Sent, row.rollNo, {}};
    }
    const RollStep moved = MoveToFreeNumber(journal, rs, roll.id, row);
    if (moved.step != Step::Sent) return moved;
  }
  return {Step::Stop, {}, QStringLiteral("the roll numbers kept changing")};
}

}  // namespace

ReplayOutcome ReplayJournal(RollJournal& journal, DbRecordset& rs, const QDateTime& now) {
  ReplayOutcome outcome;
  const Result<std::vector<JournalRoll>> unsent = journal.Unsent();
  if (!unsent) {
    outcome.stoppedBy = unsent.error();
    return outcome;
  }
  for (const JournalRoll& roll : unsent.value()) {
    const RollStep done = SendOne(journal, rs, roll, now);
    switch (done.step) {
      case Step::Stop:
        outcome.stoppedBy = done.why;
        return outcome;
      case Step::Refused:
        outcome.refused.push_back({roll.row, done.why});
        LogRollReplayRefused(RollLogOf(roll.row), done.why);
        continue;
      case Step::Already:
      case Step::Sent:
        break;
    }
    RollInsertValues row = roll.row;
    row.rollNo = done.number;
    outcome.stored.push_back({row, done.step == Step::Already});
    // Said as each roll is stored: a terminal stopped in mid-round leaves none unsaid.
    LogRollReplayed(RollLogOf(row), done.step == Step::Already);
    if (done.number != roll.row.rollNo.trimmed()) {
      outcome.renumbered.push_back({roll.id, roll.row.machCode, roll.row.rollNo, done.number});
      LogRollRenumbered(roll.row.machCode, roll.row.rollNo, done.number);
    }
  }
  return outcome;
}

}  // namespace kt

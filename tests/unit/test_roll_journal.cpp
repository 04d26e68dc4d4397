// The outage journal: what it keeps survives a reopen, roll numbers continue beside it, and the
// replay stores every kept roll once, in order, renumbering only a number another terminal took.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "offline/JournalCheck.h"
#include "offline/JournalReplay.h"
#include "offline/LostRollNumbers.h"
#include "offline/OfflineRollNumber.h"
#include "offline/OutageOrders.h"
#include "offline/RollJournal.h"
#include "rolls/RollSave.h"
#include "support/LogCapture.h"
#include "support/PlantSums.h"
#include "support/QStringPrinter.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::FixtureRoll;

const QDateTime kNow(QDate(2024, 3, 1), QTime(10, 0));

LabelRecord LabelOf(const RollInsertValues& row) {
  LabelRecord l;
  l.PrtJobDate = row.jobDate;
  l.PrtRollNo = row.rollNo;
  l.PrtLotNo = row.lotNo;
  l.PrtNetKg = row.netKg;
  return l;
}

// A roll of A-03's order 1 on 2024/03/01 with its own weight, so that rolls can be told apart.
RollInsertValues Roll(const QString& seq, const QString& realKg = QStringLiteral("12.35")) {
  RollInsertValues r = FixtureRoll(QStringLiteral("A-03-240301") + seq);
  r.realKg = realKg;
  return r;
}

// Rolls of M103 on 2024/03/01 as "number|REAL_KG", in number order.
QStringList StoredRolls(FixtureDb& db) {
  QSqlQuery q(QSqlDatabase::database(db.connector().Connection()));
  q.exec(
      QStringLiteral("SELECT ROLL_NUM, REAL_KG FROM MK_DAYMAKE WHERE MACH_CODE = 'M103' AND "
                     "JOB_DATE = '2024/03/01' ORDER BY ROLL_NUM"));
  QStringList out;
  while (q.next()) out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
  return out;
}

// The per-order made weight the triggers keep, against the rolls themselves.
bool OrderSumsAgree(FixtureDb& db) {
  QSqlQuery q(QSqlDatabase::database(db.connector().Connection()));
  q.exec(QString::fromLatin1(kt::test::kOrderSumsDisagreeingSql));
  return q.next() && q.value(0).toInt() == 0;
}

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.ok());
    rs_.Connection(db_.connector());
    path_ = db_.dir() + QStringLiteral("/state/roll-journal.db");
    journal_ = std::make_unique<RollJournal>(path_);
    const Status opened = journal_->Open();
    ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
  }
  qint64 Keep(const RollInsertValues& row, bool triedLive = false) {
    const Result<qint64> id = journal_->Keep(row, LabelOf(row), kNow, triedLive);
    EXPECT_TRUE(id.ok()) << id.error().toStdString();
    return id.ok() ? id.value() : -1;
  }
  // Another terminal stores a roll meanwhile.
  void OtherTerminalSaves(const RollInsertValues& row) {
    const Status saved = SaveRoll(rs_, row);
    ASSERT_TRUE(saved.ok()) << saved.error().toStdString();
  }

  FixtureDb db_;
  DbRecordset rs_;
  QString path_;
  std::unique_ptr<RollJournal> journal_;
};

TEST_F(JournalTest, KeepsRollsBoardsAndNumbersAcrossAReopen) {
  Keep(Roll("05", "11.1"));
  Keep(Roll("06", "11.2"));
  BoardRow order(QStringList{QStringLiteral("a"), QStringLiteral("b'c")});
  ASSERT_TRUE(journal_
                  ->KeepBoard({QStringLiteral("M103"),
                               QStringLiteral("2024/03/01"),
                               QStringLiteral("(Day)"),
                               {order}})
                  .ok());
  KeepMachinesForOutage(*journal_, QStringLiteral("1"),
                        {{QStringLiteral("M103"), QStringLiteral("A-03")}});
  ASSERT_TRUE(journal_
                  ->KeepStoredMax(QStringLiteral("M103"), QStringLiteral("2024/03/01"),
                                  QStringLiteral("A-03-24030104"))
                  .ok());

  // A restart in the same shift: a new connection on the same file.
  journal_ = std::make_unique<RollJournal>(path_);
  ASSERT_TRUE(journal_->Open().ok());
  const auto unsent = journal_->Unsent();
  ASSERT_TRUE(unsent.ok());
  ASSERT_EQ(unsent->size(), 2u);
  EXPECT_EQ(unsent.value()[0].row.realKg, QStringLiteral("11.1"));
  EXPECT_EQ(unsent.value()[1].label.PrtRollNo, QStringLiteral("A-03-24030106"));
  EXPECT_EQ(journal_->KeptCount().value(), 2);
  const auto board = BoardKeptForOutage(*journal_, QStringLiteral("M103"),
                                        QStringLiteral("2024/03/01"), QStringLiteral("(Day)"));
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(board->at(0).cells(), order.cells());
  // A board of another shift is no board for this one.
  EXPECT_FALSE(BoardKeptForOutage(*journal_, QStringLiteral("M103"), QStringLiteral("2024/03/01"),
                                  QStringLiteral("(Night)")));
  const auto machines = MachinesKeptForOutage(*journal_, QStringLiteral("1"));
  ASSERT_TRUE(machines.has_value());
  EXPECT_EQ(machines->at(0).name, QStringLiteral("A-03"));
  EXPECT_FALSE(MachinesKeptForOutage(*journal_, QStringLiteral("2")));
}

TEST(OfflineRollNumber, ContinuesFromTheHigherOfDatabaseAndJournal) {
  const QString prefix = QStringLiteral("A-03-240301");
  const struct {
    const char* name;
    QString storedMax;
    QStringList journal;
    QString next;  // empty: full
  } cases[] = {
      {"nothing anywhere", QString(), {}, QStringLiteral("A-03-24030101")},
      {"database ahead",
       QStringLiteral("A-03-24030109"),
       {QStringLiteral("A-03-24030103")},
       QStringLiteral("A-03-24030110")},
      {"journal ahead",
       QStringLiteral("A-03-24030104"),
       {QStringLiteral("A-03-24030105"), QStringLiteral("A-03-24030112")},
       QStringLiteral("A-03-24030113")},
      {"day used up", QStringLiteral("A-03-24030190"), {QStringLiteral("A-03-24030199")}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<NextRollNo> next = NextRollNoBeside(prefix, c.storedMax, c.journal);
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(next->full, c.next.isEmpty());
    EXPECT_EQ(next->rollNo, c.next);
  }
  EXPECT_FALSE(NextRollNoBeside(prefix, QStringLiteral("A-03-2403010x"), {}).ok());
}

TEST_F(JournalTest, ReplayStoresEveryRollOnceInOrder) {
  Keep(Roll("05", "11.1"));
  Keep(Roll("06", "11.2"));
  Keep(Roll("07", "11.3"));

  const ReplayOutcome out = ReplayJournal(*journal_, rs_, kNow);

  EXPECT_TRUE(out.stoppedBy.isEmpty()) << out.stoppedBy.toStdString();
  ASSERT_EQ(out.stored.size(), 3u);
  EXPECT_TRUE(out.renumbered.empty());
  EXPECT_EQ(StoredRolls(db_).mid(4),
            (QStringList{"A-03-24030105|11.1", "A-03-24030106|11.2", "A-03-24030107|11.3"}));
  EXPECT_TRUE(OrderSumsAgree(db_));
  EXPECT_EQ(journal_->KeptCount().value(), 0);
  // A second replay finds nothing to send.
  EXPECT_TRUE(ReplayJournal(*journal_, rs_, kNow).stored.empty());
  EXPECT_EQ(StoredRolls(db_).size(), 7);
}

// INS_DATE of rolls of M103 on 2024/03/01 by number, with "today" for the current date.
QStringList StoredTimes(FixtureDb& db, const QStringList& numbers) {
  QSqlQuery q(QSqlDatabase::database(db.connector().Connection()));
  QStringList out;
  for (const QString& n : numbers) {
    q.prepare(
        QStringLiteral("SELECT CASE WHEN substr(INS_DATE, 1, 10) = date('now', 'localtime')"
                       " THEN 'today' ELSE INS_DATE END FROM MK_DAYMAKE"
                       " WHERE MACH_CODE = 'M103' AND ROLL_NUM = ?"));
    q.addBindValue(n);
    out << (q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("missing"));
  }
  return out;
}

// A roll keeps the time it was weighed; a journal an earlier version wrote, its rolls waiting and
// without that time, opens and replays them with the database's own time.
TEST_F(JournalTest, ReplayWritesTheWeighTimeAndAnEarlierJournalStillReplays) {
  journal_.reset();
  ASSERT_TRUE(QFile::remove(path_));
  ASSERT_TRUE(test::RunOnFile(
      path_,
      {"CREATE TABLE KT_JOURNAL_ROLL (ID INTEGER PRIMARY KEY AUTOINCREMENT, STATE TEXT NOT "
       "NULL, KEPT_AT TEXT NOT NULL, JOB_DATE TEXT, MACH_CODE TEXT, ORD_SERL TEXT, DAY_GUBUN "
       "TEXT, ROLL_NUM TEXT, LOT_NO TEXT, RPM TEXT, THIS_COUNT TEXT, WEIGHT TEXT, REAL_KG "
       "TEXT, IPT_CODE TEXT, WORK_ID TEXT, PASS_COM TEXT, PRT_JOB_DATE TEXT, PRT_STYLE_NO "
       "TEXT, PRT_CUST_NAME TEXT, PRT_LOT_NO TEXT, PRT_PASS_COM TEXT, PRT_WS_NAME TEXT, "
       "PRT_GUBUN_NAME TEXT, PRT_NET_KG TEXT, PRT_CHIM_SU TEXT, SENT_ROLL_NUM TEXT, SENT_AT "
       "TEXT, REASON TEXT, RELABELLED INTEGER NOT NULL DEFAULT 0)",
       "CREATE TABLE KT_JOURNAL_GENERATION (ID INTEGER PRIMARY KEY CHECK (ID = 1), GEN "
       "INTEGER NOT NULL)",
       "INSERT INTO KT_JOURNAL_GENERATION (ID, GEN) VALUES (1, 1)",
       "INSERT INTO KT_JOURNAL_ROLL (STATE, KEPT_AT, JOB_DATE, MACH_CODE, ORD_SERL, "
       "DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, WORK_ID, "
       "PASS_COM, SENT_ROLL_NUM) VALUES ('waiting', '2024-03-01T09:00:00.000', "
       "'2024/03/01', 'M103', '1', 'D', 'A-03-24030105', 'L24001-02', '23.5', '1', '11.1', "
       "'11.1', '02', 'E3011002', '', '')"}));
  journal_ = std::make_unique<RollJournal>(path_);
  const Status opened = journal_->Open();
  ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
  ASSERT_EQ(journal_->Unsent().value().size(), 1u);
  EXPECT_EQ(journal_->Unsent().value()[0].row.insDate, QString());

  RollInsertValues weighed = Roll("06", "11.2");
  weighed.insDate = QStringLiteral("2024-03-01 09:15:42");
  Keep(weighed);
  // Read back as kept, after a reopen too.
  journal_ = std::make_unique<RollJournal>(path_);
  ASSERT_TRUE(journal_->Open().ok());
  ASSERT_EQ(journal_->Unsent().value().size(), 2u);
  EXPECT_EQ(journal_->Unsent().value()[1].row.insDate, QStringLiteral("2024-03-01 09:15:42"));

  const ReplayOutcome out = ReplayJournal(*journal_, rs_, kNow);
  EXPECT_TRUE(out.stoppedBy.isEmpty()) << out.stoppedBy.toStdString();
  EXPECT_EQ(StoredTimes(db_, {"A-03-24030105", "A-03-24030106"}),
            (QStringList{"today", "2024-03-01 09:15:42"}));
}

TEST_F(JournalTest, ANumberTakenMeanwhileGetsTheNextFreeOne) {
  Keep(Roll("05", "11.1"));
  Keep(Roll("06", "11.2"));
  // The other terminal stored 05 with the very same values: still another roll than ours.
  OtherTerminalSaves(Roll("05", "11.1"));

  const ReplayOutcome out = ReplayJournal(*journal_, rs_, kNow);

  ASSERT_EQ(out.renumbered.size(), 1u);
  EXPECT_EQ(out.renumbered[0].oldRollNo, QStringLiteral("A-03-24030105"));
  // Beyond the journal's own 06, which keeps its number.
  EXPECT_EQ(out.renumbered[0].newRollNo, QStringLiteral("A-03-24030107"));
  EXPECT_EQ(StoredRolls(db_).mid(4),
            (QStringList{"A-03-24030105|11.1", "A-03-24030106|11.2", "A-03-24030107|11.1"}));
  EXPECT_TRUE(OrderSumsAgree(db_));
  const auto relabel = journal_->LabelsToReplace();
  ASSERT_EQ(relabel->size(), 1u);
  EXPECT_EQ(relabel->at(0).sentRollNo, QStringLiteral("A-03-24030107"));
  ASSERT_TRUE(journal_->MarkRelabelled(relabel->at(0).id).ok());
  EXPECT_TRUE(journal_->LabelsToReplace()->empty());
}

TEST_F(JournalTest, ARollWithNoFreeNumberLeftIsRefusedAndTheRestGoes) {
  const qint64 stuck = Keep(Roll("05", "11.1"));
  // Meanwhile the other terminal used every number of the machine's day.
  for (int n = 5; n <= 99; ++n)
    OtherTerminalSaves(Roll(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), "9.9"));
  RollInsertValues nextDay = Roll("01", "11.2");
  nextDay.jobDate = QStringLiteral("2024/03/02");
  nextDay.rollNo = QStringLiteral("A-03-24030201");
  Keep(nextDay);

  const ReplayOutcome out = ReplayJournal(*journal_, rs_, kNow);

  EXPECT_TRUE(out.stoppedBy.isEmpty()) << out.stoppedBy.toStdString();
  ASSERT_EQ(out.refused.size(), 1u);
  EXPECT_EQ(out.refused[0].row.realKg, QStringLiteral("11.1"));
  EXPECT_TRUE(out.refused[0].why.contains(QLatin1String("no free roll number")))
      << out.refused[0].why.toStdString();
  ASSERT_EQ(out.stored.size(), 1u);
  EXPECT_EQ(out.stored[0].row.realKg, QStringLiteral("11.2"));
  // Kept for booking by hand: not waiting, still counted on this terminal.
  EXPECT_TRUE(journal_->Unsent()->empty());
  EXPECT_EQ(journal_->KeptCount().value(), 1);
  const auto all = journal_->All();
  ASSERT_TRUE(all.ok());
  for (const JournalRoll& r : all.value()) {
    if (r.id == stuck) {
      EXPECT_EQ(r.state, JournalRollState::Refused);
    }
  }
  EXPECT_TRUE(OrderSumsAgree(db_));
}

TEST_F(JournalTest, ASendWhoseMarkWasLostIsNotSentTwice) {
  // The database committed the roll, then the terminal died before marking it sent.
  const qint64 committed = Keep(Roll("05", "11.1"));
  ASSERT_TRUE(journal_->MarkSending(committed, QStringLiteral("A-03-24030105")).ok());
  OtherTerminalSaves(Roll("05", "11.1"));
  // A live save whose commit answer was lost: kept as possibly sent.
  Keep(Roll("06", "11.2"), true);
  OtherTerminalSaves(Roll("06", "11.2"));
  // A send that began but never reached the database; the number went to another roll since.
  const qint64 notCommitted = Keep(Roll("07", "11.3"));
  ASSERT_TRUE(journal_->MarkSending(notCommitted, QStringLiteral("A-03-24030107")).ok());
  OtherTerminalSaves(Roll("07", "15.0"));

  const ReplayOutcome out = ReplayJournal(*journal_, rs_, kNow);

  ASSERT_EQ(out.stored.size(), 3u);
  EXPECT_TRUE(out.stored[0].alreadyStored);
  EXPECT_TRUE(out.stored[1].alreadyStored);
  EXPECT_FALSE(out.stored[2].alreadyStored);
  EXPECT_EQ(StoredRolls(db_).mid(4), (QStringList{"A-03-24030105|11.1", "A-03-24030106|11.2",
                                                  "A-03-24030107|15", "A-03-24030108|11.3"}));
  ASSERT_EQ(out.renumbered.size(), 1u);
  EXPECT_EQ(out.renumbered[0].newRollNo, QStringLiteral("A-03-24030108"));
}

TEST_F(JournalTest, ADatabaseGoneAgainStopsTheReplayWithTheRestWaiting) {
  Keep(Roll("05", "11.1"));
  Keep(Roll("06", "11.2"));
  ASSERT_TRUE(QFile::rename(db_.path(), db_.path() + QStringLiteral(".away")));

  const ReplayOutcome out = ReplayJournal(*journal_, rs_, kNow);

  EXPECT_FALSE(out.stoppedBy.isEmpty());
  EXPECT_TRUE(out.stored.empty());
  EXPECT_EQ(journal_->KeptCount().value(), 2);
  ASSERT_TRUE(QFile::rename(db_.path() + QStringLiteral(".away"), db_.path()));
  ASSERT_TRUE(db_.connector().Connect());
  EXPECT_EQ(ReplayJournal(*journal_, rs_, kNow).stored.size(), 2u);
  EXPECT_EQ(StoredRolls(db_).size(), 6);
}

// Every roll the replay stores is in the log by the time the next one is sent, so a terminal
// stopped in mid-round leaves no stored roll without its line: here the round stops at its third
// roll (the database refuses it), and the two before it, one of them renumbered, are said.
TEST_F(JournalTest, EachReplayedRollIsLoggedAsItIsStored) {
  Keep(Roll("05", "11.1"));
  Keep(Roll("06", "11.2"));
  Keep(Roll("07", "11.3"));
  OtherTerminalSaves(Roll("06", "9.9"));
  QSqlQuery q(QSqlDatabase::database(db_.connector().Connection()));
  ASSERT_TRUE(q.exec(QStringLiteral(
      "CREATE TRIGGER REFUSE_11_3 BEFORE INSERT ON MK_DAYMAKE WHEN NEW.REAL_KG = 11.3 "
      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")));
  test::LogCapture log;

  const ReplayOutcome out = ReplayJournal(*journal_, rs_, kNow);

  EXPECT_EQ(out.stored.size(), 2u);
  EXPECT_FALSE(out.stoppedBy.isEmpty());
  const QStringList lines = log.Lines(QStringLiteral("kt.roll"));
  ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(
      lines[0].startsWith(QStringLiteral("roll replay ok machine=M103 roll=A-03-24030105 ")))
      << lines[0].toStdString();
  EXPECT_TRUE(
      lines[1].startsWith(QStringLiteral("roll replay ok machine=M103 roll=A-03-24030108 ")))
      << lines[1].toStdString();
  EXPECT_TRUE(
      lines[2].startsWith(QStringLiteral("roll replay renumbered machine=M103 roll=A-03-24030106")))
      << lines[2].toStdString();
}

TEST_F(JournalTest, SentRollsStayForKeepDaysUnlessTheirLabelIsStillToReplace) {
  const qint64 plain = Keep(Roll("05"));
  const qint64 renumbered = Keep(Roll("06"));
  ASSERT_TRUE(journal_->MarkSent(plain, QStringLiteral("A-03-24030105"), kNow).ok());
  ASSERT_TRUE(journal_->MarkSent(renumbered, QStringLiteral("A-03-24030109"), kNow).ok());
  Keep(Roll("07"));

  EXPECT_EQ(journal_->DropSentBefore(kNow.addDays(-7)).value(), 0);
  EXPECT_EQ(journal_->DropSentBefore(kNow.addSecs(1)).value(), 1);
  const auto all = journal_->All();
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ(all->at(0).id, renumbered);
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenKeepsNothing) {
  RollJournal nowhere(QStringLiteral("/proc/no-such-place/roll-journal.db"));
  EXPECT_FALSE(nowhere.Open().ok());
  EXPECT_FALSE(nowhere.Keep(Roll("05"), LabelOf(Roll("05")), kNow, false).ok());
}

// The file under the journal deleted, replaced, emptied or damaged: found before the next
// write, that write and every later one fail naming the journal, and the terminal hears it once.
TEST_F(JournalTest, AFileChangedUnderTheJournalIsFoundBeforeTheNextWrite) {
  const struct {
    const char* how;
    const char* reason;
  } cases[] = {{"deleted", "deleted"},
               {"replaced", "replaced by another file"},
               {"emptied", "emptied or overwritten (no journal header)"},
               {"damaged", "database disk image is malformed"}};
  for (const auto& c : cases) {
    SetUp();
    QStringList heard;
    journal_->SetLostHandler([&heard](const QString& why) { heard << why; });
    Keep(Roll("05", "11.1"));
    const QString how = QString::fromLatin1(c.how);
    if (how == "deleted") {
      ASSERT_TRUE(QFile::remove(path_));
    } else if (how == "replaced") {
      ASSERT_TRUE(QFile::copy(path_, path_ + ".copy"));
      ASSERT_TRUE(QFile::remove(path_));
      ASSERT_TRUE(QFile::rename(path_ + ".copy", path_));
    } else {
      QFile file(path_);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      if (how == "emptied") {
        ASSERT_TRUE(file.resize(0));
      } else {
        // Every page past the schema overwritten, and the change counter moved on so that the
        // open connection reads the file again instead of its cache.
        ASSERT_TRUE(file.seek(4096));
        file.write(QByteArray(int(file.size() - 4096), '\xa5'));
        ASSERT_TRUE(file.seek(24));
        file.write(QByteArray::fromHex("7fffffff"));
      }
    }
    for (int write = 0; write < 2; ++write) {
      const Result<qint64> kept = journal_->Keep(Roll("06"), LabelOf(Roll("06")), kNow, false);
      ASSERT_FALSE(kept.ok()) << c.how;
      EXPECT_TRUE(kept.error().startsWith("journal " + path_)) << kept.error().toStdString();
      EXPECT_TRUE(kept.error().contains(c.reason)) << kept.error().toStdString();
    }
    EXPECT_FALSE(journal_->KeepStoredMax("M103", "2024/03/01", "A-03-24030106").ok());
    EXPECT_EQ(heard.size(), 1) << c.how;
    EXPECT_TRUE(journal_->IsLost());
    QFile::remove(path_);
  }
}

// The file's content gone back or written by someone else, its identity and header the same:
// found by the count of changes before the next write, which fails naming why, and the terminal
// hears it once. Its own second handle (the replay's, sharing the count) writes as freely as the
// first.
TEST_F(JournalTest, AJournalWhoseContentChangedUnderItIsLost) {
  const QString reason = "journal " + path_ + " overwritten with other content (an older copy?)";
  for (const char* how :
       {"older copy put in its place", "written by another program", "a roll deleted by hand"}) {
    SCOPED_TRACE(how);
    SetUp();
    QStringList heard;
    journal_->SetLostHandler([&heard](const QString& why) { heard << why; });
    RollJournal replay(path_, journal_->Generation());
    ASSERT_TRUE(replay.Open().ok());
    const qint64 first = Keep(Roll("05", "11.1"));
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray copy = file.readAll();
    file.close();
    ASSERT_TRUE(replay.MarkSending(first, QStringLiteral("A-03-24030105")).ok());
    Keep(Roll("06", "11.2"));
    ASSERT_TRUE(replay.MarkSent(first, QStringLiteral("A-03-24030105"), kNow).ok());
    if (QString(how).startsWith("older")) {
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(file.write(copy), copy.size());
      file.close();
    } else if (QString(how).startsWith("written")) {
      RollJournal other(path_);
      ASSERT_TRUE(other.Open().ok());
      ASSERT_TRUE(other.MarkRefused(first, QStringLiteral("by hand")).ok());
    } else {
      // `sqlite3 roll-journal.db "DELETE ..."`: the terminal's own count is left as it was.
      {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "by-hand");
        db.setDatabaseName(path_);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("DELETE FROM KT_JOURNAL_ROLL WHERE STATE = 'waiting'"));
        ASSERT_EQ(q.numRowsAffected(), 1);
      }
      QSqlDatabase::removeDatabase("by-hand");
    }
    EXPECT_FALSE(journal_->Kept().ok());
    const Result<qint64> kept = journal_->Keep(Roll("07"), LabelOf(Roll("07")), kNow, false);
    ASSERT_FALSE(kept.ok());
    EXPECT_EQ(kept.error(), reason);
    EXPECT_EQ(heard, QStringList{reason});
    EXPECT_TRUE(journal_->IsLost());
    QFile::remove(path_);
  }
}

// The numbers of a lost journal's rolls stay taken for their machine and day: after the loss,
// after a restart, and beside a new journal's own; a day before the newest named is dropped.
TEST_F(JournalTest, ALostJournalsNumbersStayTakenForTheirDay) {
  const QString day = QStringLiteral("2024/03/01");
  Keep(Roll("05"));
  ASSERT_TRUE(journal_
                  ->KeepLostNumbers({{"M103", day, "A-03-24030111"},
                                     {"M103", day, "A-03-24030112"},
                                     {"M104", day, "A-04-24030103"}})
                  .ok());
  ASSERT_TRUE(QFile::remove(path_));
  EXPECT_EQ(journal_->NumbersOf("M103", day).value(),
            (QStringList{"A-03-24030111", "A-03-24030112"}));
  EXPECT_TRUE(journal_->IsLost());

  journal_ = std::make_unique<RollJournal>(path_);
  ASSERT_TRUE(journal_->Open().ok());
  Keep(Roll("13"));
  const Result<QStringList> numbers = journal_->NumbersOf("M103", day);
  ASSERT_TRUE(numbers.ok()) << numbers.error().toStdString();
  EXPECT_EQ(HighestRollNo(numbers.value()), QStringLiteral("A-03-24030113"));
  EXPECT_TRUE(numbers->contains("A-03-24030112"));
  EXPECT_EQ(journal_->NumbersOf("M104", day).value(), QStringList{"A-04-24030103"});
  EXPECT_TRUE(journal_->NumbersOf("M103", "2024/03/02")->isEmpty());

  // Two days on: the first day is over, the day before the newest stays (a night shift's).
  const QString file = LostRollNumbersPath(path_);
  ASSERT_TRUE(AddLostRollNumbers(file, {{"M103", "2024/03/02", "A-03-24030201"}}).ok());
  EXPECT_EQ(ReadLostRollNumbers(file)->size(), 4u);
  ASSERT_TRUE(AddLostRollNumbers(file, {{"M103", "2024/03/03", "A-03-24030301"}}).ok());
  const Result<std::vector<LostRollNumber>> kept = ReadLostRollNumbers(file);
  ASSERT_TRUE(kept.ok());
  QStringList left;
  for (const LostRollNumber& n : kept.value()) left << n.rollNo;
  EXPECT_EQ(left, (QStringList{"A-03-24030201", "A-03-24030301"}));
}

// A file of lost numbers that cannot be read is never taken for an empty one: numbering fails
// naming it, the check fails, and a new loss leaves it as it is for a person to look at.
TEST_F(JournalTest, ADamagedFileOfLostNumbersStopsTheNumbering) {
  const QString file = LostRollNumbersPath(path_);
  EXPECT_EQ(file, db_.dir() + QStringLiteral("/state/roll-journal.lost-numbers.json"));
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"garbage", QByteArray("\x01\x02garbage\xff")},
      {"cut short", R"({"kind": "knit-terminal lost roll numbers", "version": 1, "numbers": [)"},
      {"another file", R"({"kind": "something else", "version": 1, "numbers": []})"},
      {"an entry without its roll",
       R"({"kind": "knit-terminal lost roll numbers", "version": 1,)"
       R"( "numbers": [{"machine": "M103", "job_date": "2024/03/01"}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    const Result<QStringList> numbers = journal_->NumbersOf("M103", "2024/03/01");
    ASSERT_FALSE(numbers.ok());
    EXPECT_TRUE(numbers.error().startsWith("lost roll numbers " + file + " damaged: "))
        << numbers.error().toStdString();
    EXPECT_FALSE(CheckRollJournal(path_, true).ok);
    EXPECT_FALSE(journal_->KeepLostNumbers({{"M103", "2024/03/01", "A-03-24030105"}}).ok());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.bytes);
  }
}

// --check's journal line counts its waiting rolls in words: "1 roll", "2 rolls".
TEST_F(JournalTest, TheCheckCountsWaitingRollsInWords) {
  const std::vector<std::pair<QString, QString>> rolls = {{"05", "1 roll waiting"},
                                                          {"06", "2 rolls waiting"}};
  for (const auto& [seq, said] : rolls) {
    Keep(Roll(seq));
    const CheckItem item = CheckRollJournal(path_, true);
    EXPECT_TRUE(item.ok);
    EXPECT_EQ(item.detail, path_ + QStringLiteral(": writable, ") + said);
  }
}

}  // namespace
}  // namespace kt

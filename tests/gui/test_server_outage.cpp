// A server outage with the roll journal on: the database file is moved away while the operator
// keeps weighing. Every roll gets its label and a row in the journal, the band says how many wait,
// and once the file is back the rolls reach MK_DAYMAKE within seconds, each exactly once. A number
// another terminal took meanwhile is replaced, and the list offers the new label.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "gui/support/LabelScan.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/StateFolder.h"
#include "offline/OfflineJournal.h"
#include "offline/OfflineTexts.h"
#include "print/LabelFields.h"
#include "support/LogCapture.h"
#include "support/PlantSums.h"

using namespace kt;
using kt::test::ExpectedBox;
using kt::test::OperatorDriver;
using kt::test::PlantFloor;
using kt::test::StateFolder;

namespace {

const ExpectedBox kServerNeeded{"Warning", kServerNeededText, QMessageBox::Ok,
                                QMessageBox::Warning};

kt::test::FloorSettings OutageFloor() {
  return {.ini = "[offline]\njournal = on\n", .pdfLabels = true, .labelWaitSeconds = 0};
}

// Orders whose made weight and roll count disagree with their rolls.
QString OrderSumsDisagreeing(const QString& plant) {
  return kt::test::OtherTerminal(plant).Text(kt::test::kOrderSumsDisagreeingSql);
}

int JournalRows(const QString& journal) {
  int n = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "journal-look");
    db.setDatabaseName(journal);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec("SELECT COUNT(*) FROM KT_JOURNAL_ROLL") && q.next()) n = q.value(0).toInt();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("journal-look");
  return n;
}

// Weighs and saves one roll of A-03's order 1; the roll number it got.
QString SaveRoll(PlantFloor& floor, const QString& weight) {
  if (!floor.Op().WalkToOrder(1, "A-03", "1")) return {};
  const QString roll = floor.W().entry.LBLROLL_NO->text();
  floor.W().entry.LBLWEIGHT->setText(weight + "kg");
  if (!floor.Op().Press("BTNSAVE")) return {};
  return roll;
}

// A-03's board loaded, then the database away and two rolls kept: 05 of 11.10 kg, 06 of 12.35 kg.
bool KeepTwoRollsOffline(PlantFloor& floor) {
  const QString plant = floor.DatabasePath();
  return floor.Op().WalkToBoard(1, "A-03") && QFile::rename(plant, plant + ".away") &&
         SaveRoll(floor, "11.10") == "A-03-24030105" && SaveRoll(floor, "12.35") == "A-03-24030106";
}

// `cp from to`: the bytes of `from` written over `to` in place; the file at `to` stays the same
// file (its inode), only its content goes back.
bool CopyInPlace(const QString& from, const QString& to) {
  QFile source(from);
  QFile target(to);
  if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return false;
  const QByteArray bytes = source.readAll();
  return target.write(bytes) == bytes.size();
}

// The band is up and nothing covers it.
bool BandOnTop(TerminalWidgets& w) {
  QLabel* band = w.offline.LBLOFFLINE;
  if (band->isHidden()) return false;
  const QPoint centre = band->mapTo(w.FRMFAC, band->rect().center());
  return w.FRMFAC->childAt(centre) == band;
}

// What the band lies over of the controls it must leave free: the department and machine buttons
// (all 70 places, shown or not) and the home and board panels.
QStringList CoveredByBand(TerminalWidgets& w) {
  const auto place = [&](QWidget* c) { return QRect(c->mapTo(w.FRMFAC, QPoint()), c->size()); };
  const QRect band = place(w.offline.LBLOFFLINE);
  std::vector<QWidget*> free = {w.home.SP1, w.board.SP3};
  for (int k = 1; k <= 70; ++k) free.push_back(w.machines.BTN_HO[k]);
  for (int k = 1; k <= 7; ++k) free.push_back(w.machines.BTN_S[k]);
  QStringList covered;
  for (QWidget* c : free)
    if (place(c).intersects(band)) covered << c->objectName();
  return covered;
}

// The shown buttons of a list a gloved finger would miss: under 48 px high or 120 px wide.
QStringList SmallButtons(QWidget* list) {
  QApplication::processEvents();  // the grid places its row buttons when it lays itself out
  QStringList small;
  for (QPushButton* b : list->findChildren<QPushButton*>())
    if (b->isVisibleTo(list) && (b->height() < 48 || b->width() < 120))
      small << QString("%1 %2x%3").arg(b->objectName()).arg(b->width()).arg(b->height());
  return small;
}

}  // namespace

class ServerOutageTest : public QObject {
  Q_OBJECT

 private slots:
  void rollsSavedDuringTheOutageReachTheDatabaseOnceItIsBack() {
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    QVERIFY(w.offline.LBLOFFLINE->isHidden());
    // Online first: the board and the numbers it reached are kept for the outage.
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));

    QVERIFY(QFile::rename(plant, plant + ".away"));
    const QStringList saved = {SaveRoll(floor, "11.10"), SaveRoll(floor, "12.35"),
                               SaveRoll(floor, "13.00")};
    QCOMPARE(saved, (QStringList{"A-03-24030105", "A-03-24030106", "A-03-24030107"}));
    for (const QString& roll : saved) QVERIFY(floor.Pdfs().contains(LabelPdfFileName(roll)));
    QCOMPARE(JournalRows(state.Journal()), 3);
    QCOMPARE(
        w.offline.LBLOFFLINE->text(),
        QString(
            "서버 연결 끊김 — 롤 3개 임시 저장 / Server offline — 3 rolls kept on this terminal"));
    QVERIFY(BandOnTop(w));
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(BandOnTop(w));
    // What needs the server says so and does nothing.
    floor.Boxes().Expect(kServerNeeded);
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(kt::test::VisiblePanels(w), QStringList{"SP3"});
    const QString madeBefore = w.board.LBLORD_MAKE[1]->text();

    QVERIFY(QFile::rename(plant + ".away", plant));
    QTRY_VERIFY_WITH_TIMEOUT(w.offline.LBLOFFLINE->isHidden(), 10000);
    QCOMPARE(kt::test::NewRollsOfA03(plant),
             (QStringList{"A-03-24030105|11.1|11.1", "A-03-24030106|12.35|12.4",
                          "A-03-24030107|13|13"}));
    // The board shown through the replay counts the rolls it stored: 11.1 + 12.4 + 13 kg more.
    QCOMPARE(w.board.LBLORD_MAKE[1]->text().toDouble(), madeBefore.toDouble() + 36.5);
    QCOMPARE(OrderSumsDisagreeing(plant), QString("0"));
    QVERIFY(w.offline.SPRELABEL->isHidden());
    // Online again: the next roll continues the numbers.
    QCOMPARE(SaveRoll(floor, "12.00"), QString("A-03-24030108"));
    QCOMPARE(kt::test::NewRollsOfA03(plant).size(), 4);
  }

  // A roll weighed during the outage is stored with the time it was weighed (the terminal's
  // clock moved by how far the server's stood from it at the last live save), not with the time
  // the journal reached the database; a live roll keeps the server's GETDATE().
  void aRollKeptOfflineKeepsTheTimeItWasWeighed() {
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    const QString plant = floor.DatabasePath();
    const QDateTime liveAt = QDateTime::currentDateTime();
    QCOMPARE(SaveRoll(floor, "11.10"), QString("A-03-24030105"));
    // Forty minutes pass on the terminal before the outage's roll is weighed; the database's
    // clock (the real one) does not follow: its GETDATE() at the replay would be 40 minutes off.
    floor.Clock().Set(floor.Clock().Now().addSecs(40 * 60));
    QVERIFY(QFile::rename(plant, plant + ".away"));
    const QDateTime weighedAt = QDateTime::currentDateTime().addSecs(40 * 60);
    QCOMPARE(SaveRoll(floor, "12.35"), QString("A-03-24030106"));
    QVERIFY(QFile::rename(plant + ".away", plant));
    QTRY_VERIFY_WITH_TIMEOUT(floor.W().offline.LBLOFFLINE->isHidden(), 10000);

    const auto stored = [&plant](const char* roll) {
      return QDateTime::fromString(
          kt::test::OtherTerminal(plant).Text(
              QString("SELECT INS_DATE FROM MK_DAYMAKE WHERE ROLL_NUM = '%1'").arg(roll)),
          "yyyy-MM-dd HH:mm:ss");
    };
    const QDateTime live = stored("A-03-24030105");
    const QDateTime replayed = stored("A-03-24030106");
    QVERIFY2(qAbs(live.secsTo(liveAt)) <= 2, qPrintable(live.toString(Qt::ISODate)));
    QVERIFY2(
        qAbs(replayed.secsTo(weighedAt)) <= 2,
        qPrintable(replayed.toString(Qt::ISODate) + " for " + weighedAt.toString(Qt::ISODate)));
  }

  void aNumberTakenMeanwhileIsReplacedAndItsNewLabelOffered() {
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));

    QVERIFY(QFile::rename(plant, plant + ".away"));
    QCOMPARE(SaveRoll(floor, "11.10"), QString("A-03-24030105"));
    QCOMPARE(SaveRoll(floor, "12.35"), QString("A-03-24030106"));
    // Another terminal, still reaching the server, stores 05 for the same machine and day.
    QVERIFY(kt::test::OtherTerminal(plant + ".away")
                .Run("INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, "
                     "LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, MANAGER, PASS_COM, "
                     "INS_DATE, INS_SCODE) VALUES ('2024/03/01', 'M103', 1, 'D', 'A-03-24030105', "
                     "'L24001-02', 23.5, 1, 20.1, 20, '01', 'E3011001', '동진염색', "
                     "'2024-03-01 10:30:00', 'E3011001')"));
    QVERIFY(QFile::rename(plant + ".away", plant));

    QTRY_VERIFY_WITH_TIMEOUT(w.offline.LBLOFFLINE->isHidden(), 10000);
    QCOMPARE(kt::test::NewRollsOfA03(plant),
             (QStringList{"A-03-24030105|20|20.1", "A-03-24030106|12.35|12.4",
                          "A-03-24030107|11.1|11.1"}));
    QCOMPARE(OrderSumsDisagreeing(plant), QString("0"));
    QVERIFY(w.offline.SPRELABEL->isVisible());
    QCOMPARE(w.offline.LBLRELABEL->text(), QString("라벨 재발행 필요 / Labels to replace"));
    QCOMPARE(w.offline.SSRELABEL->rowCount(), 1);
    QCOMPARE(w.offline.SSRELABEL->item(0, 0)->text(), QString("A-03-24030105"));
    QCOMPARE(w.offline.SSRELABEL->item(0, 1)->text(), QString("A-03-24030107"));
    // The lot and weight its old label shows, to find the roll on the floor.
    QCOMPARE(w.offline.SSRELABEL->item(0, 2)->text(), QString("L24001-02"));
    QCOMPARE(w.offline.SSRELABEL->item(0, 3)->text(), QString("11.1"));
    QCOMPARE(SmallButtons(w.offline.SPRELABEL), QStringList());

    QVERIFY(floor.Op().Press("BTNRELABEL(1)"));
    const QString pdf = QDir(floor.LabelDir()).filePath(LabelPdfFileName("A-03-24030107"));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(kt::test::ScanCode128(pdf, floor.Dir()), QString("A-03-24030107"));
    QCOMPARE(w.offline.SSRELABEL->rowCount(), 0);
    QVERIFY(w.offline.SPRELABEL->isHidden());
  }

  void aRestartInTheSameShiftKeepsTheBoardAndSendsWhatWaits() {
    StateFolder state;
    {
      PlantFloor floor(OutageFloor());
      QVERIFY(floor.Ready());
      const QString plant = floor.DatabasePath();
      QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
      QVERIFY(QFile::rename(plant, plant + ".away"));
      QCOMPARE(SaveRoll(floor, "11.10"), QString("A-03-24030105"));
      // The terminal goes here: nothing of it is left but the journal on disk.
    }
    PlantFloor again(OutageFloor());
    QVERIFY(again.Ready());
    TerminalWidgets& w = again.W();
    const QString plant2 = again.DatabasePath();
    QVERIFY(QFile::rename(plant2, plant2 + ".away"));
    QVERIFY(!w.offline.LBLOFFLINE->isHidden());
    QCOMPARE(SaveRoll(again, "12.35"), QString("A-03-24030106"));
    QVERIFY(w.offline.LBLOFFLINE->text().contains("롤 2개"));
    QVERIFY(QFile::rename(plant2 + ".away", plant2));
    QTRY_VERIFY_WITH_TIMEOUT(w.offline.LBLOFFLINE->isHidden(), 10000);
    QCOMPARE(kt::test::NewRollsOfA03(plant2),
             (QStringList{"A-03-24030105|11.1|11.1", "A-03-24030106|12.35|12.4"}));
  }

  void withoutAKeptBoardOrMachineListNothingCanBePickedOffline() {
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    const QString plant = floor.DatabasePath();
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));  // the department's machines are kept
    QVERIFY(QFile::rename(plant, plant + ".away"));
    QCOMPARE(SaveRoll(floor, "11.10"), QString("A-03-24030105"));
    floor.Boxes().Expect({"Warning", kBoardNotKeptText, QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(floor.Op().WalkToBoard(1, "A-04"));  // its board was never loaded
    QVERIFY(floor.Boxes().VerifyAllShown());
    QVERIFY(floor.W().board.SPORD[1]->isHidden());
    QVERIFY(!floor.W().offline.LBLOFFLINE->isHidden());
    // A department never opened online has no machines to show.
    floor.Boxes().Expect({"Warning", kMachinesNotKeptText, QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(floor.Op().Press("BTN_S(2)"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QVERIFY(QFile::rename(plant + ".away", plant));
  }

  // The band's counts read as words, one roll or more, while kept and once lost; the band covers
  // no button or panel, and the list of rolls not kept has buttons for gloved hands.
  void theBandCountsRollsInWords_data() {
    QTest::addColumn<QStringList>("weights");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("lost");
    QTest::newRow("one roll")
        << QStringList{"11.10"}
        << "서버 연결 끊김 — 롤 1개 임시 저장 / Server offline — 1 roll kept on this terminal"
        << "임시 저장 파일 손실 — 롤 1개 보관 안 됨 / Journal lost — 1 roll not kept";
    QTest::newRow("two rolls")
        << QStringList{"11.10", "12.35"}
        << "서버 연결 끊김 — 롤 2개 임시 저장 / Server offline — 2 rolls kept on this terminal"
        << "임시 저장 파일 손실 — 롤 2개 보관 안 됨 / Journal lost — 2 rolls not kept";
  }
  void theBandCountsRollsInWords() {
    QFETCH(QStringList, weights);
    QFETCH(QString, kept);
    QFETCH(QString, lost);
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(QFile::rename(plant, plant + ".away"));
    for (const QString& weight : weights) QVERIFY(!SaveRoll(floor, weight).isEmpty());
    QCOMPARE(w.offline.LBLOFFLINE->text(), kept);
    QVERIFY(BandOnTop(w));
    QCOMPARE(CoveredByBand(w), QStringList());

    QVERIFY(QFile::remove(state.Journal()));
    QTRY_VERIFY_WITH_TIMEOUT(w.offline.SPNOTKEPT->isVisible(), 10000);
    QCOMPARE(w.offline.LBLOFFLINE->text(), lost);
    QCOMPARE(SmallButtons(w.offline.SPNOTKEPT), QStringList());
    QVERIFY(QFile::rename(plant + ".away", plant));
  }

  // The journal deleted or emptied under the terminal while rolls wait in it: the next replay
  // round finds it, the log names the rolls at critical priority, the band lists them as not
  // kept with a reprint of their labels, and a new save is refused naming the journal.
  void aJournalLostUnderTheTerminalIsNeverSilent_data() {
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("why");
    QTest::newRow("deleted") << true << "deleted";
    QTest::newRow("emptied") << false << "emptied or overwritten (no journal header)";
  }
  void aJournalLostUnderTheTerminalIsNeverSilent() {
    QFETCH(bool, deleted);
    QFETCH(QString, why);
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    QVERIFY(KeepTwoRollsOffline(floor));
    QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
    w.entry.LBLWEIGHT->setText("13.00kg");

    kt::test::LogCapture log;
    if (deleted) {
      QVERIFY(QFile::remove(state.Journal()));
    } else {
      QFile journal(state.Journal());
      QVERIFY(journal.open(QIODevice::ReadWrite) && journal.resize(0));
    }
    const QString reason = "journal " + state.Journal() + " " + why;
    floor.Boxes().Expect(
        {"Save",
         "서버 연결이 끊겼고 임시 저장 파일에 기록할 수 없어 롤을 저장하지 못했습니다.     \r\n" +
             reason +
             "\r\n\r\nServer offline and the journal cannot keep the roll: it is not saved.     ",
         QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(floor.Op().Press("BTNSAVE"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QVERIFY(!QFile::exists(QDir(floor.LabelDir()).filePath(LabelPdfFileName("A-03-24030107"))));

    QCOMPARE(w.offline.LBLOFFLINE->text(),
             QString("임시 저장 파일 손실 — 롤 2개 보관 안 됨 / Journal lost — 2 rolls not kept"));
    const QStringList lost = log.Lines("kt.journal");
    QCOMPARE(lost.size(), 1);  // said once, however often it is met
    QVERIFY2(lost[0].startsWith("roll journal lost rolls=2 not_kept=\"M103 A-03-24030105 11.1"),
             qPrintable(lost[0]));
    QVERIFY2(lost[0].contains(", M103 A-03-24030106 12.35kg\" reason=\"" + reason + "\""),
             qPrintable(lost[0]));
    QVERIFY(w.offline.SPNOTKEPT->isVisible());
    QCOMPARE(w.offline.LBLNOTKEPT->text(), QString("보관 안 된 롤 / Rolls not kept"));
    QCOMPARE(w.offline.SSNOTKEPT->rowCount(), 2);
    QCOMPARE(w.offline.SSNOTKEPT->item(1, 0)->text(), QString("A-03-24030106"));
    const QString pdf = QDir(floor.LabelDir()).filePath(LabelPdfFileName("A-03-24030106"));
    QVERIFY(QFile::remove(pdf));
    QVERIFY(floor.Op().Press("BTNNOTKEPT(2)"));
    QVERIFY(QFile::exists(pdf));
    QVERIFY(floor.Op().Press("BTNNOTKEPT_CLOSE"));
    // What the operator asks for next offline names the lost journal, not a list never loaded.
    floor.Boxes().Expect({"Warning",
                          "서버 연결이 끊겼고 임시 저장 파일을 잃어 서버 없이 작업할 수 "
                          "없습니다.     \r\n" +
                              reason +
                              "\r\n\r\nServer offline and the journal is lost: the terminal "
                              "cannot work without the server.     ",
                          QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(floor.Op().Press("BTN_S(1)"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QVERIFY(QFile::rename(plant + ".away", plant));
  }

  // The database back but without room: the band says what the kept rolls wait for.
  void aFullDatabaseIsOnTheBand() {
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    QVERIFY(KeepTwoRollsOffline(floor));
    QVERIFY(kt::test::OtherTerminal(plant + ".away")
                .Run("CREATE TRIGGER DISK_FULL BEFORE INSERT ON MK_DAYMAKE "
                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    QVERIFY(QFile::rename(plant + ".away", plant));
    QTRY_COMPARE_WITH_TIMEOUT(
        w.offline.LBLOFFLINE->text(),
        QString("데이터베이스 디스크 가득 참 — 롤 2개 임시 저장 / Database full — 2 rolls kept on "
                "this terminal"),
        15000);
    QVERIFY(!w.offline.LBLOFFLINE->isHidden());
    QCOMPARE(JournalRows(state.Journal()), 2);
  }

  // [offline] journal on and its file unusable (here a folder where the file belongs): the
  // terminal works as without a journal, and its band says from the start that an outage would
  // stop the saves.
  void anUnusableJournalIsOnTheBandFromTheStart() {
    StateFolder state;
    QVERIFY(QDir().mkpath(state.Journal()));
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    QVERIFY(floor.Window().Journal() == nullptr);
    QCOMPARE(w.offline.LBLOFFLINE->text(),
             QString("임시 저장 파일 사용 불가 — 서버가 끊기면 저장할 수 없음 / Journal not usable "
                     "— no saves while the server is away"));
    QVERIFY(BandOnTop(w));
  }

  // Rolls a lost journal held carry labels and are in no database: their numbers stay taken
  // for their machine and day, for the saves after the loss and after a restart, or two rolls
  // on the floor would carry one number.
  void theNumbersOfALostJournalsRollsAreNeverGivenAgain() {
    StateFolder state;
    {
      PlantFloor floor(OutageFloor());
      QVERIFY(floor.Ready());
      const QString plant = floor.DatabasePath();
      QVERIFY(KeepTwoRollsOffline(floor));
      QVERIFY(QFile::remove(state.Journal()));
      QTRY_VERIFY_WITH_TIMEOUT(floor.W().offline.SPNOTKEPT->isVisible(), 10000);
      QVERIFY(QFile::rename(plant + ".away", plant));
      QTRY_VERIFY_WITH_TIMEOUT(!floor.Window().Journal()->IsOffline(), 10000);
      QVERIFY(floor.Op().Press("BTNNOTKEPT_CLOSE"));  // their labels are dealt with by hand

      QCOMPARE(SaveRoll(floor, "13.00"), QString("A-03-24030107"));
      QCOMPARE(kt::test::NewRollsOfA03(plant), QStringList{"A-03-24030107|13|13"});
      QVERIFY(floor.Pdfs().contains(LabelPdfFileName("A-03-24030107")));
    }
    // The terminal started again on the same state folder, on a plant that never stored 05..07.
    PlantFloor again(OutageFloor());
    QVERIFY(again.Ready());
    QVERIFY(again.Op().WalkToOrder(1, "A-03", "1"));
    QCOMPARE(again.W().entry.LBLROLL_NO->text(), QString("A-03-24030107"));
  }

  // `cp old-copy roll-journal.db` while the terminal runs: the same file, its rolls gone back.
  // A loss like a deleted journal: said at critical priority, the band and the list name the
  // rolls, a new save is refused with why, and the vanished roll's number is not given again.
  void aJournalOverwrittenWithAnOlderCopyIsLost() {
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    const QString copy = state.Journal() + ".old";
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(QFile::rename(plant, plant + ".away"));
    QCOMPARE(SaveRoll(floor, "11.10"), QString("A-03-24030105"));
    QVERIFY(QFile::copy(state.Journal(), copy));
    QCOMPARE(SaveRoll(floor, "12.35"), QString("A-03-24030106"));
    QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
    w.entry.LBLWEIGHT->setText("13.00kg");

    kt::test::LogCapture log;
    QVERIFY(CopyInPlace(copy, state.Journal()));
    // Found by the next check (the replay's round, a pick or a save, whichever comes first).
    QTRY_VERIFY_WITH_TIMEOUT(w.offline.SPNOTKEPT->isVisible(), 10000);
    const QString reason =
        "journal " + state.Journal() + " overwritten with other content (an older copy?)";
    QCOMPARE(w.offline.LBLOFFLINE->text(),
             QString("임시 저장 파일 손실 — 롤 2개 보관 안 됨 / Journal lost — 2 rolls not kept"));
    const QStringList lost = log.Lines("kt.journal");
    QCOMPARE(lost.size(), 1);
    QVERIFY2(lost[0].contains(", M103 A-03-24030106 12.35kg\" reason=\"" + reason + "\""),
             qPrintable(lost[0]));
    QCOMPARE(w.offline.SSNOTKEPT->rowCount(), 2);
    QCOMPARE(w.offline.SSNOTKEPT->item(1, 0)->text(), QString("A-03-24030106"));
    QVERIFY(floor.Op().Press("BTNNOTKEPT_CLOSE"));

    floor.Boxes().Expect(
        {"Save", JournalRefusedText(reason), QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(floor.Op().Press("BTNSAVE"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QVERIFY(!floor.Pdfs().contains(LabelPdfFileName("A-03-24030107")));
    QCOMPARE(log.Lines("kt.journal").size(), 1);

    QVERIFY(QFile::rename(plant + ".away", plant));
    QTRY_VERIFY_WITH_TIMEOUT(!floor.Window().Journal()->IsOffline(), 10000);
    QVERIFY(floor.Op().Press("BTNNOTKEPT_CLOSE"));
    // The database stops at 04 and the journal is gone: only the lost numbers keep 05 and 06.
    QCOMPARE(SaveRoll(floor, "13.00"), QString("A-03-24030107"));
    QCOMPARE(kt::test::NewRollsOfA03(plant), QStringList{"A-03-24030107|13|13"});
  }

  // The band over the board and the list of labels to replace, for a look by eye.
  void screenshots() {
    if (qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS")) QSKIP("KT_WRITE_SCREENSHOTS not set");
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    const QString plant = floor.DatabasePath();
    QVERIFY(KeepTwoRollsOffline(floor));
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/outage-band.png")));
    QVERIFY(
        kt::test::OtherTerminal(plant + ".away")
            .Run("INSERT INTO MK_DAYMAKE SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, "
                 "'A-03-24030105', LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, MANAGER, "
                 "PASS_COM, INS_DATE, INS_SCODE FROM MK_DAYMAKE WHERE ROLL_NUM = "
                 "'A-03-24030104'"));
    QVERIFY(QFile::rename(plant + ".away", plant));
    QTRY_VERIFY_WITH_TIMEOUT(floor.W().offline.SPRELABEL->isVisible(), 10000);
    QVERIFY(floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/outage-relabel.png")));
  }

  // The band and the list after the journal was lost with two rolls in it.
  void screenshotOfRollsNotKept() {
    if (qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS")) QSKIP("KT_WRITE_SCREENSHOTS not set");
    StateFolder state;
    PlantFloor floor(OutageFloor());
    QVERIFY(floor.Ready());
    const QString plant = floor.DatabasePath();
    QVERIFY(KeepTwoRollsOffline(floor));
    QVERIFY(QFile::remove(state.Journal()));
    QTRY_VERIFY_WITH_TIMEOUT(floor.W().offline.SPNOTKEPT->isVisible(), 10000);
    QVERIFY(floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/outage-not-kept.png")));
    QVERIFY(QFile::rename(plant + ".away", plant));
  }
};

QTEST_MAIN(ServerOutageTest)
#include "test_server_outage.moc"

// Saving a new roll from the terminal window, driven as an operator does it: department, machine,
// order, a weight line from the scale on a pseudo-terminal, BTNSAVE. The rows are read back from
// the database file through a connection of their own, as another terminal would see them.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <map>

#include "base/OperationsLog.h"
#include "database/DatabaseThread.h"
#include "database/DbConnector.h"
#include "gui/support/LabelScan.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/PlantFloor.h"
#include "print/LabelFields.h"
#include "print/gui/BarcodePrinter.h"
#include "print/gui/LabelWindow.h"
#include "rolls/gui/SettlingCaption.h"
#include "scale/ScaleLink.h"
#include "support/HeldReader.h"
#include "support/LogCapture.h"
#include "widgets/TerminalStyle.h"

using namespace kt;
using kt::test::MessageBoxGuard;
using kt::test::VisiblePanels;

namespace {

// The save's refusals: title "Save", warning icon, an OK button.
kt::test::ExpectedBox SaveRefusal(const char* text) {
  return {"Save", QString::fromUtf8(text), QMessageBox::Ok, QMessageBox::Warning,
          QMessageBox::StandardButtons(QMessageBox::Ok)};
}
const auto kLotMissing =
    SaveRefusal("LOT NO를 입력하여 주십시오.     \r\n\r\nEnter the LOT NO.     ");
const auto kWeightMissing =
    SaveRefusal("중량을 입력하여 주십시오.     \r\n\r\nEnter the weight.     ");
const auto kScaleNotConnected = SaveRefusal(
    "저울이 연결되어 있지 않습니다. 저울 연결을 확인하여 주십시오.     \r\n\r\n"
    "The scale is not connected. Check the scale's cable and power.     ");
const auto kNoRpm = SaveRefusal(
    "이 오더는 이번 근무조의 R.P.M이 없어 저장할 수 없습니다.\r\n"
    "사무실에서 이 근무조의 작업 일정을 등록하여야 합니다.     \r\n\r\n"
    "This order has no RPM for this shift, so the roll cannot be saved.\r\n"
    "The office must schedule the order for this shift.     ");
const auto kNoRollCount =
    SaveRefusal("절 카운트를 입력하여 주십시오.     \r\n\r\nEnter the roll count.     ");
const auto kNotSaved = SaveRefusal(
    "자료가 저장되지 않았습니다. 다시시도하여주십시오.     \r\n\r\nCould not be saved. Please try again.     ");

// The fixture plant's job date is 2024/03/01; machine A-03 (M103) already has rolls 01 to 04.
const QDateTime kDayShift(QDate(2024, 3, 1), QTime(10, 0));
const QString kRollPrefix = QStringLiteral("A-03-240301");

// What the fixture's orders of A-03 put into a roll and onto its label.
struct OrderFacts {
  QString lot, passCom, worker, rpm, count, style, cust, wsName, gubun;
};
const std::map<QString, OrderFacts> kOrders = {
    {"1",
     {"L24001-02", "동진염색", "E3011001", "23.5", "1", "ST-100", "한솔섬유", "면스판 싱글 30수",
      "화이트"}},
    {"2",
     {"L24002-01", "성원가공", "E3011002", "22", "2", "ST-200", "태광산업", "폴리 양면 40수",
      "레드"}},
};

// One row of MK_DAYMAKE as texts, in the order of kRowColumns.
const QString kRowColumns = QStringLiteral(
    "JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, "
    "MANAGER, PASS_COM, INS_SCODE");

// Another terminal's view of the database file, in plain SQLite, with the rolls this test asks
// about.
class Reader : public kt::test::OtherTerminal {
 public:
  using OtherTerminal::OtherTerminal;
  int Count(const QString& where = QStringLiteral("1 = 1")) {
    const QList<QStringList> n =
        Table(QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE WHERE ") + where);
    return n.isEmpty() ? -1 : n[0][0].toInt();
  }
  QList<QStringList> Rows(const QString& rollNo) {
    return Table(
        QStringLiteral("SELECT %1 FROM MK_DAYMAKE WHERE ROLL_NUM = '%2'").arg(kRowColumns, rollNo));
  }
};

// While FRMPRT is on screen: which panels the terminal shows and whether the roll is already
// visible to another terminal (that is, committed).
class LabelWatch : public QObject {
 public:
  LabelWatch(TerminalWidgets& w, Reader& reader) : w_(w), reader_(reader) {
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start(2);
  }
  void Expect(const QString& rollNo) {
    rollNo_ = rollNo;
    seen_ = false;
    sinceExpected_.start();
  }
  bool Seen() const { return seen_; }
  // From Expect (just before SAVE is pressed) until the label window was seen.
  qint64 seenAfterMs = -1;
  QStringList panels;
  int committedRows = -1;
  // The nine texts FRMPRT handed to its label printer.
  QStringList printed;

 private:
  void Look() {
    if (seen_ && !printed.isEmpty()) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != QLatin1String("FRMPRT") || !top->isVisible()) continue;
      if (!seen_) {
        seen_ = true;
        seenAfterMs = sinceExpected_.elapsed();
        panels = VisiblePanels(w_);
        committedRows = reader_.Count(QStringLiteral("ROLL_NUM = '%1'").arg(rollNo_));
      }
      const auto* window = qobject_cast<LabelWindow*>(top);
      if (!window || !window->Printer()->PreparedLabel()) continue;
      const LabelFields& f = window->Printer()->PreparedLabel()->fields();
      printed = {f.JobDate, f.RollNo,    f.StyleNo, f.CustName, f.LotNo,
                 f.WsName,  f.GubunName, f.NetKg,   f.ChimSu};
    }
  }
  TerminalWidgets& w_;
  Reader& reader_;
  QTimer timer_;
  QElapsedTimer sinceExpected_;
  QString rollNo_;
  bool seen_ = false;
};

// A terminal on the fixture plant with a scale on a pseudo-terminal and labels written as PDFs,
// driven by an operator.
class Floor : public kt::test::PlantFloor {
 public:
  enum class Printer { PdfFolder, None };
  explicit Floor(Printer printer = Printer::PdfFolder, const QString& extraIni = QString(),
                 const QString& extraSql = QString())
      : PlantFloor({.extraSql = extraSql,
                    .now = kDayShift,
                    .ini = QStringLiteral("[terminal]\nlocal_ip=10.1.2.164\n") + extraIni,
                    .scale = true,
                    .pdfLabels = printer == Printer::PdfFolder,
                    .labelWaitSeconds = 0.05}),
        reader_(DatabasePath()) {}

  Reader& Db() { return reader_; }
  QString Connection() { return Terminal().Connector().Connection(); }
  QString Pdf(const QString& rollNo) const { return QDir(LabelDir()).filePath(rollNo + ".pdf"); }

  // Department 01, machine A-03, then the order with serial `serial`: true when the entry panel
  // stands open for a new roll with its number.
  bool PickOrder(const QString& serial) {
    return Op().WalkToOrder(1, QStringLiteral("A-03"), serial) && !W().entry.SP4->isHidden() &&
           W().entry.SPUP->isHidden() && !W().entry.LBLROLL_NO->text().isEmpty();
  }

  // Sends one line (CR added) and waits until LBLWEIGHT shows `caption`.
  bool Weigh(const QByteArray& line, const QString& caption) {
    W().entry.LBLWEIGHT->setText(QStringLiteral("(waiting)"));
    return Send(line) &&
           QTest::qWaitFor([&] { return W().entry.LBLWEIGHT->text() == caption; }, 3000);
  }

  // Sends one line (CR added) without waiting for the terminal to show it.
  bool Send(const QByteArray& line) {
    const QByteArray bytes = line + "\r";
    return Scale().write(std::string_view(bytes.constData(), std::size_t(bytes.size())));
  }

  bool Save() { return Op().Press(QStringLiteral("BTNSAVE")); }
  void UnplugScale() { Scale().closeMaster(); }

 private:
  Reader reader_;
};

// Order 1's entry opened for a new roll and weighed with `line` (shown as `caption`), its label
// watched for: the roll's number, empty where the entry did not open or the weight did not show.
QString WeighNewRoll(Floor& floor, LabelWatch& watch, const QByteArray& line,
                     const QString& caption) {
  if (!floor.PickOrder("1")) return {};
  const QString roll = floor.W().entry.LBLROLL_NO->text();
  if (!floor.Weigh(line, caption)) return {};
  watch.Expect(roll);
  return roll;
}

bool AllMachinesUnselected(TerminalWidgets& w) {
  for (int k = 1; k < static_cast<int>(w.machines.BTN_HO.size()); ++k)
    if (BackColor(w.machines.BTN_HO[k]) != kMachineNormal) return false;
  return true;
}

}  // namespace

class RollSaveTest : public QObject {
  Q_OBJECT

 private slots:
  // A weight in range is saved with its booked weight, the label follows the commit, and the
  // terminal goes home; a weight out of range or no number is refused and the entry stays, so
  // the operator can weigh again and save.
  void weightDecidesTheSave_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("realKg");
    QTest::addColumn<QString>("weight");
    QTest::newRow("1.0 lowest") << "1" << QByteArray("1.0kg") << "1.0kg" << true << "1"
                                << "1";
    QTest::newRow("40.0 highest") << "1" << QByteArray("40.0kg") << "40.0kg" << true << "40"
                                  << "40";
    QTest::newRow("12.35 signed, blanks after the sign")
        << "1" << QByteArray("ST,GS,+  12.35kg") << "+  12.35kg" << true << "12.35"
        << "12.4";
    QTest::newRow("0002 raised 20.00") << "2" << QByteArray("20.00kg") << "20.00kg" << true << "20"
                                       << "20.1";
    QTest::newRow("0002 12.39") << "2" << QByteArray("  12.39kg") << "12.39kg" << true << "12.39"
                                << "12.5";
    QTest::newRow("0.9 too light") << "1" << QByteArray("0.9kg") << "0.9kg" << false << ""
                                   << "";
    QTest::newRow("40.1 too heavy") << "1" << QByteArray("40.1kg") << "40.1kg" << false << ""
                                    << "";
    QTest::newRow("0.0") << "1" << QByteArray("0.0kg") << "0.0kg" << false << ""
                         << "";
    QTest::newRow("empty") << "1" << QByteArray("kg") << "kg" << false << ""
                           << "";
    QTest::newRow("negative") << "1" << QByteArray("-  12.0kg") << "-  12.0kg" << false << ""
                              << "";
    QTest::newRow("not a number") << "1" << QByteArray("OL,1.2.3kg") << "OL,1.2.3kg" << false << ""
                                  << "";
    QTest::newRow("two numbers") << "2" << QByteArray("12 13kg") << "12 13kg" << false << ""
                                 << "";
  }

  void weightDecidesTheSave() {
    QFETCH(QString, serial);
    QFETCH(QByteArray, line);
    QFETCH(QString, caption);
    QFETCH(bool, saved);
    QFETCH(QString, realKg);
    QFETCH(QString, weight);
    Floor floor;
    QVERIFY(floor.Ready());
    // The idle count read at the end is the handlers'; a tick of the clock during a slow label
    // (a loaded machine) would add to it.
    floor.Window().Timer1().stop();
    TerminalWidgets& w = floor.W();
    LabelWatch watch(w, floor.Db());
    const int before = floor.Db().Count();

    QVERIFY(floor.PickOrder(serial));
    const QString roll = w.entry.LBLROLL_NO->text();
    QCOMPARE(roll, kRollPrefix + "05");
    QVERIFY(floor.Weigh(line, caption));
    watch.Expect(roll);
    if (!saved) floor.Boxes().Expect(kWeightMissing);
    QVERIFY(floor.Save());

    if (!saved) {
      QVERIFY(floor.Boxes().VerifyAllShown());
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(floor.Window().State().EntryOpen, true);
      QCOMPARE(w.entry.LBLWEIGHT->text(), caption);
      QCOMPARE(floor.Db().Count(), before);
      QVERIFY(!watch.Seen());
      QVERIFY(floor.Pdfs().isEmpty());
      // The operator weighs again and saves the same roll.
      QVERIFY(floor.Weigh("12.35kg", "12.35kg"));
      watch.Expect(roll);
      QVERIFY(floor.Save());
      realKg = "12.35";
      weight = "12.4";  // for either company
    }

    const OrderFacts& o = kOrders.at(serial);
    const QList<QStringList> rows = floor.Db().Rows(roll);
    QCOMPARE(rows.size(), 1);
    const QStringList& row = rows[0];
    QCOMPARE(row.mid(0, 5), (QStringList{"2024/03/01", "M103", serial, "D", o.lot}));
    QCOMPARE(row[5].toDouble(), o.rpm.toDouble());
    QCOMPARE(row[6].toDouble(), o.count.toDouble());
    QCOMPARE(row[7].toDouble(), weight.toDouble());
    QCOMPARE(row[8].toDouble(), realKg.toDouble());
    QCOMPARE(row.mid(9), (QStringList{"02", o.worker, o.passCom, o.worker}));
    QCOMPARE(floor.Db().Count(), before + 1);

    // The label came after the commit, with only SP5 on screen meanwhile.
    QVERIFY(watch.Seen());
    QCOMPARE(watch.panels, QStringList{"SP5"});
    QCOMPARE(watch.committedRows, 1);
    QCOMPARE(floor.Pdfs(), QStringList{roll + ".pdf"});
    QCOMPARE(watch.printed.mid(0, 8),
             (QStringList{"2024/03/01", roll, o.style, o.cust, LotFieldText(o.passCom, o.lot),
                          o.wsName, o.gubun, weight}));

    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("0.0"));
    QVERIFY(AllMachinesUnselected(w));
    QCOMPARE(floor.Window().State().EntryOpen, false);
    QCOMPARE(floor.Window().State().IdleMs, 0);
  }

  // The label window closing puts the terminal home at once, whatever the window system does next:
  // a bare VNC server sends no activation, a window manager sends one. Either way the operator's
  // next touches do what they show.
  void nextTouchAfterTheLabelDoesWhatItShows_data() {
    QTest::addColumn<bool>("activation");
    QTest::newRow("no window manager") << false;
    QTest::newRow("one activation event") << true;
  }

  void nextTouchAfterTheLabelDoesWhatItShows() {
    QFETCH(bool, activation);
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWindow& win = floor.Window();
    TerminalWidgets& w = floor.W();
    QVERIFY(floor.PickOrder("1"));
    QVERIFY(floor.Weigh("ST,GS,+  12.35kg", "+  12.35kg"));
    QVERIFY(floor.Save());
    QCOMPARE(floor.Pdfs().size(), 1);

    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QVERIFY(w.machines.BTN_HO[3]->isHidden());
    QVERIFY(!w.machines.BTN_S[1]->isHidden());
    QVERIFY(floor.Op().WalkToBoard(1, QStringLiteral("A-03")));
    if (activation) {
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(&win, &activate);
    }
    kt::test::Tick(win, 4);
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    QVERIFY(floor.Op().PickOrder("1"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
  }

  // The scale marks each line stable (ST) or moving (US). By default a moving reading is not
  // booked: SAVE waits for the settled one and books that, or says the scale has not settled and
  // keeps the entry. A scale without the mark books as it always did; `require_stable=0` books
  // whatever is on screen.
  void movingReadingWaitsForTheSettledOne_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("duringSave");  // sent 150 ms after the press; empty: nothing
    QTest::addColumn<QString>("booked");         // REAL_KG; empty: refused
    const QString quick = QStringLiteral("[scale]\nsettle_wait_s=0.6\n");
    QTest::newRow("moving, settles during the wait")
        << QString() << QByteArray("US,GS,+  32.50kg") << "+  32.50kg"
        << QByteArray("ST,GS,+  31.70kg") << "31.7";
    QTest::newRow("moving, still moving after the wait")
        << quick << QByteArray("US,GS,+  32.50kg") << "+  32.50kg" << QByteArray("US,GS,+  31.45kg")
        << "";
    QTest::newRow("stable") << quick << QByteArray("ST,GS,+  12.35kg") << "+  12.35kg"
                            << QByteArray() << "12.35";
    QTest::newRow("no mark at all")
        << quick << QByteArray("  12.35kg") << "12.35kg" << QByteArray() << "12.35";
    QTest::newRow("require_stable=0, moving")
        << QStringLiteral("[scale]\nrequire_stable=0\n") << QByteArray("US,GS,+  32.50kg")
        << "+  32.50kg" << QByteArray("ST,GS,+  31.70kg") << "32.5";
  }

  void movingReadingWaitsForTheSettledOne() {
    QFETCH(QString, ini);
    QFETCH(QByteArray, line);
    QFETCH(QString, caption);
    QFETCH(QByteArray, duringSave);
    QFETCH(QString, booked);
    Floor floor(Floor::Printer::PdfFolder, ini);
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    LabelWatch watch(w, floor.Db());
    const int before = floor.Db().Count();
    const QString roll = WeighNewRoll(floor, watch, line, caption);
    QVERIFY(!roll.isEmpty());
    if (!duringSave.isEmpty())
      QTimer::singleShot(150, &floor.Window(), [&] { floor.Send(duringSave); });
    if (booked.isEmpty())
      floor.Boxes().Expect(SaveRefusal(
          "저울이 아직 안정되지 않았습니다. 잠시 기다린 후 저장을 다시 누르십시오.     "
          "\r\n\r\nThe scale has not settled. Wait a moment and press SAVE again.     "));
    QVERIFY(floor.Save());
    QVERIFY(floor.Boxes().VerifyAllShown());
    if (!booked.isEmpty()) {
      const QList<QStringList> rows = floor.Db().Rows(roll);
      QCOMPARE(rows.size(), 1);
      QCOMPARE(rows[0][8].toDouble(), booked.toDouble());
      // The label shows the weight booked.
      QCOMPARE(watch.printed.value(7).toDouble(), rows[0][7].toDouble());
      return;
    }
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(floor.Db().Count(), before);
    QVERIFY(floor.Pdfs().isEmpty());
    // Once the scale settles, the same roll is saved.
    QVERIFY(floor.Weigh("ST,GS,+  31.70kg", "+  31.70kg"));
    QVERIFY(floor.Save());
    QCOMPARE(floor.Db().Rows(roll).size(), 1);
  }

  // While SAVE waits for the scale to settle, the button says so at once and the weight beside it
  // keeps moving. Settled, the settled weight is booked once and the caption comes back.
  void saveShowsItWaitsForTheScale() {
    Floor floor(Floor::Printer::PdfFolder, QStringLiteral("[scale]\nsettle_wait_s=3\n"));
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    LabelWatch watch(w, floor.Db());
    const int before = floor.Db().Count();
    const QString caption = w.entry.BTNSAVE->text();
    const QString roll = WeighNewRoll(floor, watch, "US,GS,+  32.50kg", "+  32.50kg");
    QVERIFY(!roll.isEmpty());
    // What the operator sees during the wait, at steps the scale's lines drive.
    QStringList seen;
    const auto look = [&] { seen << w.entry.BTNSAVE->text() + " | " + w.entry.LBLWEIGHT->text(); };
    // Released, the button's click (the save and its wait) follows at once: the first look is
    // the first thing the wait serves.
    connect(
        w.entry.BTNSAVE, &QPushButton::released, &floor.Window(),
        [&] {
          QTimer::singleShot(0, &floor.Window(), [&] {
            look();
            if (const QString dir = qEnvironmentVariable("KT_WRITE_SCREENSHOTS"); !dir.isEmpty())
              floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/settling.png"));
            floor.Send("US,GS,+  31.90kg");
            QTimer::singleShot(200, &floor.Window(), [&] {
              look();
              floor.Send("ST,GS,+  31.70kg");
            });
          });
        },
        Qt::SingleShotConnection);
    QVERIFY(floor.Save());
    QCOMPARE(seen,
             (QStringList{kSettlingCaption + " | +  32.50kg", kSettlingCaption + " | +  31.90kg"}));
    QCOMPARE(w.entry.BTNSAVE->text(), caption);
    QCOMPARE(floor.Db().Count(), before + 1);
    QCOMPARE(floor.Db().Rows(roll)[0][8].toDouble(), 31.7);
  }

  // The scale's adapter is pulled with a weight on screen: that weight is no longer a reading,
  // and SAVE must not book it for the roll.
  void lostScaleLeavesNoWeightToBook() {
    kt::test::LogCapture log;
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const int before = floor.Db().Count();
    QVERIFY(floor.PickOrder("1"));
    QVERIFY(floor.Weigh("ST,GS,+  23.45kg", "+  23.45kg"));
    floor.UnplugScale();
    QTRY_COMPARE(w.home.LBLCONN_ENG->text(), QStringLiteral("NOT CONNECTED\r\n"));
    QCOMPARE(w.home.LBLCONN->text(), QStringLiteral("연결이 해제되었습니다.\r\n"));
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("0.0"));
    // No weight can be typed: the operator is told the scale is the problem.
    floor.Boxes().Expect(kScaleNotConnected);
    QVERIFY(floor.Save());
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(floor.Db().Count(), before);
    // The journal names what the operator was told, not another reason.
    const QStringList refused = log.Lines("kt.roll").filter("roll save refused");
    QCOMPARE(refused.size(), 1);
    QVERIFY2(
        refused[0].contains(
            "reason=\"저울이 연결되어 있지 않습니다. 저울 연결을 확인하여 주십시오. / The scale "
            "is not connected. Check the scale's cable and power.\""),
        qPrintable(refused[0]));
  }

  // A listed roll's weight stays on screen while the roll is open; a new roll opened from there
  // (machine button, order) must not take it over as its reading, whether the scale is gone or
  // connected and silent. Its weight comes from the scale's next reading.
  void listedRollsWeightIsNotBookedForTheNextRoll_data() {
    QTest::addColumn<bool>("unplugged");
    QTest::newRow("scale unplugged") << true;
    QTest::newRow("scale connected, silent") << false;
  }
  void listedRollsWeightIsNotBookedForTheNextRoll() {
    QFETCH(bool, unplugged);
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    QVERIFY(floor.PickOrder("1"));
    QVERIFY(floor.Weigh("ST,GS,+  23.45kg", "+  23.45kg"));
    QVERIFY(floor.Save());
    const int saved = floor.Db().Count();
    QVERIFY(floor.PickOrder("1"));
    QVERIFY(floor.Weigh("ST,GS,+  12.35kg", "+  12.35kg"));
    QVERIFY(floor.Op().Press("BTNCANCEL"));
    QVERIFY(floor.Op().WalkToBoard(1, QStringLiteral("A-03")));
    QVERIFY(floor.Op().OpenListedRoll(kRollPrefix + "05") > 0);
    const QString listedWeight = w.entry.LBLWEIGHT->text();
    QCOMPARE(listedWeight, QStringLiteral("23.50"));  // booked, as the list shows it
    if (unplugged) {
      floor.UnplugScale();
      QTRY_COMPARE(w.home.LBLCONN_ENG->text(), QStringLiteral("NOT CONNECTED\r\n"));
    }
    QCOMPARE(w.entry.LBLWEIGHT->text(), listedWeight);
    // Straight from the open roll to the machine's board and an order, as a finger may go.
    QVERIFY(floor.PickOrder("1"));
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("0.0"));
    floor.Boxes().Expect(unplugged ? kScaleNotConnected : kWeightMissing);
    QVERIFY(floor.Save());
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(floor.Db().Count(), saved);
    if (unplugged) return;
    QVERIFY(floor.Weigh("ST,GS,+  18.20kg", "+  18.20kg"));
    QVERIFY(floor.Save());
    QCOMPARE(floor.Db().Rows(kRollPrefix + "06").value(0).value(8), QStringLiteral("18.2"));
  }

  // A value the statement needs is empty: an order without its RPM for the shift (the office has
  // not scheduled it) or an emptied roll count. SAVE names it and keeps the entry, with the lot
  // and worker chosen, so nothing of it is lost and retrying is not in vain.
  void emptyValueIsNamedAndTheEntryStays_data() {
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<bool>("emptyCount");
    QTest::addColumn<QString>("rpm");
    QTest::newRow("no RPM for the shift")
        << QStringLiteral(
               "UPDATE MK_DAY_ORDER SET RPM = NULL WHERE MACH_CODE = 'M103' AND "
               "ORD_SERL = 1 AND ORDER_DATE = '2024/03/01' AND DAY_GUBUN = 'D';")
        << false << QString();
    QTest::newRow("roll count emptied") << QString() << true << QStringLiteral("23.5");
  }
  void emptyValueIsNamedAndTheEntryStays() {
    QFETCH(QString, extraSql);
    QFETCH(bool, emptyCount);
    QFETCH(QString, rpm);
    Floor floor(Floor::Printer::PdfFolder, QString(), extraSql);
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const int before = floor.Db().Count();
    QVERIFY(floor.PickOrder("1"));
    QCOMPARE(w.entry.LBLRPM->text(), rpm);
    if (emptyCount) QVERIFY(floor.Op().Press("LBLROLL_COUNT"));
    QVERIFY(floor.Op().Press("LBLLOT_NO"));
    QVERIFY(floor.Op().PressCell("ssLot", 3, 1));
    const QString lot = w.entry.LBLLOT_NO->text();
    const QString worker = w.entry.LBLWORKER->text();
    const QString roll = w.entry.LBLROLL_NO->text();
    QVERIFY(floor.Weigh("ST,GS,+  12.35kg", "+  12.35kg"));
    for (int attempt = 0; attempt < 2; ++attempt) {
      floor.Boxes().Expect(emptyCount ? kNoRollCount : kNoRpm);
      QVERIFY(floor.Save());
      QVERIFY(floor.Boxes().VerifyAllShown());
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(floor.Window().State().EntryOpen, true);
      QCOMPARE(w.entry.LBLLOT_NO->text(), lot);
      QCOMPARE(w.entry.LBLWORKER->text(), worker);
      QCOMPARE(w.entry.LBLROLL_NO->text(), roll);
      QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("+  12.35kg"));
    }
    QCOMPARE(floor.Db().Count(), before);
    QVERIFY(floor.Pdfs().isEmpty());
    if (!emptyCount) return;
    QVERIFY(floor.Op().Press("LBLROLL_COUNT"));
    QVERIFY(floor.Op().Press("BTN_NUM(2)"));
    QVERIFY(floor.Save());
    QCOMPARE(floor.Db().Rows(roll).value(0).value(6), QStringLiteral("2"));
  }

  // A lot of blanks stops the save before the weight is looked at, whatever the scale says.
  void blankLotIsRefusedBeforeTheWeight() {
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    QVERIFY(floor.PickOrder("1"));
    floor.Window().State().Draft.lotNo = QStringLiteral("    ");
    w.entry.LBLLOT_NO->setText(QStringLiteral("    "));
    const int before = floor.Db().Count();
    for (const auto& [line, caption] : {std::pair{QByteArray("kg"), QString("kg")},
                                        std::pair{QByteArray("12.35kg"), QString("12.35kg")}}) {
      QVERIFY(floor.Weigh(line, caption));
      floor.Boxes().Expect(kLotMissing);
      QVERIFY(floor.Save());
      QVERIFY(floor.Boxes().VerifyAllShown());
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(floor.Window().State().EntryOpen, true);
    }
    QCOMPARE(floor.Db().Count(), before);
    QVERIFY(floor.Pdfs().isEmpty());
  }

  // A roll count typed with the keypad's ", " is no number: the statement is refused, nothing is
  // written, the transaction is rolled back (the next roll saves normally, also from another
  // connection's point of view), and no label is printed.
  void refusedStatementRollsBackAndGoesHome() {
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    LabelWatch watch(w, floor.Db());
    const int before = floor.Db().Count();
    QVERIFY(floor.PickOrder("1"));
    QVERIFY(floor.Op().Press("LBLROLL_COUNT"));  // the keypad target empties the count
    for (const char* key : {"BTN_NUM(1)", "BTN_NUM(13)", "BTN_NUM(2)"})
      QVERIFY(floor.Op().Press(key));
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QStringLiteral("1,2"));
    QVERIFY(floor.Weigh("15.0kg", "15.0kg"));
    floor.Boxes().Expect(kNotSaved);
    QVERIFY(floor.Save());

    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(floor.Window().State().EntryOpen, false);
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("15.0kg"));
    QVERIFY(!AllMachinesUnselected(w));
    QVERIFY(!watch.Seen());
    QVERIFY(floor.Pdfs().isEmpty());
    QCOMPARE(floor.Db().Count(), before);

    QVERIFY(floor.PickOrder("1"));
    QCOMPARE(w.entry.LBLROLL_NO->text(), kRollPrefix + "05");
    QVERIFY(floor.Weigh("15.0kg", "15.0kg"));
    QVERIFY(floor.Save());
    QCOMPARE(floor.Db().Rows(kRollPrefix + "05").size(), 1);
    // No transaction is left open on the terminal's connection: another one can write.
    QVERIFY(
        floor.Db().Run(QStringLiteral("UPDATE MK_DAYMAKE SET LOT_NO = LOT_NO WHERE ROLL_NUM = '%1'")
                           .arg(kRollPrefix + "05")));
  }

  // Two rolls one after the other: two label files, each barcode carrying its own roll number.
  void twoSavesGiveTwoScannableLabels() {
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    QStringList rolls;
    for (const auto& [serial, line] : {std::pair{QString("1"), QByteArray("18.2kg")},
                                       std::pair{QString("2"), QByteArray("21.7kg")}}) {
      QVERIFY(floor.PickOrder(serial));
      rolls << w.entry.LBLROLL_NO->text();
      QVERIFY(floor.Weigh(line, QString::fromLatin1(line)));
      QVERIFY(floor.Save());
      QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    }
    QCOMPARE(rolls, (QStringList{kRollPrefix + "05", kRollPrefix + "06"}));
    QCOMPARE(floor.Pdfs(), (QStringList{rolls[0] + ".pdf", rolls[1] + ".pdf"}));
    for (const QString& roll : rolls) {
      QCOMPARE(floor.Db().Rows(roll).size(), 1);
      QCOMPARE(kt::test::ScanCode128(floor.Pdf(roll), floor.Dir()), roll);
    }
  }

  // A backup, a report tool or the sqlite3 shell holds a read transaction on the plant's file
  // while the operator saves three rolls: each is labelled as quickly as without it (the
  // checkpoint after the commit does not wait for the reader) and all three are stored, in the
  // log meanwhile. Once the reader lets go, the next save brings them into the file itself.
  void readerInAnotherProcessNeverHoldsUpASave() {
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    LabelWatch watch(w, floor.Db());
    const QString wal = floor.DatabasePath() + QStringLiteral("-wal");
    kt::test::HeldReader reader(floor.DatabasePath());
    QVERIFY2(reader.Holding(), qPrintable(reader.Errors()));
    QStringList rolls;
    for (const QString serial : {"1", "2", "1", "2"}) {
      if (rolls.size() == 3) {
        // Once the reader lets go the checkpoint left pending is finished without another save:
        // the database thread retries it every quarter of probe_s (30 s).
        reader.LetGo();
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(wal).size(), 0, 10000);
      }
      QVERIFY(floor.PickOrder(serial));
      rolls << w.entry.LBLROLL_NO->text();
      QVERIFY(floor.Weigh("18.2kg", "18.2kg"));
      watch.Expect(rolls.last());
      QVERIFY(floor.Save());
      QTRY_VERIFY(watch.Seen());
      QVERIFY2(watch.seenAfterMs < 500, qPrintable(QStringLiteral("%1 labelled %2 ms after SAVE")
                                                       .arg(rolls.last())
                                                       .arg(watch.seenAfterMs)));
      QCOMPARE(floor.Db().Rows(rolls.last()).size(), 1);
      if (rolls.size() <= 3) QVERIFY(QFileInfo(wal).size() > 0);
    }
    QCOMPARE(rolls, (QStringList{kRollPrefix + "05", kRollPrefix + "06", kRollPrefix + "07",
                                 kRollPrefix + "08"}));
    QCOMPARE(QFileInfo(wal).size(), 0);
  }

  // Without a printer the label says so once; the roll stays saved, once.
  void noPrinterKeepsTheRoll() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
    Floor floor(Floor::Printer::None);
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const int before = floor.Db().Count();
    QVERIFY(floor.PickOrder("1"));
    const QString roll = w.entry.LBLROLL_NO->text();
    QVERIFY(floor.Weigh("12.35kg", "12.35kg"));
    // The label window's own two lines, then that the roll is kept and how its label comes later,
    // so the operator does not save it twice; titled as every other box of the save.
    floor.Boxes().Expect(
        {"Save",
         "설치된 프린터가 없습니다.\r\n프린터를 설치한 후 시도해주십시오.\r\n\r\n"
         "롤은 저장되었습니다. 다시 저장하지 마십시오.\r\n"
         "프린터를 설치한 후 롤 내역에서 재발행으로 라벨을 인쇄하십시오.\r\n\r\n"
         "The roll is saved: do not save it again.\r\n"
         "Once a printer is installed, print its label with 재발행 (Reprint) in the roll list."});
    QVERIFY(floor.Save());
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(floor.Db().Rows(roll).size(), 1);
    QCOMPARE(floor.Db().Count(), before + 1);
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("0.0"));
  }

  // Another terminal at the same machine stores the picked roll number first. The save refuses,
  // writes nothing and goes home; picking again gives the next number, which saves. The check
  // inside the save does this on its own, without the database's unique index too.
  void rollNumberTakenMeanwhile_data() {
    QTest::addColumn<bool>("uniqueIndex");
    QTest::newRow("with the unique index") << true;
    QTest::newRow("without the unique index") << false;
  }

  void rollNumberTakenMeanwhile() {
    QFETCH(bool, uniqueIndex);
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    Reader other(floor.DatabasePath());
    if (!uniqueIndex) QVERIFY(other.Run(QStringLiteral("DROP INDEX UX_MK_DAYMAKE_ROLL")));
    LabelWatch watch(w, floor.Db());

    QVERIFY(floor.PickOrder("1"));
    const QString roll = w.entry.LBLROLL_NO->text();
    QCOMPARE(roll, kRollPrefix + "05");
    QVERIFY(other.Run(
        QStringLiteral(
            "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, "
            "THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, MANAGER, PASS_COM, INS_DATE, INS_SCODE) VALUES "
            "('2024/03/01', 'M103', 2, 'D', '%1', 'L24002-01', 22, 2, 33.3, 33.2, '01', 'E3011002', "
            "'성원가공', '2024-03-01 10:00:00', 'E3011002')")
            .arg(roll)));
    const int before = floor.Db().Count();
    QVERIFY(floor.Weigh("15.0kg", "15.0kg"));
    floor.Boxes().Expect(SaveRefusal(
        "다른 단말기가 롤 번호 A-03-24030105을(를) 먼저 저장하여 이 롤은 저장되지 않았습니다. "
        "오더를 다시 선택하여 주십시오.     \r\n\r\n"
        "Another terminal saved roll number A-03-24030105 first: this roll is not saved. Please "
        "pick the order again.     "));
    QVERIFY(floor.Save());

    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(floor.Db().Count(), before);
    const QList<QStringList> rows = floor.Db().Rows(roll);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][2], QStringLiteral("2"));  // the other terminal's roll, untouched
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(floor.Window().State().EntryOpen, false);
    QVERIFY(!watch.Seen());
    QVERIFY(floor.Pdfs().isEmpty());

    QVERIFY(floor.PickOrder("1"));
    QCOMPARE(w.entry.LBLROLL_NO->text(), kRollPrefix + "06");
    QVERIFY(floor.Weigh("15.0kg", "15.0kg"));
    QVERIFY(floor.Save());
    QCOMPARE(floor.Db().Rows(kRollPrefix + "06").size(), 1);
    QCOMPARE(floor.Db().Rows(roll).size(), 1);
    QCOMPARE(floor.Pdfs(), QStringList{kRollPrefix + "06.pdf"});
  }

  // A database without room refuses the roll: the box says so, since trying again cannot help.
  // (The plant's file is made full for this terminal's rolls by a trigger answering as SQLite
  // does on a full disk.)
  void aFullDatabaseIsNamed() {
    Floor floor;
    QVERIFY(floor.Ready());
    Reader other(floor.DatabasePath());
    QVERIFY(
        other.Run(QStringLiteral("CREATE TRIGGER DISK_FULL BEFORE INSERT ON MK_DAYMAKE "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")));
    const int before = floor.Db().Count();
    QVERIFY(floor.PickOrder("1"));
    QVERIFY(floor.Weigh("15.0kg", "15.0kg"));
    floor.Boxes().Expect(SaveRefusal(
        "데이터베이스의 디스크가 가득 차서 롤이 저장되지 않았습니다. 관리자에게 문의하여 "
        "주십시오.     \r\n\r\n"
        "The database's disk is full: the roll is not saved. Please contact the administrator.     "));
    QVERIFY(floor.Save());
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(floor.Db().Count(), before);
    QVERIFY(floor.Pdfs().isEmpty());
  }

  // When the save cannot open a transaction of its own it writes nothing at all: an INSERT
  // outside one would stay stored while the operator is told it was not saved.
  void noTransactionNoRoll() {
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const int before = floor.Db().Count();
    QVERIFY(floor.PickOrder("1"));
    QVERIFY(floor.Weigh("15.0kg", "15.0kg"));
    // The terminal's connection is already inside a transaction.
    // On the database thread, which holds the connection.
    kt::DatabaseThread& database = floor.Window().Database();
    bool begun = false;
    database.Run([&] { begun = QSqlDatabase::database(floor.Connection()).transaction(); });
    QVERIFY(begun);
    floor.Boxes().Expect(kNotSaved);
    QVERIFY(floor.Save());
    QVERIFY(floor.Boxes().VerifyAllShown());
    bool committed = false;
    database.Run([&] { committed = QSqlDatabase::database(floor.Connection()).commit(); });
    QVERIFY(committed);
    QCOMPARE(floor.Db().Count(), before);
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QVERIFY(floor.Pdfs().isEmpty());
  }

  // Cancel abandons the entry: nothing written, home, machines unselected, the weight kept.
  // The operations log tells a refused save and the save that follows, one line each, with the
  // machine, roll number, weights, lot, worker and outcome; then where its label went.
  void operationsLogTellsTheRefusedSaveAndTheSave() {
    kt::InstallOperationsLogFormat();
    kt::test::LogCapture log;
    Floor floor;
    QVERIFY(floor.Ready());
    QVERIFY(floor.PickOrder("1"));
    const QString roll = kRollPrefix + "05";
    QVERIFY(floor.Weigh("0.9kg", "0.9kg"));
    floor.Boxes().Expect(kWeightMissing);
    floor.Save();
    QVERIFY(floor.Boxes().VerifyAllShown());
    QVERIFY(floor.Weigh("ST,GS,+  12.35kg", "+  12.35kg"));
    floor.Save();
    QCOMPARE(floor.Db().Rows(roll).size(), 1);

    QCOMPARE(log.Lines("kt.roll"),
             (QStringList{
                 "roll save refused machine=M103 roll=" + roll +
                     " scale_kg=0.9kg net_kg=\"\" "
                     "lot=L24001-02 worker=E3011001 reason=\"중량을 입력하여 주십시오. / Enter the "
                     "weight.\" detail=\"weight not a number in 1.0 to 40.0 kg\"",
                 "roll save ok machine=M103 roll=" + roll +
                     " scale_kg=12.35 net_kg=12.4 "
                     "lot=L24001-02 worker=E3011001"}));
    QCOMPARE(log.Lines("kt.print"),
             QStringList{"label print ok roll=" + roll + " to=" + floor.Pdf(roll)});
    // On stderr each line carries its time and category.
    const QRegularExpression stamped(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} kt\\.roll (warning: )?roll save ");
    QCOMPARE(log.Formatted().filter(stamped).size(), 2);
  }

  void cancelWritesNothing() {
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    const int before = floor.Db().Count();
    QVERIFY(floor.PickOrder("2"));
    QVERIFY(floor.Weigh("15.0kg", "15.0kg"));
    QVERIFY(floor.Op().Press("BTNCANCEL"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(floor.Window().State().EntryOpen, false);
    QVERIFY(AllMachinesUnselected(w));
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("15.0kg"));
    QCOMPARE(floor.Db().Count(), before);
    QVERIFY(floor.Pdfs().isEmpty());
  }
};

QTEST_MAIN(RollSaveTest)
#include "test_roll_save.moc"

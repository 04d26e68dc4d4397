// A roll's label printed again from the history, driven as an operator does it: save a roll
// (department, machine, order, the scale's weight, BTNSAVE), list the shift, touch the roll's row,
// press BTNREPRINT. Labels are PDFs; the database is read back through a connection of its own.

#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/ProgramRecords.h"
#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "gui/support/FixturePlant.h"
#include "gui/support/MessageBoxCatcher.h"
#include "gui/support/TerminalFixture.h"
#include "orders/gui/OrderGrid.h"
#include "print/gui/LabelWindow.h"
#include "rolls/HistoryColumns.h"
#include "scale/ScaleLink.h"
#include "support/LogCapture.h"
#include "support/Pty.h"

using namespace kt;
using kt::test::FixturePlant;
using kt::test::MessageBoxCatcher;
using kt::test::SeenMessage;
using kt::test::TerminalFixture;
using kt::test::VisiblePanels;

namespace {

const QDateTime kDay(QDate(2024, 3, 1), QTime(10, 0));
const QString kRollGone = QStringLiteral(
    "선택하신 자료가 없습니다. 다시 조회하여 주십시오.     \r\n\r\n"
    "The roll is no longer stored. Please list the shift again.     ");

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The label's texts without blanks: pdftotext guesses blanks from glyph gaps.
QString PdfText(const QString& pdf) {
  return Run("pdftotext", {pdf, "-"}).remove(QRegularExpression("[\\s\\x{01}]"));
}

// The one text every code on the label (Code 128 and QR) reads as; several lines when they differ.
QString ScanBarcode(const QString& pdf) {
  const QString stem = pdf + "-scan";
  Run("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, stem});
  QStringList texts = Run("zbarimg", {"-q", "--raw", stem + ".png"}).trimmed().split('\n');
  texts.removeDuplicates();
  return texts.join('\n');
}

QStringList Fields(const LabelRecord& r) {
  return {r.PrtJobDate, r.PrtRollNo, r.PrtStyleNo, r.PrtCustName, r.PrtLotNo,
          r.PrtPassCom, r.PrtWsName, r.PrtGubunName, r.PrtNetKg, r.PrtChimSu};
}

QStringList Boxes(const MessageBoxCatcher& catcher) {
  QStringList out;
  for (const SeenMessage& m : catcher.Seen()) out << m.title + "|" + m.text;
  return out;
}

// Another terminal on the same database file.
class OtherTerminal {
 public:
  explicit OtherTerminal(const QString& path) {
    connector_.Server(QStringLiteral("sqlite"));
    connector_.Database(path);
    connector_.Connect();
    rs_.Connection(connector_);
  }
  // Every column of the roll's rows and of its order, as one text.
  QString RollAndOrder(const QString& rollNo) {
    const QString sql = QStringLiteral(
        "SELECT D.*, '/', R.* FROM MK_DAYMAKE D LEFT JOIN MK_ROLL_ORDER R "
        "ON D.MACH_CODE = R.MACH_CODE AND D.ORD_SERL = R.SERL WHERE D.ROLL_NUM = '%1'").arg(rollNo);
    if (!rs_.OpenRs(sql)) return QStringLiteral("error: ") + rs_.LastError();
    QStringList rows;
    for (rs_.MoveFirst(); !rs_.Eof(); rs_.MoveNext()) {
      QStringList cells;
      for (int c = 0; c < rs_.FieldCount(); ++c) cells << rs_.FieldValue(c);
      rows << cells.join(QLatin1Char('|'));
    }
    rs_.CloseRs();
    return rows.join(QStringLiteral(" / "));
  }
  bool Run(const QString& sql) { return rs_.ExecuteSql(sql); }

 private:
  DbConnector connector_;
  DbRecordset rs_;
};

// The terminal on the fixture plant with a scale on a pseudo-terminal; labels go to `pdfDir`
// (a folder of the test when empty).
class Floor {
 public:
  explicit Floor(const QString& pdfDir = {}) {
    labels_ = pdfDir.isEmpty() ? QDir(work_.path()).filePath("labels") : pdfDir;
    terminal_ = std::make_unique<TerminalFixture>(
        plant_.path(), kDay,
        QStringLiteral("[scale]\nport=%1\n[terminal]\nlocal_ip=10.1.2.164\n[printer]\npdf_dir=%2\n")
            .arg(scale_.slavePath(), labels_));
    other_ = std::make_unique<OtherTerminal>(plant_.path());
    Window().SetLabelWaitSeconds(0.05);
    Window().show();
    ready_ = plant_.ok() && scale_.ok() && QTest::qWaitForWindowExposed(&Window());
    Window().Activate();
    kt::test::Tick(Window());
    ready_ = ready_ && Window().Scale().PortIsOpen();
  }
  bool Ready() const { return ready_; }
  TerminalWindow& Window() { return terminal_->Window(); }
  TerminalWidgets& W() { return terminal_->Window().Widgets(); }
  MessageBoxCatcher& Messages() { return catcher_; }
  OtherTerminal& Other() { return *other_; }
  QString Work() const { return work_.path(); }
  QStringList Pdfs() const { return QDir(labels_).entryList({"*.pdf"}, QDir::Files); }
  QString LabelFile(const QString& name) const { return QDir(labels_).filePath(name); }

  bool Press(QAbstractButton* button) {
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    button->click();
    return true;
  }

  // The department's button, then the machine captioned `name`, onto its order board.
  bool OpenMachine(int dept, const QString& name) {
    if (!W().machines.BTN_S[dept]->isHidden() && !Press(W().machines.BTN_S[dept])) return false;
    for (QPushButton* b : W().machines.BTN_HO) {
      if (!b || b->isHidden() || b->text() != name) continue;
      const bool pressed = Press(b);
      catcher_.Clear();
      return pressed && !W().board.SP3->isHidden();
    }
    return false;
  }

  // Picks the order `serial` on the open board, weighs `kg` and saves; the roll number saved.
  QString SaveRoll(const QString& serial, const QByteArray& kg) {
    for (int slot = 1; slot <= 5; ++slot) {
      if (GridRow(W().board.SS, slot).trimmed(kColOrdSerl) != serial) continue;
      if (!Press(W().board.BTNORD[slot]) || W().entry.SPINS->isHidden()) return {};
      const QString roll = W().entry.LBLROLL_NO->text();
      if (!scale_.write((kg + "kg\r").toStdString()) ||
          !QTest::qWaitFor([&] { return W().entry.LBLWEIGHT->text() == kg + "kg"; }, 3000))
        return {};
      return Press(W().entry.BTNSAVE) ? roll : QString();
    }
    return {};
  }

  // The shift on screen, then a touch on the roll's row of SS1.
  bool OpenListedRoll(const QString& rollNo) {
    if (!Press(W().board.BTNSNOW)) return false;
    QTableWidget* grid = W().history.SS1;
    for (int r = 0; r < grid->rowCount(); ++r) {
      if (!grid->item(r, 0) || grid->item(r, 0)->text() != rollNo) continue;
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, 0)).center());
      return !W().entry.SPUP->isHidden() && W().entry.LBLROLL_NO->text() == rollNo;
    }
    return false;
  }

 private:
  QTemporaryDir work_;
  QString labels_;
  FixturePlant plant_;
  kt::test::Pty scale_;
  MessageBoxCatcher catcher_{QMessageBox::Yes};
  std::unique_ptr<TerminalFixture> terminal_;
  std::unique_ptr<OtherTerminal> other_;
  bool ready_ = false;
};

}  // namespace

class RollReprintTest : public QObject {
  Q_OBJECT

 private slots:
  // The reprint carries the saved label's nine fields and roll number barcode, writes nothing and
  // leaves the roll open. The sample order's fabric name is listed in the history differently
  // from the board the save read.
  void reprintIsTheSavedLabel_data() {
    QTest::addColumn<int>("dept");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("roll");
    QTest::addColumn<QString>("wsName");
    QTest::newRow("A-03 order 2") << 1 << "A-03" << "2" << "A-03-24030105" << "폴리 양면 40수";
    QTest::newRow("S-01 sample order") << 2 << "S-01" << "1" << "S-01-24030102" << "샘플 싱글(몸판)";
  }

  void reprintIsTheSavedLabel() {
    QFETCH(int, dept);
    QFETCH(QString, machine);
    QFETCH(QString, serial);
    QFETCH(QString, roll);
    QFETCH(QString, wsName);
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();

    QVERIFY(floor.OpenMachine(dept, machine));
    QCOMPARE(floor.SaveRoll(serial, "12.91"), roll);
    QCOMPARE(Boxes(floor.Messages()), QStringList());
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    const QStringList saved = Fields(LabelPrint());
    QCOMPARE(saved[1], roll);
    QCOMPARE(saved[6], wsName);
    QCOMPARE(saved[8], QStringLiteral("13"));
    QCOMPARE(floor.Pdfs(), QStringList{roll + ".pdf"});
    // The first label is taken off the printer, whatever the reprint's file will be called.
    const QString first = QDir(floor.Work()).filePath("first.pdf");
    QVERIFY(QFile::rename(floor.LabelFile(roll + ".pdf"), first));
    LabelPrint() = LabelRecord();
    const QString stored = floor.Other().RollAndOrder(roll);

    QVERIFY(floor.OpenMachine(dept, machine));
    QVERIFY(floor.OpenListedRoll(roll));
    floor.Window().State().IdleMs = 4000;
    kt::test::LogCapture log;
    QVERIFY(floor.Press(w.entry.BTNREPRINT));
    // One line for the operations log, with the stored lot and weight the label carries.
    const QStringList logged = log.Lines(QStringLiteral("kt.roll"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged[0].startsWith("roll reprint ok ") && logged[0].contains(" roll=" + roll + " ") &&
                 logged[0].contains(" net_kg=13 ") && logged[0].contains(" lot=" + saved[4] + " "),
             qPrintable(logged[0]));

    QCOMPARE(Boxes(floor.Messages()), QStringList());
    QCOMPARE(Fields(LabelPrint()), saved);
    QCOMPARE(floor.Pdfs().size(), 1);
    const QString again = floor.LabelFile(floor.Pdfs()[0]);
    QCOMPARE(ScanBarcode(first), roll);
    QCOMPARE(ScanBarcode(again), roll);
    const QString text = PdfText(again);
    QVERIFY2(text.contains(QString(wsName).remove(' ')), qPrintable(text));
    QCOMPARE(text, PdfText(first));
    QCOMPARE(floor.Other().RollAndOrder(roll), stored);
    // The roll stays open for another try or for cancel.
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QVERIFY(w.entry.SPUP->isVisible());
    QCOMPARE(floor.Window().State().EntryOpen, 1);
    QCOMPARE(floor.Window().State().IdleMs, 0);
  }

  // A label output that fails says so as after the save, once per label; the roll is kept as it was.
  void failingOutputShowsThePrinterFailure() {
    Floor floor(QStringLiteral("/proc/kt-no-such-folder"));
    QVERIFY(floor.Ready());
    const QString noPrinter = QGuiApplication::applicationDisplayName() + "|" + NoPrinterMessageText();
    QVERIFY(floor.OpenMachine(1, "A-03"));
    const QString roll = floor.SaveRoll("1", "15.0");
    QCOMPARE(roll, QStringLiteral("A-03-24030105"));
    QCOMPARE(Boxes(floor.Messages()), QStringList{noPrinter});
    const QString stored = floor.Other().RollAndOrder(roll);
    QVERIFY(!stored.isEmpty() && !stored.startsWith("error"));

    floor.Messages().Clear();
    QVERIFY(floor.OpenMachine(1, "A-03"));
    QVERIFY(floor.OpenListedRoll(roll));
    QVERIFY(floor.Press(floor.W().entry.BTNREPRINT));
    QCOMPARE(Boxes(floor.Messages()), QStringList{noPrinter});
    QCOMPARE(floor.Other().RollAndOrder(roll), stored);
    QCOMPARE(VisiblePanels(floor.W()), QStringList{"SP4"});
  }

  // A roll deleted by another terminal since it was listed gets no label.
  void rollGoneSinceListedPrintsNothing() {
    Floor floor;
    QVERIFY(floor.Ready());
    QVERIFY(floor.OpenMachine(1, "A-03"));
    QVERIFY(floor.OpenListedRoll("A-03-24030103"));
    QVERIFY(floor.Other().Run("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030103'"));
    kt::test::LogCapture log;
    QVERIFY(floor.Press(floor.W().entry.BTNREPRINT));
    QCOMPARE(Boxes(floor.Messages()), QStringList{"Reprint|" + kRollGone});
    const QStringList logged = log.Lines(QStringLiteral("kt.roll"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged[0].startsWith("roll reprint failed ") && logged[0].contains(" roll=A-03-24030103 "),
             qPrintable(logged[0]));
    QCOMPARE(floor.Messages().Seen()[0].icon, QMessageBox::Warning);
    QVERIFY(floor.Pdfs().isEmpty());
    QCOMPARE(VisiblePanels(floor.W()), QStringList{"SP4"});
  }
};

QTEST_MAIN(RollReprintTest)
#include "test_reprint_from_history.moc"

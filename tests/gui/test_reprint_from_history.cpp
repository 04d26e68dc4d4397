// A roll's label printed again from the history, driven as an operator does it: save a roll
// (department, machine, order, the scale's weight, BTNSAVE), list the shift, touch the roll's row,
// press BTNREPRINT. Labels are PDFs; the database is read back through a connection of its own.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui/support/LabelScan.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/PlantFloor.h"
#include "orders/gui/OrderGrid.h"
#include "print/gui/LabelWindow.h"
#include "scale/ScaleLink.h"
#include "support/LogCapture.h"
#include "terminal/HistoryColumns.h"

using namespace kt;
using kt::test::ExpectedBox;
using kt::test::OtherTerminal;
using kt::test::VisiblePanels;

namespace {

const QDateTime kDay(QDate(2024, 3, 1), QTime(10, 0));
const ExpectedBox kRollGone{"Reprint",
                            "선택하신 자료가 없습니다. 다시 조회하여 주십시오.     \r\n\r\n"
                            "The roll is no longer stored. Please list the shift again.     ",
                            QMessageBox::Ok, QMessageBox::Warning};
// Labels as PDFs into a folder that cannot be made: the label window names the folder, not a
// printer; after a save it adds that the roll is kept and how its label comes later.
QString LabelFolderFailed(const QString& rollNo) {
  return "라벨 PDF 파일을 저장하지 못했습니다: 저장할 폴더가 없습니다.\r\n\r\n"
         "The label PDF file could not be written: the folder does not exist.\r\n\r\n"
         "/proc/kt-no-such-folder/" +
         rollNo + ".pdf";
}
ExpectedBox LabelFolderFailedAfterSave(const QString& rollNo) {
  return {"Save", LabelFolderFailed(rollNo) +
                      "\r\n\r\n롤은 저장되었습니다. 다시 저장하지 마십시오.\r\n"
                      "라벨 폴더를 고친 후 롤 내역에서 재발행으로 라벨을 인쇄하십시오.\r\n\r\n"
                      "The roll is saved: do not save it again.\r\n"
                      "Once the labels folder takes files again, print its label with 재발행 "
                      "(Reprint) in the roll list."};
}

// The label's texts without blanks: pdftotext guesses blanks from glyph gaps.
QString PdfText(const QString& pdf) {
  return kt::test::RunTool("pdftotext", {pdf, "-"}).remove(QRegularExpression("[\\s\\x{01}]"));
}

// The one text every code on the label (Code 128 and QR) reads as; several lines when they differ.
QString ScanBarcode(const QString& pdf) {
  const QString stem = pdf + "-scan";
  kt::test::RunTool("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, stem});
  QStringList texts =
      kt::test::RunTool("zbarimg", {"-q", "--raw", stem + ".png"}).trimmed().split('\n');
  texts.removeDuplicates();
  return texts.join('\n');
}

// Every column of the roll's rows and of its order, as one text.
QString RollAndOrder(OtherTerminal& other, const QString& rollNo) {
  return other.Text(
      QStringLiteral("SELECT D.*, '/', R.* FROM MK_DAYMAKE D LEFT JOIN MK_ROLL_ORDER R "
                     "ON D.MACH_CODE = R.MACH_CODE AND D.ORD_SERL = R.SERL WHERE D.ROLL_NUM = '%1'")
          .arg(rollNo));
}

// The terminal on the fixture plant with a scale on a pseudo-terminal; labels go to `pdfDir`
// (a folder of the floor when empty).
class Floor : public kt::test::PlantFloor {
 public:
  explicit Floor(const QString& pdfDir = {})
      : PlantFloor({.now = kDay,
                    .ini = QStringLiteral("[terminal]\nlocal_ip=10.1.2.164\n"),
                    .scale = true,
                    .pdfLabels = true,
                    .pdfDir = pdfDir,
                    .labelWaitSeconds = 0.05}) {}
  QString LabelFile(const QString& name) const { return QDir(LabelDir()).filePath(name); }

  // Picks the order `serial` on the open board, weighs `kg` and saves; the roll number saved.
  QString SaveRoll(const QString& serial, const QByteArray& kg) {
    if (!Op().PickOrder(serial) || W().entry.SPINS->isHidden()) return {};
    const QString roll = W().entry.LBLROLL_NO->text();
    if (!Scale().write((kg + "kg\r").toStdString()) ||
        !QTest::qWaitFor([&] { return W().entry.LBLWEIGHT->text() == kg + "kg"; }, 3000))
      return {};
    return Op().Press("BTNSAVE") ? roll : QString();
  }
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
    QTest::newRow("A-03 order 2") << 1 << "A-03"
                                  << "2"
                                  << "A-03-24030105"
                                  << "폴리 양면 40수";
    QTest::newRow("S-01 sample order") << 2 << "S-01"
                                       << "1"
                                       << "S-01-24030102"
                                       << "샘플 싱글(몸판)";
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

    QVERIFY(floor.Op().WalkToBoard(dept, machine));
    QCOMPARE(floor.SaveRoll(serial, "12.91"), roll);
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(floor.Pdfs(), QStringList{roll + ".pdf"});
    const QString lot = floor.Other().Text(
        QStringLiteral("SELECT LOT_NO FROM MK_DAYMAKE WHERE ROLL_NUM = '%1'").arg(roll));
    // The first label is taken off the printer, whatever the reprint's file will be called.
    const QString first = QDir(floor.Dir()).filePath("first.pdf");
    QVERIFY(QFile::rename(floor.LabelFile(roll + ".pdf"), first));
    const QString stored = RollAndOrder(floor.Other(), roll);

    QVERIFY(floor.Op().WalkToBoard(dept, machine));
    QVERIFY(floor.Op().OpenListedRoll(roll));
    floor.Window().State().IdleMs = 4000;
    kt::test::LogCapture log;
    QVERIFY(floor.Op().Press("BTNREPRINT"));
    // One line for the operations log, with the stored lot and weight the label carries.
    const QStringList logged = log.Lines(QStringLiteral("kt.roll"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged[0].startsWith("roll reprint ok ") &&
                 logged[0].contains(" roll=" + roll + " ") && logged[0].contains(" net_kg=13 ") &&
                 logged[0].contains(" lot=" + lot + " "),
             qPrintable(logged[0]));

    QCOMPARE(floor.Pdfs().size(), 1);
    const QString again = floor.LabelFile(floor.Pdfs()[0]);
    QCOMPARE(ScanBarcode(first), roll);
    QCOMPARE(ScanBarcode(again), roll);
    // The same nine texts as the first label: fabric, net weight 13 and all.
    const QString text = PdfText(again);
    QVERIFY2(text.contains(QString(wsName).remove(' ')) && text.contains(roll) &&
                 text.contains(QStringLiteral("13")),
             qPrintable(text));
    QCOMPARE(text, PdfText(first));
    QCOMPARE(RollAndOrder(floor.Other(), roll), stored);
    // The label window closed: the terminal is home at once, as after a save.
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(floor.Window().State().EntryOpen, false);
    QCOMPARE(floor.Window().State().IdleMs, 0);
  }

  // A label output that fails says so as after the save, once per label, naming the labels
  // folder; the roll is kept as it was.
  void failingOutputShowsThePrinterFailure() {
    Floor floor(QStringLiteral("/proc/kt-no-such-folder"));
    QVERIFY(floor.Ready());
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    floor.Boxes().Expect(LabelFolderFailedAfterSave("A-03-24030105"));
    const QString roll = floor.SaveRoll("1", "15.0");
    QCOMPARE(roll, QStringLiteral("A-03-24030105"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    const QString stored = RollAndOrder(floor.Other(), roll);
    QVERIFY(!stored.isEmpty() && !stored.startsWith("error"));

    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(floor.Op().OpenListedRoll(roll));
    floor.Boxes().Expect({QGuiApplication::applicationDisplayName(), LabelFolderFailed(roll)});
    QVERIFY(floor.Op().Press("BTNREPRINT"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(RollAndOrder(floor.Other(), roll), stored);
    QCOMPARE(VisiblePanels(floor.W()), QStringList{"SP1"});  // the label window closed
  }

  // A roll deleted by another terminal since it was listed gets no label.
  void rollGoneSinceListedPrintsNothing() {
    Floor floor;
    QVERIFY(floor.Ready());
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(floor.Op().OpenListedRoll("A-03-24030103"));
    QVERIFY(floor.Other().Run("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030103'"));
    floor.Boxes().Expect(kRollGone);
    kt::test::LogCapture log;
    QVERIFY(floor.Op().Press("BTNREPRINT"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    const QStringList logged = log.Lines(QStringLiteral("kt.roll"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(
        logged[0].startsWith("roll reprint failed ") && logged[0].contains(" roll=A-03-24030103 "),
        qPrintable(logged[0]));
    QVERIFY(floor.Pdfs().isEmpty());
    QCOMPARE(VisiblePanels(floor.W()), QStringList{"SP4"});
  }
};

QTEST_MAIN(RollReprintTest)
#include "test_reprint_from_history.moc"

// FRMPRT prints the label record through its BarcodePrinter and closes itself; with no usable
// printer it says so once and still closes. FrmRptView keeps its viewer over the whole window.

#include "base/ProgramRecords.h"
#include "gui/support/LabelScan.h"
#include "gui/support/MessageBoxGuard.h"
#include "print/gui/BarcodePrinter.h"
#include "print/gui/LabelWindow.h"
#include "print/gui/ReportViewWindow.h"

#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {

// The label's texts without blanks: pdftotext guesses them from glyph gaps, and the Nanum font's
// blank glyph maps back to U+0001.
QString Squeezed(QString s) { return s.remove(QRegularExpression("[\\s\\x{01}]")); }

// Runs pdftotext with "-" as its output so the PDF's text comes back on standard output, then
// squeezes it the same way as the expected values, so a check cannot fail on how the tool guessed
// the spacing.
QString PdfText(const QString& pdf) { return Squeezed(kt::test::RunTool("pdftotext", {pdf, "-"})); }

// Builds a label record whose job date, style, customer, lot, pass company, fabric and division
// are fixed, so each test varies only the roll number, net weight and the `chimSu` value it
// checks.
kt::LabelRecord Record(const QString& roll, const QString& netKg, const QString& chimSu) {
  kt::LabelRecord r;
  r.PrtJobDate = "2024/06/15";
  r.PrtRollNo = roll;
  r.PrtStyleNo = "KS-24S-0871";
  r.PrtCustName = "한국섬유";
  r.PrtLotNo = "L2406-031";
  r.PrtPassCom = "대원염색";
  r.PrtWsName = "면 스판 싱글저지";
  r.PrtGubunName = "무지";
  r.PrtNetKg = netKg;
  r.PrtChimSu = chimSu;
  return r;
}

}  // namespace

// Each private slot is one QtTest case; a slot ending in `_data` feeds rows to the slot of the
// same name without that suffix.
class TestLabelWindow : public QObject {
  Q_OBJECT
 private slots:
  void nineFieldsLandInTheLabel();
  void theWholeLabelShowsInTheWindow();
  void twoLabelsInARowGiveTwoScannablePdfs();
  void operatorCannotCloseItBeforeItsWaitEnds();
  void showsCentredOnTheTerminal();
  void noUsablePrinterSaysSoOnceAndCloses_data();
  void noUsablePrinterSaysSoOnceAndCloses();
  void reportViewerFillsTheWindowAndClosingDestroysIt();
};

// Checks the label twice: the nine fields the printer prepared, then that each of them is in the
// text of the PDF it wrote.
void TestLabelWindow::nineFieldsLandInTheLabel() {
  QTemporaryDir dir;
  kt::LabelRecord record = Record("2406150107", "23.4", "2640");
  record.PrtPassCom.clear();        // an empty pass company keeps its parentheses
  kt::test::MessageBoxGuard boxes;  // no box expected
  // An empty printer name with a folder makes the window write the label as a PDF into that
  // folder, named after the roll number, as checked below.
  kt::LabelWindow window(record, {QString(), dir.path()});
  window.SetWaitSeconds(0.05);
  QCOMPARE(window.objectName(), QString("FRMPRT"));
  // `exec` blocks until the window closes itself once its 0.05 s wait has passed.
  window.exec();
  QCOMPARE(window.LastPrintError(), 0);

  const auto& label = window.Printer()->PreparedLabel();
  QVERIFY(label.has_value());
  const kt::LabelFields& f = label->fields();
  const QStringList got{f.JobDate, f.RollNo,    f.StyleNo, f.CustName, f.LotNo,
                        f.WsName,  f.GubunName, f.NetKg,   f.ChimSu};
  // With the pass company cleared, the lot field is the pass company in parentheses before the lot
  // number: "" and "L2406-031" give "() L2406-031".
  const QStringList want{"2024/06/15", "2406150107",   "KS-24S-0871",
                         "한국섬유",   "() L2406-031", "면 스판 싱글저지",
                         "무지",       "23.4",         "2640"};
  QCOMPARE(got, want);

  const QString pdf = window.Printer()->LastPdfPath();
  QCOMPARE(pdf, QDir(dir.path()).filePath("2406150107.pdf"));
  const QString text = PdfText(pdf);
  // Each expected value is squeezed the same way as the PDF text, so the blanks inside "면 스판 싱글저지"
  // do not matter.
  for (const QString& value : want)
    QVERIFY2(text.contains(Squeezed(value)), qPrintable(value + " missing from " + text));
}

// The operator checks the printed weight and roll number on FRMPRT: the whole label must be on
// screen, as large as the window allows.
void TestLabelWindow::theWholeLabelShowsInTheWindow() {
  QTemporaryDir dir;
  kt::LabelWindow window(Record("환편03-24061507", "23.4", "2640"), {QString(), dir.path()});
  window.SetWaitSeconds(0.3);
  QImage shown;
  // The grab at 150 ms falls inside the 0.3 s wait, while the window is still on screen.
  QTimer::singleShot(150, &window, [&] { shown = window.grab().toImage(); });
  window.exec();
  QVERIFY(!shown.isNull());
  const kt::BarcodePrinter* printer = window.Printer();
  // The preview rectangle is in the printer widget's coordinates; its top-left is mapped into the
  // window's so it can be compared with `window.rect()`.
  const QRect label(printer->mapTo(&window, printer->PreviewRect().topLeft()),
                    printer->PreviewRect().size());
  QVERIFY2(window.rect().contains(label), qPrintable(QStringLiteral("label %1,%2 %3x%4 in %5x%6")
                                                         .arg(label.x())
                                                         .arg(label.y())
                                                         .arg(label.width())
                                                         .arg(label.height())
                                                         .arg(window.width())
                                                         .arg(window.height())));
  // The label is scaled to fit: at least one of its sides reaches the window's side, give or take
  // 2 px.
  QVERIFY(label.width() >= window.width() - 2 || label.height() >= window.height() - 2);
  // The label keeps a 100:60 shape; for example 500x300 gives 500 * 60 / 300 = 100.
  QCOMPARE(qRound(label.width() * 60.0 / label.height()), 100);
  if (!qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS"))
    QVERIFY(shown.save(QStringLiteral(KT_SOURCE_DIR "/docs/label-window.png")));
}

void TestLabelWindow::twoLabelsInARowGiveTwoScannablePdfs() {
  QTemporaryDir dir;
  const QString labels = dir.filePath("labels");  // created on first use
  // `ShowLabel` returns 0 when the label was written; the two calls use one folder that does not
  // exist yet, so the first call must create it.
  QCOMPARE(
      kt::LabelWindow::ShowLabel(Record("2406150101", "23.4", "2640"), {QString(), labels}, 0.05),
      0);
  QCOMPARE(kt::LabelWindow::ShowLabel(Record("2406150102", "20", "0"), {QString(), labels}, 0.05),
           0);

  QCOMPARE(QDir(labels).entryList({"*.pdf"}, QDir::Files),
           (QStringList{"2406150101.pdf", "2406150102.pdf"}));
  // Reading the Code 128 barcode in each PDF must give back that PDF's roll number.
  for (const QString roll : {"2406150101", "2406150102"})
    QCOMPARE(kt::test::ScanCode128(QDir(labels).filePath(roll + ".pdf"), dir.path()), roll);

  const QString second = PdfText(QDir(labels).filePath("2406150102.pdf"));
  // The second label must carry only its own values: its 20 kg weight, and none of the first
  // label's weight, `chimSu` or roll number.
  QVERIFY2(second.contains("20kg"), qPrintable(second));
  QVERIFY(!second.contains("23.4"));
  QVERIFY(!second.contains("2640"));
  QVERIFY(!second.contains("2406150101"));
}

// While the wait runs, `close()` and Escape are both ignored: the window stays visible, `exec`
// still returns Accepted, and the PDF is written.
void TestLabelWindow::operatorCannotCloseItBeforeItsWaitEnds() {
  QTemporaryDir dir;
  kt::LabelWindow window(Record("2406150104", "23.4", "2640"), {QString(), dir.path()});
  window.SetWaitSeconds(0.4);
  bool stillShown = false;
  QTimer::singleShot(50, &window, [&] {
    window.close();
    QTest::keyClick(&window, Qt::Key_Escape);
    stillShown = window.isVisible();
  });
  QCOMPARE(window.exec(), int(QDialog::Accepted));
  QVERIFY(stillShown);
  QVERIFY(QFile::exists(QDir(dir.path()).filePath("2406150104.pdf")));
}

// The terminal need not fill the screen: the label shows where the operator looks, over it.
void TestLabelWindow::showsCentredOnTheTerminal() {
  QTemporaryDir dir;
  QWidget terminal;
  terminal.setGeometry(20, 30, 500, 360);  // off the screen's centre, larger than FRMPRT
  terminal.setStyleSheet(QStringLiteral("background: #1f4e79;"));
  terminal.show();
  QVERIFY(QTest::qWaitForWindowExposed(&terminal));
  QRect shown;
  // `ShowLabel` blocks and the label window is gone once it returns, so a 5 ms timer polls the
  // top-level windows and records FRMPRT's frame while it is visible.
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("FRMPRT") && top->isVisible())
        shown = top->frameGeometry();
  });
  probe.start(5);
  QImage screen;
  // This connection is made second, so on each tick it runs after the one above has set `shown`;
  // it composes the screen picture only once, on the first tick that saw FRMPRT.
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (!screen.isNull() || !shown.isValid()) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() != QLatin1String("FRMPRT") || !top->isVisible()) continue;
      // The screen as the operator sees it: the terminal and the label window where they are.
      screen = QImage(top->screen()->geometry().size(), QImage::Format_RGB32);
      screen.fill(Qt::darkGray);
      QPainter p(&screen);
      p.drawPixmap(terminal.geometry().topLeft(), terminal.grab());
      p.drawPixmap(top->geometry().topLeft(), top->grab());
    }
  });
  // Passing the terminal as the last argument makes the label window centre itself on the terminal
  // rather than on the screen.
  QCOMPARE(kt::LabelWindow::ShowLabel(Record("2406150105", "23.4", "2640"), {QString(), dir.path()},
                                      0.2, &terminal),
           0);
  QVERIFY(shown.isValid());
  if (!qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS"))
    QVERIFY(screen.save(QStringLiteral(KT_SOURCE_DIR "/docs/label-window-placed.png")));
  // The label window's centre may be off the terminal's centre by at most 4 px, summed over x and
  // y.
  const QPoint off = shown.center() - terminal.frameGeometry().center();
  QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("label window %1,%2 %3x%4")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(shown.width())
                                                      .arg(shown.height())));
}

// Each row gives the printer name, the PDF folder, the code `ShowLabel` must return and the one
// message box text it must show.
void TestLabelWindow::noUsablePrinterSaysSoOnceAndCloses_data() {
  QTest::addColumn<QString>("printer");
  QTest::addColumn<QString>("pdfDir");
  QTest::addColumn<int>("code");
  QTest::addColumn<QString>("text");
  const QString noPrinter = "설치된 프린터가 없습니다.\r\n프린터를 설치한 후 시도해주십시오.";
  QTest::newRow("no default printer") << QString() << QString() << 484 << noPrinter;
  QTest::newRow("named printer unknown")
      << QString("kt-no-such-printer") << QString() << 484 << noPrinter;
  // No printer is involved: the box names the labels folder and what is wrong with it.
  QTest::newRow("pdf folder unusable")
      << QString() << QString("/proc/kt-no-such-folder") << 482
      << QString(
             "라벨 PDF 파일을 저장하지 못했습니다: 저장할 폴더가 없습니다.\r\n\r\n"
             "The label PDF file could not be written: the folder does not exist.\r\n\r\n"
             "/proc/kt-no-such-folder/2406150103.pdf");
}

void TestLabelWindow::noUsablePrinterSaysSoOnceAndCloses() {
  QFETCH(QString, printer);
  QFETCH(QString, pdfDir);
  QFETCH(int, code);
  QFETCH(QString, text);
  // The rows with neither a printer name nor a folder rely on the machine having no default
  // printer, so they cannot run where one exists.
  if (printer.isEmpty() && pdfDir.isEmpty() && !QPrinterInfo::defaultPrinter().isNull())
    QSKIP("this machine has a default printer");
  kt::test::MessageBoxGuard boxes;
  // Expects exactly one box: titled with the application's display name, with no icon and only an
  // Ok button.
  boxes.Expect({QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                QMessageBox::NoIcon, QMessageBox::StandardButtons(QMessageBox::Ok)});
  QCOMPARE(kt::LabelWindow::ShowLabel(Record("2406150103", "23.4", "2640"), {printer, pdfDir}, 0.1),
           code);
  QVERIFY(boxes.VerifyAllShown());
  // After the box is answered and the window has closed, no modal widget may be left open.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestLabelWindow::reportViewerFillsTheWindowAndClosingDestroysIt() {
  QPointer<kt::ReportViewWindow> window = new kt::ReportViewWindow;
  QCOMPARE(window->objectName(), QString("FrmRptView"));
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  auto* viewer = window->findChild<QWidget*>("CRViewer1");
  QVERIFY(viewer);
  // The viewer must cover the whole window at every size, down to 1x1.
  for (const QSize size : {QSize(745, 644), QSize(200, 120), QSize(1280, 1000), QSize(1, 1)}) {
    window->resize(size);
    QCoreApplication::processEvents();
    QCOMPARE(viewer->geometry(), window->rect());
  }
  window->close();
  // Closing only queues the window's deletion; delivering the deferred-delete events carries it
  // out, which empties the `QPointer`.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(window.isNull());
}

QTEST_MAIN(TestLabelWindow)
#include "test_label_window.moc"

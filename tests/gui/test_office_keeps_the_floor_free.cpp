// The office's long jobs leave the window's thread to the floor: a print preview of 56,575 rows
// (about 1,500 pages) is laid out while the window answers every call posted to it, with a
// progress line and a cancel button; a preview over the site's most asks first. The round trips
// are measured and written out (median and max); only a bound no load reaches is asserted.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <cstdio>

#include "gui/support/InquiryFixture.h"
#include "gui/support/ProgressRows.h"
#include "gui/support/WindowPings.h"
#include "inquiry/ProgressPrintLayout.h"
#include "inquiry/gui/InquiryWindow.h"
#include "print/gui/BackgroundJob.h"
#include "print/gui/ReportPageView.h"
#include "print/gui/ReportViewWindow.h"

using namespace kt;
using kt::test::InquiryFixture;
using kt::test::WindowPings;

namespace {

// Customers of ten styles, each style one fabric item of four colours, cut to `rows` grid rows.
ProgressReport Rows(int rows) {
  int count = 0;
  while (count * 61 / 40 < rows + 61) ++count;
  ProgressReport report =
      test::ReportOf(test::FourColourRows(count, 0, {"1234567.8", "10", "40", "-1234527.8"}));
  report.sheet.rows.resize(static_cast<size_t>(rows));
  std::erase_if(report.sheet.merges,
                [rows](const NotesMerge& m) { return m.firstRow - 1 + m.rowCount > rows; });
  return report;
}

ReportViewWindow* OpenPreview() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "FrmRptView" && top->isVisible())
      return qobject_cast<ReportViewWindow*>(top);
  return nullptr;
}

// Answers the next save dialog named `name` with `path`.
std::unique_ptr<test::DialogWatch> SaveAs(const QString& name, const QString& path) {
  return test::OnNextDialog(name, [path](QDialog* d) {
    auto* fileName = d->findChild<QLineEdit*>("fileNameEdit");
    fileName->setText(path);
    QTest::keyClick(fileName, Qt::Key_Return);
  });
}

void Report(const char* what, const test::PingSpread& spread) {
  std::printf(
      "round trips while %s: %d calls, median %.1f ms, p90 %.1f ms, max %.1f ms, %d over "
      "100 ms\n",
      what, spread.ran, spread.median, spread.p90, spread.max, spread.over100);
  std::fflush(stdout);
}

QWidget* ShownLine(QWidget* window) {
  QWidget* line = window->findChild<QWidget*>(kJobLineName);
  return line && line->isVisible() ? line : nullptr;
}

}  // namespace

class OfficeKeepsTheFloorFreeTest : public QObject {
  Q_OBJECT

 private slots:
  void aLargePreviewLeavesTheWindowFree() {
    InquiryFixture f;
    QVERIFY(f.ok());
    f.Window().SetShownReport(Rows(56575));
    QCOMPARE(f.Window().ShownReport().sheet.rows.size(), size_t(56575));

    WindowPings pings;
    QVERIFY(f.Op().Press("BTNPRINT"));
    QPointer<ReportViewWindow> preview = OpenPreview();
    QVERIFY(preview);
    // While it is laid out, a line says so, with its cancel button.
    QWidget* line = ShownLine(preview);
    QVERIFY(line);
    QCOMPARE(line->findChild<QLabel*>(kJobTextName)->text(),
             QStringLiteral("미리보기를 만드는 중입니다... (Preparing the preview...)"));
    QVERIFY(line->findChild<QWidget*>(kJobCancelName)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!preview->Busy(), 600000);
    QVERIFY(!ShownLine(preview));
    const int pages = preview->PageCount();
    QVERIFY2(pages > 1400, qPrintable(QString::number(pages)));
    // Leafing through the pages as the office does, the window still answering.
    test::OperatorDriver viewer(*preview);
    QVERIFY(viewer.Press("CRViewer1"));
    for (int k = 0; k < 20; ++k) {
      QVERIFY(viewer.Key(Qt::Key_PageDown));
      QTest::qWait(20);
    }
    QCOMPARE(preview->findChild<ReportPageView*>("CRViewer1")->CurrentPage(), 20);
    const test::PingSpread spread = pings.Finish();
    const QString what =
        QStringLiteral("laying out and leafing through a preview of 56,575 rows (%1 pages)")
            .arg(pages);
    Report(qPrintable(what), spread);
    QCOMPARE(spread.ran, spread.posted);
    // A bound far above any load this machine sees; the preview built on the window's thread
    // held it 10 to 27 s.
    QVERIFY2(spread.max < 5000, qPrintable(QString::number(spread.max)));
  }

  // The workbook of 56,575 rows written, then its PDF begun and cancelled: the window answers
  // throughout, the workbook is confirmed, and the cancelled PDF leaves the file that was there.
  void aWorkbookAndAPdfOfAnySizeLeaveTheWindowFree() {
    InquiryFixture f;
    QVERIFY(f.ok());
    f.Window().SetShownReport(Rows(56575));
    const QString workbook = QDir(f.SaveDir()).filePath("large.xlsx");
    auto save = SaveAs("ExportDialog", workbook);
    f.Boxes().Expect({"Message",
                      "엑셀 파일로 저장했습니다.\r\n\r\nSaved as Excel workbook:\r\n" + workbook,
                      QMessageBox::Ok, QMessageBox::Information});
    {
      WindowPings pings;
      QVERIFY(f.Op().Press("BTNEXCEL"));
      QVERIFY(save->shown);
      QWidget* line = ShownLine(&f.Window());
      QVERIFY(line);
      QVERIFY(line->findChild<QLabel*>(kJobTextName)
                  ->text()
                  .startsWith(QStringLiteral("엑셀 파일을 만드는 중입니다...")));
      QTRY_VERIFY_WITH_TIMEOUT(!ShownLine(&f.Window()), 600000);
      const test::PingSpread spread = pings.Finish();
      Report("writing a workbook of 56,575 rows", spread);
      QCOMPARE(spread.ran, spread.posted);
      QVERIFY2(spread.max < 5000, qPrintable(QString::number(spread.max)));
    }
    QVERIFY(f.Boxes().VerifyAllShown());
    QVERIFY(QFileInfo(workbook).size() > 1000000);

    QVERIFY(f.Op().Press("BTNPRINT"));
    QPointer<ReportViewWindow> preview = OpenPreview();
    QVERIFY(preview);
    QTRY_VERIFY_WITH_TIMEOUT(!preview->Busy(), 600000);
    const QString pdf = QDir(f.SaveDir()).filePath("large.pdf");
    {
      QFile old(pdf);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("yesterday's report");
    }
    save = SaveAs("PdfDialog", pdf);
    f.Boxes().Expect({"PDF로 저장 (Save as PDF)",
                      "large.pdf already exists.\nDo you want to replace it?", QMessageBox::Yes});
    test::OperatorDriver viewer(*preview);
    WindowPings pings;
    QVERIFY(viewer.Press("ReportPdf"));
    QVERIFY(save->shown);
    QWidget* line = ShownLine(preview);
    QVERIFY(line);
    auto* text = line->findChild<QLabel*>(kJobTextName);
    QTRY_VERIFY_WITH_TIMEOUT(
        text->text().contains(QStringLiteral("쪽 (Writing the PDF file... page")), 600000);
    QVERIFY2(text->text().contains(QStringLiteral(" / 1,530쪽")), qPrintable(text->text()));
    // Some pages painted, then cancelled.
    QTRY_VERIFY_WITH_TIMEOUT(!text->text().contains(QStringLiteral("... 1 / ")), 600000);
    QVERIFY(viewer.Press(kJobCancelName));
    QTRY_VERIFY_WITH_TIMEOUT(!ShownLine(preview), 600000);
    const test::PingSpread spread = pings.Finish();
    Report("laying out and writing the PDF of 56,575 rows until cancelled", spread);
    QCOMPARE(spread.ran, spread.posted);
    QVERIFY(f.Boxes().VerifyAllShown());
    QFile kept(pdf);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("yesterday's report"));
  }

  void aPreviewCanBeCancelled() {
    InquiryFixture f;
    QVERIFY(f.ok());
    f.Window().SetShownReport(Rows(56575));
    QVERIFY(f.Op().Press("BTNPRINT"));
    QPointer<ReportViewWindow> preview = OpenPreview();
    QVERIFY(preview);
    test::OperatorDriver viewer(*preview);
    QVERIFY(viewer.Press(kJobCancelName));
    QTRY_VERIFY_WITH_TIMEOUT(!preview->Busy(), 600000);
    QCOMPARE(preview->PageCount(), 0);
    QVERIFY(!ShownLine(preview));
    // Asked again, it is laid out again.
    f.Window().SetShownReport(Rows(400));
    f.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
    QVERIFY(f.Op().Press("BTNPRINT"));
    QTRY_VERIFY_WITH_TIMEOUT(!preview->Busy(), 60000);
    QCOMPARE(preview->PageCount(), ProgressPageCount(f.Window().ShownReport(), 300));
  }

  void aPreviewOverTheSitesMostAsksFirst() {
    InquiryFixture f;
    QVERIFY(f.ok());
    f.Window().SetShownReport(Rows(305));
    f.Window().SetOutputSettings({.previewPagesMax = 8, .printers = std::nullopt});
    const QString question = QStringLiteral(
        "미리보기가 9쪽입니다. 만드는 데 시간이 걸립니다. 만드시겠습니까?\r\n\r\n"
        "The preview has 9 pages and takes a while to prepare. Prepare it?");
    f.Boxes().Expect({"Question", question, QMessageBox::No, QMessageBox::Question});
    QVERIFY(f.Op().Press("BTNPRINT"));
    QVERIFY(f.Boxes().VerifyAllShown());
    QVERIFY(!OpenPreview());
    f.Boxes().Expect({"Question", question, QMessageBox::Yes, QMessageBox::Question});
    QVERIFY(f.Op().Press("BTNPRINT"));
    QVERIFY(f.Boxes().VerifyAllShown());
    QPointer<ReportViewWindow> preview = OpenPreview();
    QVERIFY(preview);
    QTRY_VERIFY_WITH_TIMEOUT(!preview->Busy(), 60000);
    QCOMPARE(preview->PageCount(), 9);
    // At the most, no question.
    preview->close();
    QTRY_VERIFY(preview.isNull());
    f.Window().SetOutputSettings({.previewPagesMax = 9, .printers = std::nullopt});
    f.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
    QVERIFY(f.Op().Press("BTNPRINT"));
    QVERIFY(OpenPreview());
  }
};

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" KT_SOURCE_DIR "/tests/gui/support/plant-screen.json");
  QApplication app(argc, argv);
  OfficeKeepsTheFloorFreeTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_office_keeps_the_floor_free.moc"

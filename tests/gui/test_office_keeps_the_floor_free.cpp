// The office's long jobs leave the window's thread to the floor: a print preview of 56,575 rows
// (about 1,500 pages) is laid out while the window answers every call posted to it, with a
// progress line and a cancel button; a preview over the site's most asks first. The round trips
// are measured and written out (median and max); only a bound no load reaches is asserted.

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <cstdio>

#include "gui/support/InquiryFixture.h"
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
  std::vector<QStringList> result;
  for (int i = 0; static_cast<int>(result.size()) * 61 / 40 < rows + 61; ++i) {
    const int style = i / 4, customer = style / 10;
    result.push_back({QString("C%1").arg(customer),
                      QString("거래처%1").arg(customer),
                      "NIKE",
                      QString("ST-%1").arg(style),
                      "면 싱글",
                      "1",
                      "2024/03/15",
                      QString::number(i % 4 + 1),
                      QString("F-%1").arg(i + 1),
                      "1234567.8",
                      "10",
                      "40",
                      "-1234527.8",
                      "동진염색",
                      i % 4 == 0 ? "검사 철저" : "",
                      "",
                      "",
                      "24",
                      "P1",
                      "1"});
  }
  ProgressReport report;
  report.nowDate = "2024/03/01";
  report.conditions = {{"일  자", "2024/03/01"}};
  report.sheet = BuildProgressSheet(result);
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
    std::printf(
        "round trips during a preview of 56,575 rows (%d pages): %d calls, median %.1f "
        "ms, p90 %.1f ms, max %.1f ms, %d over 100 ms\n",
        pages, spread.ran, spread.median, spread.p90, spread.max, spread.over100);
    std::fflush(stdout);
    QCOMPARE(spread.ran, spread.posted);
    // A bound far above any load this machine sees; the preview built on the window's thread
    // held it 10 to 27 s.
    QVERIFY2(spread.max < 5000, qPrintable(QString::number(spread.max)));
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

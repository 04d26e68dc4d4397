// The progress grid taken away from FJFQ0107: the .xlsx workbook read back with openpyxl, the
// print preview FrmRptView, and the printed pages as PDF (a result of 200 rows included).

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "gui/support/InquiryFixture.h"
#include "gui/support/MessageBoxGuard.h"
#include "inquiry/ProgressPrintLayout.h"
#include "inquiry/ProgressWorkbook.h"
#include "print/gui/ReportViewWindow.h"

using namespace kt;
using kt::test::InquiryFixture;
using kt::test::MessageBoxGuard;
using kt::test::OnNextDialog;

namespace {

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The workbook as openpyxl reads it (Debian's python3 has python3-openpyxl).
QJsonObject ReadWorkbook(const QString& path) {
  const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const QString out =
      Run(python, {QStringLiteral(KT_SOURCE_DIR "/tests/support/read_xlsx.py"), path});
  return QJsonDocument::fromJson(out.toUtf8()).object();
}

int PdfPages(const QString& path) {
  const QRegularExpressionMatch m =
      QRegularExpression("Pages:\\s+(\\d+)").match(Run("pdfinfo", {path}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of the pages without blanks: the PDF places words by position, and a blank inside a
// run of Korean text comes back as U+0001.
QString PdfText(const QString& path) {
  return Run("pdftotext", {"-enc", "UTF-8", "-layout", path, "-"})
      .remove(QRegularExpression("[\\s\\x01]"));
}

void QueryCustomer(InquiryFixture& f, const QString& code, const QString& name,
                   const QString& po = {}) {
  f.W().TxtCust_CODE->setText(code);
  f.W().txtCust_NAME->setText(name);
  f.W().TXTPO_NO->setText(po);
  QTest::mouseClick(f.W().BTNQUERY, Qt::LeftButton);
}

// 200 data rows: five customers of ten styles, each style one fabric item of four colours.
ProgressReport TwoHundredRows() {
  std::vector<QStringList> result;
  for (int i = 0; i < 200; ++i) {
    const int style = i / 4, customer = style / 10;
    result.push_back({QString("C%1").arg(customer),
                      QString("거래처%1").arg(customer),
                      "NIKE",
                      QString("ST-%1").arg(style, 3, 10, QChar('0')),
                      "면 싱글",
                      "1",
                      "2024/03/15",
                      QString::number(i % 4 + 1),
                      QString("F-%1").arg(i + 1, 3, 10, QChar('0')),
                      "100",
                      "10",
                      "40",
                      "60",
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
  return report;
}

}  // namespace

class InquiryOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void exportWritesTheGridAsItStands() {
    InquiryFixture f;
    QVERIFY(f.ok());
    QTemporaryDir dir;
    MessageBoxGuard boxes;  // a box no step declares fails the test
    f.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    QueryCustomer(f, "0001", "한솔섬유");

    const QString path = dir.filePath("통보일지.xlsx");
    QString proposed;
    auto save = OnNextDialog("ExportDialog", [&](QDialog* d) {
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      proposed = name->text();
      name->setText(path);
      QTest::keyClick(name, Qt::Key_Return);
    });
    boxes.Expect({"Message", "엑셀 파일로 저장했습니다.\r\n\r\nSaved as Excel workbook:\r\n" + path,
                  QMessageBox::Ok, QMessageBox::Information});
    QTest::mouseClick(f.W().BTNEXCEL, Qt::LeftButton);
    QVERIFY(save->shown);
    QCOMPARE(proposed, QStringLiteral("거래처일일소요량통보일지_20240301.xlsx"));
    QVERIFY(QFile::exists(path));
    QVERIFY(boxes.VerifyAllShown());

    const QJsonObject book = ReadWorkbook(path);
    const QJsonObject cells = book["cells"].toObject();
    auto v = [&](const char* at) { return cells[at].toObject()["v"].toVariant(); };
    auto cell = [&](const char* at) { return cells[at].toObject(); };
    QCOMPARE(v("A1").toString(), QStringLiteral("거래처 일일 소요량 통보일지"));
    QVERIFY(v("A2").toString().contains("일  자: 2024/03/01"));
    QVERIFY(v("A2").toString().contains("거래처명: 한솔섬유"));
    // The totals above their columns (H..K hold 오더량..잔량), as numbers.
    QCOMPARE(v("H3").toString(), QStringLiteral("오더계"));
    QCOMPARE(v("H4").toDouble(), 3930.0);
    QCOMPARE(v("I4").toDouble(), 200.5);
    QCOMPARE(v("J4").toDouble(), 400.5);
    QCOMPARE(v("K4").toDouble(), 3529.5);
    QCOMPARE(cell("K4")["fmt"].toString(), QStringLiteral("#,##0.0"));
    // The 14 visible columns with their headers.
    const QStringList headers{"거래처", "BUYER",  "STYLE NO", "원단명",   "차수",
                              "납기",   "콤보",   "오더량",   "금일출고", "출고누계",
                              "잔량",   "출고처", "전달사항", "침수"};
    for (int i = 0; i < headers.size(); ++i)
      QCOMPARE(v(QString("%1%2").arg(QChar('A' + i)).arg(6).toLatin1().constData()).toString(),
               headers[i]);
    QVERIFY(!cells.contains("O6"));
    // Rows as in the grid: a data row, then the "계" row of the first fabric item.
    QCOMPARE(v("A7").toString(), QStringLiteral("한솔섬유"));
    QCOMPARE(v("H7").toDouble(), 1000.0);
    QCOMPARE(cell("H7")["fmt"].toString(), QStringLiteral("#,##0.0"));
    QCOMPARE(v("G9").toString(), QStringLiteral("계"));
    QVERIFY(cell("G9")["bold"].toBool());
    QCOMPARE(cell("G9")["fill"].toString(), QStringLiteral("F0F0F0"));
    QCOMPARE(cell("H9")["color"].toString(), QStringLiteral("0000FA"));
    QCOMPARE(v("H9").toDouble(), 1800.0);
    QCOMPARE(cell("F9")["fill"].toString(), QString());  // the grey starts at the label column
    QCOMPARE(cell("A9")["align"].toString(), QStringLiteral("center"));
    QCOMPARE(v("B17").toString(), QStringLiteral("소계"));
    QCOMPARE(cell("B17")["fill"].toString(), QStringLiteral("E6E6E6"));
    QCOMPARE(v("A21").toString(), QStringLiteral("합계"));
    QCOMPARE(cell("A21")["fill"].toString(), QStringLiteral("DCDCDC"));
    QCOMPARE(v("H21").toDouble(), 3930.0);
    QVERIFY(!cells.contains("A22"));
    // Notes merged as in the grid; the title and condition lines span the table.
    const QJsonArray merged = book["merged"].toArray();
    QStringList ranges;
    for (const auto& r : merged) ranges << r.toString();
    QCOMPARE(ranges, (QStringList{"A1:N1", "A2:N2", "M10:M13", "M7:M8"}));
    QCOMPARE(book["freeze"].toString(), QStringLiteral("A7"));
  }

  void negativeTotalIsRedInTheWorkbook() {
    InquiryFixture f;
    QVERIFY(f.ok());
    QTemporaryDir dir;
    QueryCustomer(f, "0002", "태광산업", "P24002");
    const QString path = dir.filePath("minus.xlsx");
    QVERIFY(WriteProgressWorkbook(path, f.Window().ShownReport()).ok());
    const QJsonObject cells = ReadWorkbook(path)["cells"].toObject();
    QCOMPARE(cells["K4"].toObject()["v"].toDouble(), -50.0);
    QCOMPARE(cells["K4"].toObject()["color"].toString(), QStringLiteral("FF0000"));
    QCOMPARE(cells["H4"].toObject()["color"].toString(), QString());
    // A file that cannot be written is reported, and nothing is left half-written.
    const Status refused =
        WriteProgressWorkbook(dir.filePath("no/such/folder/x.xlsx"), f.Window().ShownReport());
    QVERIFY(!refused.ok());
    QVERIFY(refused.error().contains("x.xlsx"));
  }

  void printOpensThePreviewAndPrintsAsPdf() {
    InquiryFixture f;
    QVERIFY(f.ok());
    QTemporaryDir dir;
    QueryCustomer(f, "0001", "한솔섬유");
    QTest::mouseClick(f.W().BTNPRINT, Qt::LeftButton);
    QPointer<ReportViewWindow> preview;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "FrmRptView" && top->isVisible())
        preview = qobject_cast<ReportViewWindow*>(top);
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("거래처 일일 소요량 통보일지"));
    auto* viewer = preview->findChild<QPrintPreviewWidget*>("CRViewer1");
    QVERIFY(viewer);
    QCOMPARE(viewer->geometry(), preview->rect());
    QCOMPARE(preview->PageCount(), 1);

    // The same window is brought up again rather than a second one.
    QTest::mouseClick(f.W().BTNPRINT, Qt::LeftButton);
    int previews = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "FrmRptView" && top->isVisible()) ++previews;
    QCOMPARE(previews, 1);

    const QString pdf = dir.filePath("report.pdf");
    QVERIFY(preview->SavePdf(pdf).ok());
    QCOMPARE(PdfPages(pdf), 1);
    if (!qgetenv("KT_WRITE_SCREENSHOTS").isEmpty()) {
      Run("pdftoppm", {"-png", "-r", "80", "-singlefile", pdf,
                       QStringLiteral(KT_SOURCE_DIR "/docs/inquiry-print")});
      QVERIFY(preview->grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/inquiry-preview.png")));
    }
    const QString text = PdfText(pdf);
    QVERIFY(text.contains("거래처일일소요량통보일지"));
    QVERIFY(text.contains("3,529.5"));
    QVERIFY(text.contains("1/1"));
    preview->close();
  }

  void aResultOf200RowsPrintsEveryRowOnceOnNinePages() {
    const ProgressReport report = TwoHundredRows();
    QCOMPARE(report.sheet.rows.size(), size_t(305));  // with 50 "계", 50 "소계", 5 "합계"
    QTemporaryDir dir;
    const QString pdf = dir.filePath("long.pdf");
    {
      QPdfWriter writer(pdf);
      QVERIFY(PrintProgressReport(writer, report).ok());
    }
    QPdfWriter probe(dir.filePath("probe.pdf"));
    probe.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                    ProgressPageMargins(), QPageLayout::Millimeter));
    const ProgressPrintLayout layout(report, probe.pageLayout().paintRectPixels(probe.resolution()),
                                     probe.resolution());
    QCOMPARE(layout.PageCount(), 9);
    int rows = 0;
    for (int p = 0; p < layout.PageCount(); ++p) {
      QCOMPARE(layout.FirstRowOf(p), rows);
      rows += layout.RowCountOf(p);
    }
    QCOMPARE(rows, 305);

    QCOMPARE(PdfPages(pdf), 9);
    const QString text = PdfText(pdf);
    for (int i = 1; i <= 200; ++i) {
      const QString marker = QString("F-%1").arg(i, 3, 10, QChar('0'));
      QCOMPARE(text.count(marker), 1);
    }
    QVERIFY(text.contains("9/9"));
    QCOMPARE(text.count("오더량"), 9);  // the column headers on every page
  }
};

QTEST_MAIN(InquiryOutputTest)
#include "test_inquiry_output.moc"

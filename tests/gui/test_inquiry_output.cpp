// The progress grid taken away from FJFQ0107: the .xlsx workbook read back with openpyxl (dates
// and whole numbers as the office calculates with them), the save dialogs' folder, the failures
// of a save, the print preview FrmRptView with its PDF, and the printed pages (a result of 200
// rows included).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <cstring>

#include "gui/support/InquiryFixture.h"
#include "gui/support/ProgressGridCells.h"
#include "gui/support/ProgressRows.h"
#include "inquiry/ProgressPrintLayout.h"
#include "inquiry/ProgressWorkbook.h"
#include "inquiry/gui/ProgressGrid.h"
#include "print/SaveFolder.h"
#include "print/gui/BackgroundJob.h"
#include "print/gui/ReportViewWindow.h"

using namespace kt;
using kt::test::InquiryFixture;
using kt::test::OnNextDialog;
using kt::test::ProgressGridCells;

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

// The customer (and the style) typed in by the operator, then 조회.
bool QueryCustomer(InquiryFixture& f, const QString& name, const QString& style = {}) {
  test::OperatorDriver& op = f.Op();
  if (!op.TypeInto("txtCust_NAME", name) || !op.Key(Qt::Key_Return)) return false;
  if (!style.isEmpty() && (!op.TypeInto("TXTSTYLE_NO", style) || !op.Key(Qt::Key_Return)))
    return false;
  return op.Press("BTNQUERY");
}

// Answers the next save dialog named `name` with `path`, noting the folder it started in and the
// name it proposed.
struct SaveAnswer {
  QString startFolder;
  QString proposed;
};
std::unique_ptr<test::DialogWatch> AnswerSave(const QString& name, const QString& path,
                                              SaveAnswer& seen,
                                              std::function<void()> beforeEnter = {}) {
  return OnNextDialog(name, [&seen, path, beforeEnter](QDialog* d) {
    auto* dialog = qobject_cast<QFileDialog*>(d);
    seen.startFolder = dialog->directory().absolutePath();
    auto* fileName = d->findChild<QLineEdit*>("fileNameEdit");
    seen.proposed = fileName->text();
    fileName->setText(path);
    if (beforeEnter) beforeEnter();
    QTest::keyClick(fileName, Qt::Key_Return);
  });
}

// The system's words for writing into a folder as if it were a file.
QString IsADirectory() { return QString::fromLocal8Bit(std::strerror(EISDIR)); }

// Every job of the office (a workbook, a preview, a PDF) has ended: no progress line shows. They
// run away from the window's thread, so a test waits for them as an operator would.
bool OfficeIdle() {
  for (QWidget* top : QApplication::topLevelWidgets())
    for (QWidget* line : top->findChildren<QWidget*>(kJobLineName))
      if (line->isVisible()) return false;
  return true;
}
#define WAIT_FOR_OFFICE() QTRY_VERIFY_WITH_TIMEOUT(OfficeIdle(), 120000)

// The print preview on screen, if any.
ReportViewWindow* OpenPreview() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "FrmRptView" && top->isVisible())
      return qobject_cast<ReportViewWindow*>(top);
  return nullptr;
}

// 200 data rows: five customers of ten styles, each style one fabric item of four colours.
ProgressReport TwoHundredRows() {
  return test::ReportOf(test::FourColourRows(200, 3, {"100", "10", "40", "60"}));
}

}  // namespace

class InquiryOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void exportWritesTheGridAsItStands() {
    InquiryFixture f;
    QVERIFY(f.ok());
    QVERIFY(QueryCustomer(f, "한솔섬유"));

    const QString path = QDir(f.SaveDir()).filePath("통보일지.xlsx");
    SaveAnswer seen;
    auto save = AnswerSave("ExportDialog", path, seen);
    f.Boxes().Expect({"Message",
                      "엑셀 파일로 저장했습니다.\r\n\r\nSaved as Excel workbook:\r\n" + path,
                      QMessageBox::Ok, QMessageBox::Information});
    QVERIFY(f.Op().Press("BTNEXCEL"));
    WAIT_FOR_OFFICE();
    QVERIFY(save->shown);
    QCOMPARE(seen.startFolder, QDir(f.SaveDir()).absolutePath());
    QCOMPARE(seen.proposed, QStringLiteral("거래처일일소요량통보일지_20240301.xlsx"));
    QVERIFY(QFile::exists(path));
    QVERIFY(f.Boxes().VerifyAllShown());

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
    // The office calculates with the step (E), the delivery date (F) and the needle count (N):
    // numbers and a date in the grid's own form, on data rows and on the rows that copy them.
    for (const char* at : {"E7", "N7", "E9"}) {
      QCOMPARE(cell(at)["t"].toString(), QStringLiteral("n"));
      QCOMPARE(cell(at)["fmt"].toString(), QStringLiteral("0"));
    }
    QCOMPARE(v("E7").toDouble(), 1.0);
    QCOMPARE(v("N7").toDouble(), 24.0);
    for (const char* at : {"F7", "F9"}) {
      QCOMPARE(cell(at)["t"].toString(), QStringLiteral("d"));
      QCOMPARE(cell(at)["fmt"].toString(), QStringLiteral("yyyy/mm/dd"));
      QCOMPARE(v(at).toString(), QStringLiteral("2024-03-15"));
    }
    QCOMPARE(cell("C7")["t"].toString(), QStringLiteral("s"));  // a style number stays text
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
    QVERIFY(QueryCustomer(f, "태광산업", "ST-200"));
    const QString path = QDir(f.SaveDir()).filePath("minus.xlsx");
    QVERIFY(WriteProgressWorkbook(path, f.Window().ShownReport()).ok());
    const QJsonObject cells = ReadWorkbook(path)["cells"].toObject();
    QCOMPARE(cells["K4"].toObject()["v"].toDouble(), -50.0);
    QCOMPARE(cells["K4"].toObject()["color"].toString(), QStringLiteral("FF0000"));
    QCOMPARE(cells["H4"].toObject()["color"].toString(), QString());
  }

  // A save that fails says why in both languages, leaves the file that was there as it was and
  // nothing beside it.
  void aFailedSaveSaysWhyAndKeepsThePreviousFile() {
    InquiryFixture f;
    QVERIFY(f.ok());
    QVERIFY(QueryCustomer(f, "한솔섬유"));
    const QString path = QDir(f.SaveDir()).filePath("통보일지.xlsx");
    {
      QFile previous(path);
      QVERIFY(previous.open(QIODevice::WriteOnly));
      previous.write("yesterday's workbook");
    }
    // The part file's place is taken: the new workbook cannot be written there.
    QVERIFY(QDir(f.SaveDir()).mkdir("통보일지.xlsx.part"));
    SaveAnswer seen;
    auto save = AnswerSave("ExportDialog", path, seen);
    f.Boxes().Expect({"엑셀로 저장 (Save as Excel)",
                      "통보일지.xlsx already exists.\nDo you want to replace it?",
                      QMessageBox::Yes});
    f.Boxes().Expect(
        {"자료 관리",
         "엑셀 파일을 저장하지 못했습니다: 파일을 쓸 수 없습니다. (" + IsADirectory() +
             ")\r\n이전 파일은 그대로 있습니다.\r\n\r\n"
             "The Excel workbook could not be written: the file could not be written (" +
             IsADirectory() + ").\r\nThe previous file is untouched.\r\n\r\n" + path,
         QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(f.Op().Press("BTNEXCEL"));
    WAIT_FOR_OFFICE();
    QVERIFY(f.Boxes().VerifyAllShown());
    QFile previous(path);
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), QByteArray("yesterday's workbook"));

    // The folder chosen in the dialog is gone by the time the workbook is written.
    const QString gone = QDir(f.SaveDir()).filePath("gone");
    QVERIFY(QDir().mkpath(gone));
    const QString lost = QDir(gone).filePath("x.xlsx");
    save = AnswerSave("ExportDialog", lost, seen, [gone] { QDir(gone).removeRecursively(); });
    f.Boxes().Expect(
        {"자료 관리",
         "엑셀 파일을 저장하지 못했습니다: 저장할 폴더가 없습니다.\r\n\r\n"
         "The Excel workbook could not be written: the folder does not exist.\r\n\r\n" +
             lost,
         QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(f.Op().Press("BTNEXCEL"));
    WAIT_FOR_OFFICE();
    QVERIFY(save->shown);
    QVERIFY(f.Boxes().VerifyAllShown());
  }

  // The save dialogs start in the site's folder, made when missing, and then in the folder last
  // saved into, the PDF's as the workbook's; both saves are confirmed the same way.
  void saveDialogsStartInTheSiteFolderThenTheLastOne() {
    InquiryFixture f;
    QVERIFY(f.ok());
    const QString site = QDir(f.SaveDir()).filePath("exports/2024");
    f.Window().SetSaveFolder(std::make_shared<SaveFolder>(site));
    QVERIFY(QueryCustomer(f, "한솔섬유"));

    const QString elsewhere = QDir(f.SaveDir()).filePath("office");
    QVERIFY(QDir().mkpath(elsewhere));
    const QString workbook = QDir(elsewhere).filePath("a.xlsx");
    SaveAnswer seen;
    auto save = AnswerSave("ExportDialog", workbook, seen);
    f.Boxes().Expect({"Message",
                      "엑셀 파일로 저장했습니다.\r\n\r\nSaved as Excel workbook:\r\n" + workbook,
                      QMessageBox::Ok, QMessageBox::Information});
    QVERIFY(f.Op().Press("BTNEXCEL"));
    WAIT_FOR_OFFICE();
    QCOMPARE(seen.startFolder, site);
    QVERIFY(QFileInfo(site).isDir());

    QVERIFY(f.Op().Press("BTNPRINT"));
    ReportViewWindow* preview = OpenPreview();
    QVERIFY(preview);
    WAIT_FOR_OFFICE();
    test::OperatorDriver viewer(*preview);
    const QString pdf = QDir(elsewhere).filePath("a.pdf");
    save = AnswerSave("PdfDialog", pdf, seen);
    f.Boxes().Expect({"Message", "PDF 파일로 저장했습니다.\r\n\r\nSaved as PDF file:\r\n" + pdf,
                      QMessageBox::Ok, QMessageBox::Information});
    QVERIFY(viewer.Press("ReportPdf"));
    WAIT_FOR_OFFICE();
    QVERIFY(save->shown);
    QCOMPARE(seen.startFolder, elsewhere);
    QCOMPARE(seen.proposed, QStringLiteral("거래처일일소요량통보일지_20240301.pdf"));
    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(PdfPages(pdf), 1);
    QVERIFY(viewer.Press("ReportClose"));
  }

  void printOpensThePreviewAndPrintsAsPdf() {
    InquiryFixture f;
    QVERIFY(f.ok());
    QTemporaryDir dir;
    QVERIFY(QueryCustomer(f, "한솔섬유"));
    QVERIFY(f.Op().Press("BTNPRINT"));
    QPointer<ReportViewWindow> preview = OpenPreview();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("거래처 일일 소요량 통보일지"));
    auto* viewer = preview->findChild<QWidget*>("CRViewer1");
    QVERIFY(viewer);
    QCOMPARE(viewer->geometry(), preview->rect());
    WAIT_FOR_OFFICE();
    QCOMPARE(preview->PageCount(), 1);

    // The same window is brought up again rather than a second one.
    f.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
    QVERIFY(f.Op().Press("BTNPRINT"));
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

    // Closed by its own button, like the others on its bar; a second preview by Esc.
    test::OperatorDriver op(*preview);
    auto* close = qobject_cast<QToolButton*>(op.Control("ReportClose"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("닫기 (Close)"));
    QCOMPARE(close->font(), op.Control("ReportPrint")->font());
    QCOMPARE(close->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QVERIFY(op.Press("ReportClose"));
    QTRY_VERIFY(preview.isNull());
    QVERIFY(f.Op().Press("BTNPRINT"));
    preview = OpenPreview();
    QVERIFY(preview);
    test::OperatorDriver again(*preview);
    QVERIFY(again.Key(Qt::Key_Escape));
    QTRY_VERIFY(preview.isNull());
  }

  // After the inquiry's 닫기 its preview was left on screen, and the next inquiry's print made a
  // second one.
  void thePreviewClosesWithTheInquiry() {
    auto visiblePreviews = [] {
      int n = 0;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "FrmRptView" && top->isVisible()) ++n;
      return n;
    };
    QPointer<ReportViewWindow> first;
    {
      InquiryFixture f;
      QVERIFY(f.ok());
      QVERIFY(QueryCustomer(f, "한솔섬유"));
      QVERIFY(f.Op().Press("BTNPRINT"));
      first = OpenPreview();
      QVERIFY(first);
      f.Window().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
      QVERIFY(f.Op().Press("BTNEXIT"));
      QCOMPARE(visiblePreviews(), 0);
      QTRY_VERIFY(first.isNull());
    }
    InquiryFixture again;
    QVERIFY(again.ok());
    QVERIFY(QueryCustomer(again, "한솔섬유"));
    QVERIFY(again.Op().Press("BTNPRINT"));
    QCOMPARE(visiblePreviews(), 1);
  }

  // A note of 40,003 characters was left out of its cell, and the save still confirmed: the cell
  // holds its first 32,767 and the confirmation says how many were cut.
  void aNoteLongerThanACellHoldsIsCutAndSaidSo() {
    InquiryFixture f(QStringLiteral(
        "UPDATE MK_WORKSHEET SET REMARK = '시작' || replace(hex(zeroblob(20000)), '0', '가') || "
        "'끝' WHERE PO_NO = 'P24001';"));
    QVERIFY(f.ok());
    QVERIFY(QueryCustomer(f, "한솔섬유"));
    const QString path = QDir(f.SaveDir()).filePath("긴글.xlsx");
    SaveAnswer seen;
    auto save = AnswerSave("ExportDialog", path, seen);
    f.Boxes().Expect({"Message",
                      "엑셀 파일로 저장했습니다.\r\n\r\nSaved as Excel workbook:\r\n" + path +
                          "\r\n\r\n한 칸에 32,767자까지만 들어가므로 전달사항 등 긴 글 2개는 앞의 "
                          "32,767자만 저장했습니다.\r\n2 note(s) or other texts longer than "
                          "32,767 characters were cut to their first 32,767.",
                      QMessageBox::Ok, QMessageBox::Information});
    QVERIFY(f.Op().Press("BTNEXCEL"));
    WAIT_FOR_OFFICE();
    QVERIFY(f.Boxes().VerifyAllShown());
    const QJsonObject cells = ReadWorkbook(path)["cells"].toObject();
    const QString expected = "시작" + QString(32765, QChar(u'가'));
    for (const char* at : {"M7", "M10"})  // the notes of P24001's two fabric items
      QCOMPARE(cells[at].toObject()["v"].toString(), expected);
    QCOMPARE(cells["M15"].toObject()["v"].toString(), QString());  // P24004 has none
  }

  // The grid shows a delivery date as the database gives it; the workbook showed 2027-01-15 as
  // 2027/01/15.
  void aDashDateKeepsItsFormInTheWorkbook() {
    InquiryFixture f(QStringLiteral(
        "UPDATE MK_WORKSHEET SET DELI_DATE = '2027-01-15' WHERE PO_NO = 'P24001' AND WS_SERL = 1;"));
    QVERIFY(f.ok());
    QVERIFY(QueryCustomer(f, "한솔섬유"));
    QCOMPARE(ProgressGridCells(f.W().SS).item(0, kPgDelivery - 1)->text(),
             QStringLiteral("2027-01-15"));
    const QString path = QDir(f.SaveDir()).filePath("dates.xlsx");
    QVERIFY(WriteProgressWorkbook(path, f.Window().ShownReport()).ok());
    const QJsonObject cells = ReadWorkbook(path)["cells"].toObject();
    const struct {
      const char* at;
      const char* format;
      const char* date;
    } dates[] = {{"F7", "yyyy-mm-dd", "2027-01-15"}, {"F10", "yyyy/mm/dd", "2024-03-25"}};
    for (const auto& d : dates) {
      QCOMPARE(cells[d.at].toObject()["t"].toString(), QStringLiteral("d"));
      QCOMPARE(cells[d.at].toObject()["fmt"].toString(), QString(d.format));
      QCOMPARE(cells[d.at].toObject()["v"].toString(), QString(d.date));
    }
  }

  // 1899/12/31 was written as serial 0 (shown 1900/01/00) and 0001/01/01 as -693,593 (#####):
  // a date the spreadsheet counts wrong or not at all stays text as the grid shows it.
  void datesBeforeTheSpreadsheetsFirstDayStayText() {
    const struct {
      const char* grid;
      const char* type;  // openpyxl's: "s" text, "d" date
      const char* value;
    } cases[] = {{"1899/12/31", "s", "1899/12/31"},
                 {"0001/01/01", "s", "0001/01/01"},
                 {"1900-02-28", "s", "1900-02-28"},
                 {"1900/03/01", "d", "1900-03-01"},
                 {"2027-01-15", "d", "2027-01-15"}};
    std::vector<QStringList> result;
    for (const auto& c : cases)
      result.push_back({"C1",      "거래처", "NIKE", QString("ST-%1").arg(result.size()),
                        "면 싱글", "1",      c.grid, "1",
                        "화이트",  "10",     "0",    "0",
                        "10",      "",       "",     "",
                        "",        "24",     "P1",   "1"});
    ProgressReport report;
    report.nowDate = "2024/03/01";
    report.sheet = BuildProgressSheet(result);
    QTemporaryDir dir;
    const QString path = dir.filePath("old-dates.xlsx");
    QVERIFY(WriteProgressWorkbook(path, report).ok());
    const QJsonObject cells = ReadWorkbook(path)["cells"].toObject();
    // Each data row is followed by its "계", "소계" and "합계" rows (one style per customer row).
    int row = kWorkbookFirstDataRow + 1;
    for (const auto& c : cases) {
      const QJsonObject cell = cells[QString("F%1").arg(row)].toObject();
      QCOMPARE(cell["t"].toString(), QString(c.type));
      QCOMPARE(cell["v"].toString(), QString(c.value));
      row += 3;
    }
  }

  // Amounts of a million kilograms and more printed as "1,234,56…" and the 합계 as
  // "21,000,0…": every figure of the page shows whole.
  void millionKilogramFiguresPrintWhole() {
    auto row = [](const char* style, const char* ordered, const char* today, const char* shipped,
                  const char* remaining) {
      return QStringList{"C1",  "대형거래처", "NIKE",    style,      "면스판 싱글 30수 대폭 원단",
                         "12",  "2027-01-15", "1",       "화이트",   ordered,
                         today, shipped,      remaining, "동진염색", "검사 철저",
                         "",    "",           "1,024",   "P1",       "1"};
    };
    ProgressReport report;
    report.nowDate = "2027/01/15";
    report.conditions = {{"일  자", "2027/01/15"}};
    report.sheet =
        BuildProgressSheet({row("ST-1", "1234567.8", "1000000", "9876543.2", "-8641975.4"),
                            row("ST-2", "19765432.2", "0", "123456789.5", "-103691357.3")});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("big.pdf");
    {
      QPdfWriter writer(pdf);
      QVERIFY(PrintProgressReport(writer, report).ok());
    }
    if (!qgetenv("KT_KEEP_PRINT").isEmpty())
      QFile::copy(pdf, qEnvironmentVariable("KT_KEEP_PRINT"));
    const QString text = PdfText(pdf);
    for (const char* figure :
         {"1,234,567.8", "19,765,432.2", "21,000,000.0", "1,000,000.0", "133,333,332.7",
          "-8,641,975.4", "-103,691,357.3", "-112,333,332.7", "2027-01-15", "1,024"})
      QVERIFY2(text.contains(figure), figure);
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

// The plant's screen, 1024 x 768: the preview opens at the size it has there.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" KT_SOURCE_DIR "/tests/gui/support/plant-screen.json");
  QApplication app(argc, argv);
  InquiryOutputTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_inquiry_output.moc"

#include "inquiry/ProgressWorkbook.h"

#include <xlsxwriter.h>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "print/JobProgress.h"
#include "print/SavedFile.h"

namespace kt {

namespace {

constexpr const char* kAmountFormat = "#,##0.0";
constexpr const char* kWholeFormat = "0";
constexpr const char* kFont = "맑은 고딕";
constexpr uint32_t kBlue = 0x0000FA;
constexpr uint32_t kRed = 0xFF0000;

uint32_t Grey(int level) { return static_cast<uint32_t>(level) * 0x010101u; }

std::string Utf8(const QString& s) { return s.toStdString(); }

// One format per look; libxlsxwriter keeps them for the workbook's lifetime.
class Formats {
 public:
  explicit Formats(lxw_workbook* wb) : wb_(wb) {}

  struct Look {
    int grey = 0;  // background grey level, 0 = none
    bool blue = false, bold = false, amount = false, centred = false, top = false;
    const char* dateFormat = nullptr;  // one of kDateForms' number formats
    bool whole = false;
    auto key() const { return std::tie(grey, blue, bold, amount, centred, top, dateFormat, whole); }
    bool operator<(const Look& o) const { return key() < o.key(); }
  };

  lxw_format* Cell(const Look& look) {
    auto it = cells_.find(look);
    if (it != cells_.end()) return it->second;
    lxw_format* f = Base();
    format_set_border(f, LXW_BORDER_THIN);
    format_set_align(f, look.top ? LXW_ALIGN_VERTICAL_TOP : LXW_ALIGN_VERTICAL_CENTER);
    if (look.top) format_set_text_wrap(f);
    if (look.grey) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, Grey(look.grey));
    }
    if (look.blue) format_set_font_color(f, kBlue);
    if (look.bold) format_set_bold(f);
    if (look.amount) {
      format_set_num_format(f, kAmountFormat);
      format_set_align(f, LXW_ALIGN_RIGHT);
    } else if (look.centred) {
      format_set_align(f, LXW_ALIGN_CENTER);
    }
    if (look.dateFormat) format_set_num_format(f, look.dateFormat);
    if (look.whole) format_set_num_format(f, kWholeFormat);
    cells_[look] = f;
    return f;
  }

  lxw_format* Base() {
    lxw_format* f = workbook_add_format(wb_);
    format_set_font_name(f, kFont);
    format_set_font_size(f, 10);
    return f;
  }

 private:
  lxw_workbook* wb_;
  std::map<Look, lxw_format*> cells_;
};

void WriteHeading(lxw_worksheet* ws, Formats& formats, const ProgressReport& report, int lastCol,
                  const std::vector<int>& columns) {
  lxw_format* title = formats.Base();
  format_set_bold(title);
  format_set_font_size(title, 16);
  format_set_align(title, LXW_ALIGN_CENTER);
  worksheet_set_row(ws, kWorkbookTitleRow, 27, nullptr);
  worksheet_merge_range(ws, kWorkbookTitleRow, 0, kWorkbookTitleRow, lastCol,
                        Utf8(report.title).c_str(), title);

  lxw_format* condition = formats.Base();
  worksheet_merge_range(ws, kWorkbookConditionRow, 0, kWorkbookConditionRow, lastCol,
                        Utf8(ConditionLine(report)).c_str(), condition);

  lxw_format* caption = formats.Base();
  format_set_bold(caption);
  format_set_align(caption, LXW_ALIGN_CENTER);
  format_set_border(caption, LXW_BORDER_THIN);
  format_set_pattern(caption, LXW_PATTERN_SOLID);
  format_set_bg_color(caption, 0xE0E0E0);
  lxw_format* total = formats.Base();
  format_set_num_format(total, kAmountFormat);
  format_set_bold(total);
  format_set_border(total, LXW_BORDER_THIN);
  lxw_format* negative = formats.Base();
  format_set_num_format(negative, kAmountFormat);
  format_set_bold(negative);
  format_set_border(negative, LXW_BORDER_THIN);
  format_set_font_color(negative, kRed);

  // Each total stands above the grid column it sums.
  const auto totals = ProgressTotals(report.sheet);
  for (int a = 0; a < 4; ++a) {
    const auto at = std::find(columns.begin(), columns.end(), kPgOrdered + a);
    const lxw_col_t col = static_cast<lxw_col_t>(at - columns.begin());
    worksheet_write_string(ws, kWorkbookTotalCaptionRow, col, Utf8(totals[a].first).c_str(),
                           caption);
    worksheet_write_number(ws, kWorkbookTotalRow, col, totals[a].second,
                           totals[a].second < 0 ? negative : total);
  }
}

// The forms a delivery date comes in, each written as a date with its own form as the cell's
// number format, so the workbook shows it as the grid does.
struct DateForm {
  const char* text;          // QDate's form of the grid's text
  const char* numberFormat;  // the workbook's form of the same
};
constexpr DateForm kDateForms[] = {{"yyyy/MM/dd", "yyyy/mm/dd"}, {"yyyy-MM-dd", "yyyy-mm-dd"}};
// The spreadsheet counts 1900 as a leap year, so its serials are true dates only from 1900-03-01;
// an earlier date would show as 1900/01/00 or as #####. Such a date stays text, as the grid shows
// it.
const QDate kFirstSheetDate(1900, 3, 1);

// A cell the office calculates with: the delivery date as a date, the step and the needle count
// as whole numbers. Text that is not cleanly one of them stays text, as the grid shows it.
struct TypedCell {
  std::optional<QDate> date;
  const char* dateFormat = nullptr;
  std::optional<double> whole;
};

TypedCell TypedValue(int column, const QString& text) {
  TypedCell typed;
  const QString t = text.trimmed();
  if (column == kPgDelivery) {
    for (const DateForm& form : kDateForms) {
      const QDate d = QDate::fromString(t, QLatin1String(form.text));
      if (d.isValid() && d >= kFirstSheetDate) {
        typed.date = d;
        typed.dateFormat = form.numberFormat;
        break;
      }
    }
  } else if (column == kPgStep || column == kPgNeedles) {
    // No leading zeros: "01" would come back as 1, which is not what the grid shows.
    static const QRegularExpression whole(QStringLiteral("^-?(0|[1-9][0-9]{0,14})$"));
    if (whole.match(t).hasMatch()) typed.whole = t.toDouble();
  }
  return typed;
}

lxw_datetime ExcelDate(const QDate& d) { return {d.year(), d.month(), d.day(), 0, 0, 0.0}; }

// The text as a cell can hold it: a cell holds at most kWorkbookCellChars characters, and a
// longer text would be left out of the cell altogether. `cut` counts the texts shortened.
std::string CellText(const QString& text, int& cut) {
  if (text.size() <= kWorkbookCellChars) return Utf8(text);
  qsizetype units = 0;
  for (int chars = 0; chars < kWorkbookCellChars && units < text.size(); ++chars)
    units += text[units].isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
  if (units >= text.size()) return Utf8(text);
  ++cut;
  return Utf8(text.left(units));
}

}  // namespace

QString TextsCutRemark(int textsCut) {
  if (textsCut <= 0) return {};
  return QStringLiteral(
             "한 칸에 32,767자까지만 들어가므로 전달사항 등 긴 글 %1개는 앞의 32,767자만 "
             "저장했습니다.\r\n%1 note(s) or other texts longer than 32,767 characters were cut "
             "to their first 32,767.")
      .arg(textsCut);
}

QString ProposedWorkbookName(const QString& nowDate) {
  QString digits = nowDate;
  digits.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
  return QStringLiteral("거래처일일소요량통보일지_%1.xlsx").arg(digits);
}

Result<WorkbookWritten> WriteProgressWorkbook(const QString& path, const ProgressReport& report,
                                              JobProgress* progress) {
  // The workbook is made in a folder of its own and then saved over the target in one step, so
  // a failed export never leaves a half-written file where the last good one was.
  const SavedFileKind kind = ExcelFileKind();
  QTemporaryDir scratch;
  const QString made = scratch.filePath(QStringLiteral("workbook.xlsx"));
  auto cannotMake = [&](const QString& why) {
    return Result<WorkbookWritten>::Failure(
        SaveFailureText(kind, path, SaveFailureCause::Other, why, QFileInfo::exists(path)));
  };
  WorkbookWritten written;
  if (!scratch.isValid()) return cannotMake(scratch.errorString());
  lxw_workbook* wb = workbook_new(QFile::encodeName(made).constData());
  if (!wb) return cannotMake(QString());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "통보일지");
  Formats formats(wb);

  const std::vector<int> columns = VisibleProgressColumns();
  const int lastCol = static_cast<int>(columns.size()) - 1;
  for (int i = 0; i <= lastCol; ++i)
    worksheet_set_column(ws, i, i, ProgressColumnUnits(columns[i]) * 1.15, nullptr);
  worksheet_set_landscape(ws);
  worksheet_set_paper(ws, 9);  // A4
  worksheet_fit_to_pages(ws, 1, 0);
  worksheet_repeat_rows(ws, kWorkbookHeaderRow, kWorkbookHeaderRow);

  WriteHeading(ws, formats, report, lastCol, columns);

  lxw_format* header = formats.Cell({.grey = 200, .bold = true, .centred = true});
  for (int i = 0; i <= lastCol; ++i)
    worksheet_write_string(ws, kWorkbookHeaderRow, i, Utf8(ProgressHeader(columns[i])).c_str(),
                           header);
  worksheet_freeze_panes(ws, kWorkbookFirstDataRow, 0);

  const ProgressSheet& sheet = report.sheet;
  std::vector<char> merged(sheet.rows.size(), 0);
  for (const NotesMerge& m : sheet.merges)
    std::fill_n(merged.begin() + m.firstRow - 1, m.rowCount, 1);
  const int rowCount = static_cast<int>(sheet.rows.size());
  for (size_t r = 0; r < sheet.rows.size(); ++r) {
    if (progress && r % 512 == 0) {
      progress->Note(static_cast<int>(r), rowCount);
      if (progress->Stopped()) {
        workbook_close(wb);  // into the scratch folder, which goes with it
        written.stopped = true;
        return written;
      }
    }
    const ProgressRow& row = sheet.rows[r];
    const lxw_row_t xr = static_cast<lxw_row_t>(kWorkbookFirstDataRow + r);
    const int labelCol = SubtotalLabelColumn(row.kind);
    for (int i = 0; i <= lastCol; ++i) {
      const int c = columns[i];
      Formats::Look look;
      if (labelCol) {
        look.grey = c >= labelCol ? SubtotalGrey(row.kind) : 0;
        look.blue = c >= labelCol;
        look.bold = c == labelCol;
        look.centred = c <= labelCol;
      }
      if (c == kPgNotes) look.top = true;
      const bool number = IsAmountColumn(c) && row.amountsValid;
      look.amount = number;
      const TypedCell typed = TypedValue(c, row.cells[c - 1]);
      // A merged note is written once, over its rows, below.
      const bool mergedNote = c == kPgNotes && merged[r];
      look.dateFormat = typed.dateFormat;
      look.whole = typed.whole.has_value();
      lxw_format* f = formats.Cell(look);
      if (number) {
        worksheet_write_number(ws, xr, i, row.amounts[c - kPgOrdered], f);
      } else if (typed.date) {
        lxw_datetime when = ExcelDate(*typed.date);
        worksheet_write_datetime(ws, xr, i, &when, f);
      } else if (typed.whole) {
        worksheet_write_number(ws, xr, i, *typed.whole, f);
      } else if (row.cells[c - 1].isEmpty() || mergedNote) {
        worksheet_write_blank(ws, xr, i, f);
      } else {
        worksheet_write_string(ws, xr, i, CellText(row.cells[c - 1], written.textsCut).c_str(), f);
      }
    }
  }
  const auto notesAt = std::find(columns.begin(), columns.end(), kPgNotes);
  const lxw_col_t notesCol = static_cast<lxw_col_t>(notesAt - columns.begin());
  lxw_format* notes = formats.Cell({.top = true});
  for (const NotesMerge& m : sheet.merges) {
    const lxw_row_t first = static_cast<lxw_row_t>(kWorkbookFirstDataRow + m.firstRow - 1);
    const QString& text = sheet.rows[static_cast<size_t>(m.firstRow - 1)].cells[kPgNotes - 1];
    worksheet_merge_range(ws, first, notesCol, first + static_cast<lxw_row_t>(m.rowCount) - 1,
                          notesCol, CellText(text, written.textsCut).c_str(), notes);
  }

  const lxw_error err = workbook_close(wb);
  if (err != LXW_NO_ERROR) return cannotMake(QString::fromUtf8(lxw_strerror(err)));
  QFile file(made);
  if (!file.open(QIODevice::ReadOnly)) return cannotMake(file.errorString());
  const Status replaced = WriteFileReplacing(path, file.readAll(), kind);
  if (!replaced) return Result<WorkbookWritten>::Failure(replaced.error());
  return written;
}

}  // namespace kt

#include "inquiry/ProgressSheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/NumberFormat.h"
#include "database/DbRow.h"

namespace kt {

namespace {

// Result columns (0-based) that identify the groups.
constexpr int kKeyComCode = 0, kKeyCustName = 1, kKeyStyle = 3;
constexpr int kItemKeys[] = {4, 19, 5, 6};  // fabric name, worksheet serial, step, delivery
constexpr int kFirstAmount = 9;             // result columns 9..12 are the amounts

// Result columns of the amounts, 9..12.
bool IsAmountField(int c) { return c >= kFirstAmount && c < kFirstAmount + 4; }

Status TooFewColumns(qsizetype columns) {
  return Status::Failure(QStringLiteral("조회 결과의 열이 %1개뿐입니다. (%2개 필요)\r\n\r\n"
                                        "The result has only %1 columns; %2 are needed.")
                             .arg(columns)
                             .arg(kProgressColumnCount));
}

// The first amount that is no number, as the failure names it.
void NoteNotANumber(int c, const QString& text, QString* bad) {
  if (bad->isEmpty()) *bad = QStringLiteral("%1 '%2'").arg(ProgressHeader(c + 1), text);
}

// |value| (finite, not negative) rounded half away from zero to one decimal, as decimal digits of
// tenths; the value's 15 significant digits decide, as they do where the figures came from.
// Returns the number of digits written to `out` (at least one).
int Tenths(double magnitude, char* out) {
  if (magnitude == 0) {
    out[0] = '0';
    return 1;
  }
  // The shortest exact form; with at most 15 digits it is also the 15-digit rounding (padded
  // with zeros), and only longer forms need the slower fixed-precision conversion.
  char sci[48];
  char* end = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific).ptr;
  const char* e = std::find(sci, end, 'e');
  if (e - sci > 16)
    end = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 14).ptr;
  e = std::find(sci, end, 'e');
  char digits[24];
  int count = 0;
  for (const char* p = sci; p < e; ++p)
    if (*p != '.') digits[count++] = *p;
  const char* x = e + 1;
  if (*x == '+') ++x;
  int exponent = 0;
  std::from_chars(x, end, exponent);
  const int keep = exponent + 2;  // digits left of the rounding point
  if (keep <= 0) {
    // Below 0.05 nothing is left; from 0.05 the first digit rounds up to one tenth.
    out[0] = keep == 0 && digits[0] >= '5' ? '1' : '0';
    return 1;
  }
  int n = 0;
  for (int i = 0; i < keep; ++i) out[n++] = i < count ? digits[i] : '0';
  if (keep < count && digits[keep] >= '5') {
    int i = n - 1;
    for (; i >= 0 && out[i] == '9'; --i) out[i] = '0';
    if (i < 0) {
      std::memmove(out + 1, out, static_cast<size_t>(n));
      out[0] = '1';
      ++n;
    } else {
      ++out[i];
    }
  }
  return n;
}

// Room for any amount's text: digits, separators and sign.
constexpr int kAmountTextSize = 440;

// FormatProgressAmount's text of a finite value into `text`; gives its length.
int WriteAmount(double value, char* text) {
  // The largest double has 309 digits left of the point, and one more for the tenths.
  char tenths[320];
  int n = Tenths(std::fabs(value), tenths);
  if (n < 2) {
    tenths[1] = tenths[0];
    tenths[0] = '0';
    n = 2;
  }
  const bool zero = std::all_of(tenths, tenths + n, [](char c) { return c == '0'; });
  int t = 0;
  if (value < 0 && !zero) text[t++] = '-';
  const int whole = n - 1;
  for (int i = 0; i < whole; ++i) {
    if (i > 0 && (whole - i) % 3 == 0) text[t++] = ',';
    text[t++] = tenths[i];
  }
  text[t++] = '.';
  text[t++] = tenths[n - 1];
  return t;
}

}  // namespace

QString SubtotalLabel(ProgressRowKind kind) {
  switch (kind) {
    case ProgressRowKind::ItemTotal:
      return QStringLiteral("계");
    case ProgressRowKind::StyleTotal:
      return QStringLiteral("소계");
    case ProgressRowKind::CustomerTotal:
      return QStringLiteral("합계");
    case ProgressRowKind::Data:
      break;
  }
  return {};
}

int SubtotalLabelColumn(ProgressRowKind kind) {
  switch (kind) {
    case ProgressRowKind::ItemTotal:
      return kPgCombo;
    case ProgressRowKind::StyleTotal:
      return kPgBuyer;
    case ProgressRowKind::CustomerTotal:
      return kPgCustName;
    case ProgressRowKind::Data:
      break;
  }
  return 0;
}

int SubtotalGrey(ProgressRowKind kind) {
  switch (kind) {
    case ProgressRowKind::ItemTotal:
      return 240;
    case ProgressRowKind::StyleTotal:
      return 230;
    case ProgressRowKind::CustomerTotal:
      return 220;
    case ProgressRowKind::Data:
      break;
  }
  return 0;
}

QString FormatProgressAmount(double value) {
  if (!std::isfinite(value)) return FormatGeneral(value);
  char text[kAmountTextSize];
  return QString::fromLatin1(text, WriteAmount(value, text));
}

bool ProgressSheetBuilder::SameCustomer(const QStringList& f) const {
  return f[kKeyComCode] == previous_[kKeyComCode] && f[kKeyCustName] == previous_[kKeyCustName];
}

bool ProgressSheetBuilder::SameStyle(const QStringList& f) const {
  return f[kKeyStyle] == previous_[kKeyStyle];
}

bool ProgressSheetBuilder::SameItem(const QStringList& f) const {
  for (int k : kItemKeys)
    if (f[k] != previous_[k]) return false;
  return true;
}

Status ProgressSheetBuilder::AddResultRow(const QStringList& fields) {
  if (fields.size() < kProgressColumnCount) return TooFewColumns(fields.size());
  ProgressRow row;
  row.cells = fields.mid(0, kProgressColumnCount);
  QString bad;
  for (int a = 0; a < 4; ++a) {
    const int c = kFirstAmount + a;
    double v = 0;
    if (ParseNumber(fields[c], &v)) {
      row.cells[c] = FormatProgressAmount(v);
    } else {
      NoteNotANumber(c, fields[c], &bad);
      row.amountsValid = false;
    }
    row.amounts[a] = v;
  }
  return Append(std::move(row), bad);
}

Status ProgressSheetBuilder::AddResultRow(const DbRow& fields) {
  if (fields.Count() < kProgressColumnCount) return TooFewColumns(fields.Count());
  ProgressRow row;
  row.cells.reserve(kProgressColumnCount);
  QString bad;
  // A text equal to the one above it is kept once: the customer, style and item columns repeat
  // down the result, and a result held by the grid and the report costs that much less.
  const bool above = previous_.size() >= kProgressColumnCount;
  auto add = [&](QString text, int c) {
    // at(): the list above shares its texts with the last row and must not be copied here.
    row.cells << (above && text == previous_.at(c) ? previous_.at(c) : std::move(text));
  };
  for (int c = 0; c < kProgressColumnCount; ++c) {
    if (!IsAmountField(c)) {
      add(above ? fields.Text(c, previous_.at(c)) : fields.Text(c), c);
      continue;
    }
    double v = 0;
    if (fields.Number(c, &v)) {
      // Amounts repeat down the result as much as names do: compared before a copy is made.
      char text[kAmountTextSize];
      const int n = std::isfinite(v) ? WriteAmount(v, text) : -1;
      if (n >= 0 && above && QLatin1StringView(text, n) == previous_.at(c))
        row.cells << previous_.at(c);
      else
        add(n >= 0 ? QString::fromLatin1(text, n) : FormatProgressAmount(v), c);
    } else {
      row.cells << fields.Text(c);
      NoteNotANumber(c, row.cells.back(), &bad);
      row.amountsValid = false;
    }
    row.amounts[c - kFirstAmount] = v;
  }
  return Append(std::move(row), bad);
}

Status ProgressSheetBuilder::Append(ProgressRow row, const QString& bad) {
  // The group keys are no amount columns: the row's cells hold them as read.
  const QStringList& fields = row.cells;
  if (!previous_.isEmpty()) {
    if (!SameCustomer(fields)) {
      AddSubtotalRow(ProgressRowKind::ItemTotal, item_, groupRows_);
      AddSubtotalRow(ProgressRowKind::StyleTotal, style_, groupRows_);
      AddSubtotalRow(ProgressRowKind::CustomerTotal, customer_, groupRows_);
      item_ = style_ = customer_ = {};
      groupRows_ = 0;
    } else if (!SameStyle(fields)) {
      AddSubtotalRow(ProgressRowKind::ItemTotal, item_, groupRows_);
      AddSubtotalRow(ProgressRowKind::StyleTotal, style_, groupRows_);
      item_ = style_ = {};
      groupRows_ = 0;
    } else if (!SameItem(fields)) {
      AddSubtotalRow(ProgressRowKind::ItemTotal, item_, groupRows_);
      item_ = {};
      groupRows_ = 0;
    }
  }

  ++groupRows_;
  previous_ = row.cells;
  const ProgressAmounts amounts = row.amounts;
  sheet_.rows.push_back(std::move(row));
  if (!bad.isEmpty())
    return Status::Failure(
        QStringLiteral("숫자가 아닌 값입니다: %1\r\n\r\nNot a number: %1").arg(bad));

  for (int a = 0; a < 4; ++a) {
    const double v = amounts[a];
    item_[a] += v;
    style_[a] += v;
    customer_[a] += v;
    grand_[a] += v;
  }
  return Status::Ok();
}

void ProgressSheetBuilder::AddSubtotalRow(ProgressRowKind kind, const ProgressAmounts& sums,
                                          int groupRows) {
  const QStringList& last = sheet_.rows.back().cells;
  ProgressRow row;
  row.kind = kind;
  row.cells.resize(kProgressColumnCount);
  auto copy = [&](int column) { row.cells[column - 1] = last[column - 1].trimmed(); };
  switch (kind) {
    case ProgressRowKind::ItemTotal:
      for (int column :
           {kPgComCode, kPgCustName, kPgStyleNo, kPgFabric, kPgWsSerl, kPgStep, kPgDelivery})
        copy(column);
      break;
    case ProgressRowKind::StyleTotal:
      copy(kPgComCode);
      copy(kPgCustName);
      break;
    case ProgressRowKind::CustomerTotal:
      copy(kPgComCode);
      break;
    case ProgressRowKind::Data:
      return;
  }
  row.cells[SubtotalLabelColumn(kind) - 1] = SubtotalLabel(kind);
  // The ordered sum goes in as a whole number, halves to the even neighbour.
  row.amounts = sums;
  row.amounts[0] = std::nearbyint(sums[0]);
  for (int a = 0; a < 4; ++a) row.cells[kPgOrdered - 1 + a] = FormatProgressAmount(row.amounts[a]);
  sheet_.rows.push_back(std::move(row));

  // A single row needs no merging; the last item of the result is closed with no rows counted.
  if (kind == ProgressRowKind::ItemTotal && groupRows > 1) {
    const int subtotalRow = static_cast<int>(sheet_.rows.size());
    sheet_.merges.push_back({subtotalRow - groupRows, groupRows});
  }
}

void ProgressSheetBuilder::Finish() {
  if (!sheet_.rows.empty()) {
    AddSubtotalRow(ProgressRowKind::ItemTotal, item_, 0);
    AddSubtotalRow(ProgressRowKind::StyleTotal, style_, 0);
    AddSubtotalRow(ProgressRowKind::CustomerTotal, customer_, 0);
  }
  sheet_.totals = grand_;
  sheet_.complete = true;
}

ProgressSheet ProgressSheetBuilder::Take() {
  ProgressSheet out = std::move(sheet_);
  sheet_ = {};
  return out;
}

ProgressSheet BuildProgressSheet(const std::vector<QStringList>& result) {
  ProgressSheetBuilder builder;
  for (const QStringList& fields : result) {
    const Status s = builder.AddResultRow(fields);
    if (!s) {
      ProgressSheet partial = builder.Take();
      partial.filled = s;
      return partial;
    }
  }
  builder.Finish();
  return builder.Take();
}

}  // namespace kt

#include "inquiry/ProgressSheet.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/NumberFormat.h"

namespace kt {

namespace {

// Result columns (0-based) that identify the groups.
constexpr int kKeyComCode = 0, kKeyCustName = 1, kKeyStyle = 3;
constexpr int kItemKeys[] = {4, 19, 5, 6};  // fabric name, worksheet serial, step, delivery
constexpr int kFirstAmount = 9;             // result columns 9..12 are the amounts

// |value| rounded half away from zero to one decimal, as decimal digits of tenths; the value's
// 15 significant digits decide, as they do where the figures came from.
std::string Tenths(double magnitude) {
  if (magnitude == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
  const std::string sci(buf, res.ptr);
  const auto ePos = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
  const int keep = std::stoi(sci.substr(ePos + 1)) + 2;  // digits left of the rounding point
  if (keep < 0) return "0";
  if (keep > static_cast<int>(digits.size())) digits.append(keep - digits.size(), '0');
  const bool up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
  std::string tenths = digits.substr(0, keep);
  if (tenths.empty()) tenths = "0";
  if (up) {
    int i = static_cast<int>(tenths.size()) - 1;
    for (; i >= 0 && tenths[i] == '9'; --i) tenths[i] = '0';
    if (i < 0)
      tenths.insert(tenths.begin(), '1');
    else
      ++tenths[i];
  }
  return tenths;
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
  std::string tenths = Tenths(std::fabs(value));
  if (tenths.size() < 2) tenths.insert(tenths.begin(), '0');
  const std::string whole = tenths.substr(0, tenths.size() - 1);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  const bool zero = tenths.find_first_not_of('0') == std::string::npos;
  std::string text = grouped + "." + tenths.back();
  if (value < 0 && !zero) text.insert(text.begin(), '-');
  return QString::fromLatin1(text.c_str());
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
  if (fields.size() < kProgressColumnCount)
    return Status::Failure(QStringLiteral("조회 결과의 열이 %1개뿐입니다. (%2개 필요)\r\n\r\n"
                                          "The result has only %1 columns; %2 are needed.")
                               .arg(fields.size())
                               .arg(kProgressColumnCount));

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
  ProgressRow row;
  row.cells = fields.mid(0, kProgressColumnCount);
  QString bad;
  for (int a = 0; a < 4; ++a) {
    const int c = kFirstAmount + a;
    double v = 0;
    if (ParseNumber(fields[c], &v)) {
      row.cells[c] = FormatProgressAmount(v);
    } else {
      if (bad.isEmpty()) bad = QStringLiteral("%1 '%2'").arg(ProgressHeader(c + 1), fields[c]);
      row.amountsValid = false;
    }
    row.amounts[a] = v;
  }
  sheet_.rows.push_back(std::move(row));
  previous_ = fields;
  if (!bad.isEmpty())
    return Status::Failure(
        QStringLiteral("숫자가 아닌 값입니다: %1\r\n\r\nNot a number: %1").arg(bad));

  for (int a = 0; a < 4; ++a) {
    const double v = sheet_.rows.back().amounts[a];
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
  for (int c = 0; c < kProgressColumnCount; ++c) row.cells << QString();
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

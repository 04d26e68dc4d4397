#include "print/RollLabel.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kt {

QString LabelFontFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* wanted :
         {"NanumGothic", "NanumBarunGothic", "NanumSquare", "Noto Sans CJK KR"})
      if (installed.contains(QString::fromLatin1(wanted))) return QString::fromLatin1(wanted);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

namespace {

// Millimetre geometry of the label. Kept together so the rows line up by construction.
constexpr double kMargin = 1.5;
constexpr double kRight = RollLabel::kWidthMm - kMargin;
constexpr double kBottom = RollLabel::kHeightMm - kMargin;
constexpr double kHeaderBottom = 15.0;
constexpr double kBarcodeBottom = 31.0;
constexpr double kSplitX = 66.0;    // left table | needle count and net weight
constexpr double kCaptionX = 19.0;  // caption column | value column of the left table
constexpr int kTableRows = 5;
constexpr double kQuietModules = 10;  // Code 128 needs ten modules of white on each side
constexpr double kMaxModuleMm = 0.6;
// QR modules: at most 0.5 mm (4 dots of a 203 dpi print head), in whole device dots so that every
// module prints alike; two modules of white inside the rules around it.
constexpr double kQrMaxModuleMm = 0.5;
constexpr int kQrQuietModules = 2;
constexpr double kRuleClear = 0.3;  // half a heavy rule and a hair

class MmPainter {
 public:
  MmPainter(QPainter& p, const QRectF& target)
      : p_(p),
        origin_(target.topLeft()),
        scale_(std::min(target.width() / RollLabel::kWidthMm,
                        target.height() / RollLabel::kHeightMm)) {}

  QRectF rect(double x, double y, double w, double h) const {
    return {origin_.x() + x * scale_, origin_.y() + y * scale_, w * scale_, h * scale_};
  }

  void line(double x1, double y1, double x2, double y2, double widthMm) {
    p_.setPen(QPen(Qt::black, widthMm * scale_, Qt::SolidLine, Qt::SquareCap));
    p_.drawLine(QPointF(origin_.x() + x1 * scale_, origin_.y() + y1 * scale_),
                QPointF(origin_.x() + x2 * scale_, origin_.y() + y2 * scale_));
  }

  // Text in a millimetre box: the font shrinks (down to 60 %) to fit the width, and what still
  // does not fit is elided rather than running over the rules or off the label.
  void text(double x, double y, double w, double h, const QString& s, double heightMm, bool bold,
            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    if (s.isEmpty()) return;
    const QRectF box = rect(x, y, w, h);
    QFont font(LabelFontFamily());
    font.setBold(bold);
    const int fullPx = std::max(1, static_cast<int>(heightMm * scale_));
    font.setPixelSize(fullPx);
    double advance = QFontMetricsF(font, p_.device()).horizontalAdvance(s);
    if (advance > box.width()) {
      const int px = std::max(1, std::max(static_cast<int>(fullPx * 0.6),
                                          static_cast<int>(fullPx * box.width() / advance)));
      font.setPixelSize(px);
    }
    const QFontMetricsF fm(font, p_.device());
    const QString shown = fm.elidedText(s, Qt::ElideRight, box.width());
    p_.setFont(font);
    p_.setPen(Qt::black);
    p_.drawText(box, static_cast<int>(align) | Qt::TextSingleLine, shown);
  }

  QPainter& painter() { return p_; }
  double scale() const { return scale_; }

 private:
  QPainter& p_;
  QPointF origin_;
  double scale_;
};

// A caption of two words, Korean over English, small, in the top part of a cell.
void Caption(MmPainter& mm, double x, double y, double w, const QString& ko, const QString& en) {
  mm.text(x, y + 0.3, w, 2.6, ko, 2.3, true, Qt::AlignLeft | Qt::AlignVCenter);
  mm.text(x, y + 2.8, w, 2.2, en, 1.8, false, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

RollLabel::RollLabel(const LabelFields& fields)
    : fields_(fields),
      barcode_(IsPlainAscii(fields.RollNo) ? EncodeCode128(fields.RollNo)
                                           : Result<Code128Symbol>::Failure(QStringLiteral(
                                                 "not plain ASCII: carried by the QR code"))),
      qr_(EncodeQr(fields.RollNo)) {}

namespace {

// The QR code's square in device units, at the right end of the band between the header and the
// table: whole device dots per module where the device is coarse enough to have them.
QRectF QrPlace(const MmPainter& mm, int modules) {
  const double bandTop = kHeaderBottom + kRuleClear, bandBottom = kBarcodeBottom - kRuleClear;
  const double fitMm = (bandBottom - bandTop) / (modules + 2 * kQrQuietModules);
  const double fitDots = std::min(kQrMaxModuleMm, fitMm) * mm.scale();
  // 203 dpi is 7.99 dots a millimetre: 0.5 mm must still count as 4 dots.
  double module = std::floor(fitDots + 0.05);
  if (module * (modules + 2 * kQrQuietModules) > (bandBottom - bandTop) * mm.scale() + 0.5)
    module -= 1;
  if (module < 1) module = fitDots;  // a coarse preview: fractions rather than nothing
  const double side = module * modules;
  const QRectF band = mm.rect(0, bandTop, kRight - kRuleClear, bandBottom - bandTop);
  const double left = band.right() - kQrQuietModules * module - side;
  const double top = band.top() + (band.height() - side) / 2;
  return {std::round(left), std::round(top), side, side};
}

}  // namespace

void RollLabel::paint(QPainter& painter, const QRectF& target) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  MmPainter mm(painter, target);
  painter.fillRect(mm.rect(0, 0, kWidthMm, kHeightMm), Qt::white);

  // Frame and rules.
  constexpr double heavy = 0.5, light = 0.25;
  mm.line(kMargin, kMargin, kRight, kMargin, heavy);
  mm.line(kMargin, kBottom, kRight, kBottom, heavy);
  mm.line(kMargin, kMargin, kMargin, kBottom, heavy);
  mm.line(kRight, kMargin, kRight, kBottom, heavy);
  mm.line(kMargin, kHeaderBottom, kRight, kHeaderBottom, heavy);
  mm.line(kMargin, kBarcodeBottom, kRight, kBarcodeBottom, heavy);
  mm.line(kSplitX, kMargin, kSplitX, kHeaderBottom, light);
  mm.line(kSplitX, kBarcodeBottom, kSplitX, kBottom, heavy);

  // Header: roll number as large as the row allows, job date beside it.
  Caption(mm, kMargin + 1.2, kMargin + 0.2, 40, QStringLiteral("롤번호"),
          QStringLiteral("ROLL NO"));
  mm.text(kMargin + 1.2, 6.4, kSplitX - kMargin - 2.4, 8.4, fields_.RollNo, 8.0, true);
  Caption(mm, kSplitX + 1.2, kMargin + 0.2, 30, QStringLiteral("생산일"), QStringLiteral("DATE"));
  mm.text(kSplitX + 1.2, 7.4, kRight - kSplitX - 2.4, 6.0, fields_.JobDate, 4.2, true);

  // The QR code at the right end of the band; the Code 128 barcode centred in the rest of it,
  // with its quiet zones kept white. Both carry the roll number.
  const double barTop = kHeaderBottom + 1.2, barHeight = kBarcodeBottom - kHeaderBottom - 2.4;
  double codeRight = kRight - 1.0;
  if (qr_.ok()) {
    const QRectF square = QrPlace(mm, qr_->modules);
    PaintQr(painter, qr_.value(), square);
    codeRight = (square.left() - mm.rect(0, 0, 0, 0).left()) / mm.scale() -
                kQrQuietModules * kQrMaxModuleMm;
  }
  const double usable = codeRight - kMargin - 1.0;
  if (barcode_.ok()) {
    const Code128Symbol& symbol = barcode_.value();
    const double module = std::min(kMaxModuleMm, usable / (symbol.modules + 2 * kQuietModules));
    const double width = module * symbol.modules;
    const double left = kMargin + 1.0 + (usable - width) / 2;
    PaintCode128(painter, symbol, mm.rect(left, barTop, width, barHeight));
  } else if (!qr_.ok()) {
    // A roll number no symbology can carry still gets its printed label; the gap says why.
    mm.text(kMargin + 1, barTop, usable, barHeight, QStringLiteral("NO BARCODE: ") + qr_.error(),
            2.2, false, Qt::AlignCenter);
  }

  // Left table: caption column and values, one ruled row each.
  struct Row {
    const char16_t* ko;
    const char16_t* en;
    const QString& value;
  };
  const Row rows[kTableRows] = {
      {u"스타일", u"STYLE", fields_.StyleNo},   {u"거래처", u"CUSTOMER", fields_.CustName},
      {u"로트", u"LOT NO", fields_.LotNo},      {u"원단", u"FABRIC", fields_.WsName},
      {u"조직", u"PATTERN", fields_.GubunName},
  };
  const double rowH = (kBottom - kBarcodeBottom) / kTableRows;
  mm.line(kCaptionX, kBarcodeBottom, kCaptionX, kBottom, light);
  for (int i = 0; i < kTableRows; ++i) {
    const double y = kBarcodeBottom + i * rowH;
    if (i > 0) mm.line(kMargin, y, kSplitX, y, light);
    Caption(mm, kMargin + 0.8, y + 0.4, kCaptionX - kMargin - 1.2, QString::fromUtf16(rows[i].ko),
            QString::fromUtf16(rows[i].en));
    mm.text(kCaptionX + 1.0, y, kSplitX - kCaptionX - 2.0, rowH, rows[i].value, 3.6, true);
  }

  // Right column: needle count, then the net weight as the second largest text on the label.
  const double needleBottom = kBarcodeBottom + 2 * rowH;
  const double colX = kSplitX + 1.2, colW = kRight - kSplitX - 2.4;
  mm.line(kSplitX, needleBottom, kRight, needleBottom, light);
  Caption(mm, colX, kBarcodeBottom + 0.4, colW, QStringLiteral("침수"), QStringLiteral("NEEDLE"));
  mm.text(colX, kBarcodeBottom + 5.0, colW, 6.6, fields_.ChimSu, 4.6, true,
          Qt::AlignRight | Qt::AlignVCenter);
  Caption(mm, colX, needleBottom + 0.4, colW, QStringLiteral("중량"), QStringLiteral("NET WEIGHT"));
  const QString kg = fields_.NetKg.isEmpty() ? QString() : fields_.NetKg + QStringLiteral(" kg");
  mm.text(colX, needleBottom + 5.5, colW, kBottom - needleBottom - 6.0, kg, 7.0, true,
          Qt::AlignRight | Qt::AlignVCenter);

  painter.restore();
}

}  // namespace kt

#include "inquiry/gui/ProgressCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace kt {

namespace {

constexpr QStyle::State kOwnLook = QStyle::State_Selected | QStyle::State_HasFocus |
                                   QStyle::State_Editing | QStyle::State_MouseOver;
constexpr QStyleOptionViewItem::ViewItemFeatures kOwnParts =
    QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
    QStyleOptionViewItem::HasDecoration;

}  // namespace

void ProgressCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  if (!PaintPlain(painter, opt)) QStyledItemDelegate::paint(painter, option, index);
}

ProgressCellDelegate::~ProgressCellDelegate() = default;

void ProgressCellDelegate::Forget() { laid_.clear(); }

size_t qHash(const ProgressCellDelegate::LineKey& key, size_t seed) noexcept {
  return qHashMulti(seed, key.text, key.font, key.width, key.alignment, key.direction, key.elide);
}

namespace {

// One line as wide as the text's room, at the origin; invalid when the text has none.
QTextLine LayOutLine(QTextLayout& layout, const QTextOption& option, int width) {
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
  return line;
}

// A screen of cells holds a few hundred distinct texts; past this many the result is unusual
// and the kept lines start over rather than grow.
constexpr qsizetype kMostKeptLines = 4096;

}  // namespace

const ProgressCellDelegate::Laid& ProgressCellDelegate::LayOut(const LineKey& key) const {
  if (const auto found = laid_.constFind(key); found != laid_.cend()) return **found;
  if (laid_.size() >= kMostKeptLines) laid_.clear();
  auto laid = std::make_shared<Laid>();
  QTextOption option;
  option.setWrapMode(QTextOption::ManualWrap);
  option.setTextDirection(static_cast<Qt::LayoutDirection>(key.direction));
  option.setAlignment(Qt::Alignment(key.alignment));
  laid->whole = std::make_unique<QTextLayout>(key.text, key.font);
  const QTextLine line = LayOutLine(*laid->whole, option, key.width);
  laid->oneLine = line.isValid() && laid->whole->lineCount() == 1;
  if (laid->oneLine) {
    laid->box = QSize(int(line.width()), int(line.height()));
    if (line.naturalTextWidth() > key.width) {
      // Too wide for its cell: the text cut with an ellipsis where the style cuts it, laid out
      // and placed as the whole text would be.
      laid->cut = std::make_unique<QTextLayout>(
          QFontMetrics(key.font).elidedText(key.text, static_cast<Qt::TextElideMode>(key.elide),
                                            key.width),
          key.font);
      LayOutLine(*laid->cut, option, key.width);
    }
  }
  return **laid_.insert(key, std::move(laid));
}

bool ProgressCellDelegate::PaintPlain(QPainter* painter, QStyleOptionViewItem& opt) const {
  if ((opt.state & kOwnLook) || (opt.features & kOwnParts) || !opt.showDecorationSelected ||
      opt.text.contains(QLatin1Char('\n')))
    return false;
  const QWidget* widget = opt.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  // As the style places a text that fills its cell: the focus frame's margin and one pixel on
  // either side, one line as wide as that, the line's box aligned in the cell.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
  const Laid* laid = nullptr;
  if (!opt.text.isEmpty()) {
    laid = &LayOut({opt.text, opt.font, textRect.width(),
                    int(QStyle::visualAlignment(opt.direction, opt.displayAlignment)),
                    int(opt.direction), int(opt.textElideMode)});
    if (!laid->oneLine) return false;
  }
  painter->save();
  painter->setClipRect(opt.rect);
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
  if (laid) {
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
      group = QPalette::Inactive;
    painter->setPen(opt.palette.color(group, QPalette::Text));
    const QRect box = QStyle::alignedRect(opt.direction, opt.displayAlignment, laid->box, textRect);
    if (laid->cut)
      laid->cut->draw(painter, box.topLeft());
    else
      laid->whole->lineAt(0).draw(painter, box.topLeft());
  }
  painter->restore();
  return true;
}

}  // namespace kt

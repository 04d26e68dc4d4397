#include "widgets/PlainCellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace kt {

namespace {

constexpr QStyle::State kOwnLook = QStyle::State_Selected | QStyle::State_HasFocus |
                                   QStyle::State_Editing | QStyle::State_MouseOver;
constexpr QStyleOptionViewItem::ViewItemFeatures kOwnParts =
    QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;

}  // namespace

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  if (!PaintPlain(painter, opt)) QStyledItemDelegate::paint(painter, option, index);
}

PlainCellDelegate::PlainCellDelegate(QObject* parent, int keptLines)
    : QStyledItemDelegate(parent), keptLines_(keptLines) {}

PlainCellDelegate::~PlainCellDelegate() = default;

void PlainCellDelegate::Forget() { laid_.clear(); }

size_t qHash(const PlainCellDelegate::LineKey& key, size_t seed) noexcept {
  return qHashMulti(seed, key.text, key.font, key.width, key.alignment, key.direction, key.elide,
                    key.wrap);
}

namespace {

// The text's lines as the style lays them out in a cell: each as wide as the text's room, one
// under the other from the origin. Gives the number of lines.
int LayOutLines(QTextLayout& layout, const QTextOption& option, int width) {
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  return layout.lineCount();
}

}  // namespace

const PlainCellDelegate::Laid& PlainCellDelegate::LayOut(const LineKey& key) const {
  if (const auto found = laid_.constFind(key); found != laid_.cend()) return **found;
  // A screen of cells holds a few hundred distinct texts; past the bound the grid's texts are
  // unusual and the kept lines start over rather than grow.
  if (laid_.size() >= keptLines_) laid_.clear();
  auto laid = std::make_shared<Laid>();
  QTextOption option;
  option.setWrapMode(key.wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  option.setTextDirection(static_cast<Qt::LayoutDirection>(key.direction));
  option.setAlignment(Qt::Alignment(key.alignment));
  laid->whole = std::make_unique<QTextLayout>(key.text, key.font);
  if (LayOutLines(*laid->whole, option, key.width) == 1) {
    const QTextLine line = laid->whole->lineAt(0);
    laid->box = QSize(int(line.width()), int(line.height()));
    if (line.naturalTextWidth() <= key.width) {
      laid->plain = true;
    } else if (!key.wrap) {
      // Too wide for its cell: the text cut with an ellipsis where the style cuts it, laid out
      // and placed as the whole text would be. (Wrapping, the style cuts the last line that
      // shows instead: Qt's path paints that.)
      laid->cut = std::make_unique<QTextLayout>(
          QFontMetrics(key.font).elidedText(key.text, static_cast<Qt::TextElideMode>(key.elide),
                                            key.width),
          key.font);
      LayOutLines(*laid->cut, option, key.width);
      laid->plain = true;
    }
  }
  return **laid_.insert(key, std::move(laid));
}

bool PlainCellDelegate::PaintPlain(QPainter* painter, QStyleOptionViewItem& opt) const {
  if ((opt.state & kOwnLook) || (opt.features & kOwnParts) || !opt.showDecorationSelected)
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
                    int(opt.direction), int(opt.textElideMode),
                    opt.features.testFlag(QStyleOptionViewItem::WrapText)});
    if (!laid->plain) return false;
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

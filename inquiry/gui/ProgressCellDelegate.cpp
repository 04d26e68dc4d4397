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
  QTextOption textOption;
  textOption.setWrapMode(QTextOption::ManualWrap);
  textOption.setTextDirection(opt.direction);
  textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
  QTextLayout layout(opt.text, opt.font);
  layout.setTextOption(textOption);
  QTextLine line;
  if (!opt.text.isEmpty()) {
    layout.beginLayout();
    line = layout.createLine();
    if (line.isValid()) {
      line.setLineWidth(textRect.width());
      line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    if (!line.isValid() || layout.lineCount() != 1) return false;
  }
  painter->save();
  painter->setClipRect(opt.rect);
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
  if (line.isValid()) {
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
      group = QPalette::Inactive;
    painter->setPen(opt.palette.color(group, QPalette::Text));
    const QRect box = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                          QSize(int(line.width()), int(line.height())), textRect);
    if (line.naturalTextWidth() <= textRect.width()) {
      line.draw(painter, box.topLeft());
    } else {
      // Too wide for its cell: the text cut with an ellipsis where the style cuts it, laid out
      // and placed as the whole text would be.
      QTextLayout cut(
          QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, textRect.width()),
          opt.font);
      cut.setTextOption(textOption);
      cut.beginLayout();
      QTextLine cutLine = cut.createLine();
      if (cutLine.isValid()) {
        cutLine.setLineWidth(textRect.width());
        cutLine.setPosition(QPointF(0, 0));
      }
      cut.endLayout();
      cut.draw(painter, box.topLeft());
    }
  }
  painter->restore();
  return true;
}

}  // namespace kt

#include "widgets/PlainCellDelegate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "widgets/KeptFace.h"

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
  // A text colour of the cell's own goes into the option's palette, which copied the whole
  // palette for every such cell; handed a palette that holds that colour already, the option
  // keeps it as it is.
  if (const QVariant text = index.data(Qt::ForegroundRole); text.canConvert<QBrush>()) {
    opt.palette = WithText(option.palette, qvariant_cast<QBrush>(text));
    opt.palette.setCurrentColorGroup(option.palette.currentColorGroup());
  }
  initStyleOption(&opt, index);
  if (!PaintPlain(painter, opt)) QStyledItemDelegate::paint(painter, option, index);
}

std::optional<QColor> PlainCellDelegate::GroundOf(const QStyleOptionViewItem& opt) {
  const auto* view = qobject_cast<const QAbstractScrollArea*>(opt.widget);
  return view ? PlainColourUnder(view->viewport()) : std::nullopt;
}

PlainCellDelegate::PlainCellDelegate(QObject* parent, int keptLines)
    : QStyledItemDelegate(parent), keptLines_(keptLines) {}

PlainCellDelegate::~PlainCellDelegate() = default;

const QPalette& PlainCellDelegate::WithText(const QPalette& palette, const QBrush& text) const {
  const qint64 key = palette.cacheKey();
  for (const TextPalette& kept : textPalettes_)
    if (kept.key == key && kept.text == text) return kept.palette;
  // A grid shows a few text colours on one palette.
  if (textPalettes_.size() >= 16) textPalettes_.clear();
  QPalette withText = palette;
  withText.setBrush(QPalette::Text, text);
  textPalettes_.push_back({key, text, withText});
  return textPalettes_.back().palette;
}

void PlainCellDelegate::ForgetFaces() const {
  faces_.clear();
  facePixels_ = 0;
}

size_t qHash(const PlainCellDelegate::LineKey& key, size_t seed) noexcept {
  return qHashMulti(seed, key.text, key.font, key.width, key.alignment, key.direction, key.elide,
                    key.wrap);
}

size_t qHash(const PlainCellDelegate::FaceKey& key, size_t seed) noexcept {
  return qHashMulti(seed, key.laid, key.style, key.size.width(), key.size.height(), key.textAt.x(),
                    key.textAt.y(), key.pen, key.background, key.under, key.ratio);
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
  if (laid_.size() >= keptLines_) {
    laid_.clear();
    ForgetFaces();  // their keys name the lines
  }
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
  QColor pen;
  QRect box;
  if (laid) {
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
      group = QPalette::Inactive;
    pen = opt.palette.color(group, QPalette::Text);
    box = QStyle::alignedRect(opt.direction, opt.displayAlignment, laid->box, textRect);
  }
  if (!PaintFace(painter, opt, laid, pen, box)) {
    painter->save();
    PaintCell(painter, opt, laid, pen, box);
    painter->restore();
  }
  return true;
}

void PlainCellDelegate::PaintCell(QPainter* painter, const QStyleOptionViewItem& opt,
                                  const Laid* laid, const QColor& pen, const QRect& box) {
  const QWidget* widget = opt.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  painter->setClipRect(opt.rect);
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
  if (!laid) return;
  painter->setPen(pen);
  if (laid->cut)
    laid->cut->draw(painter, box.topLeft());
  else
    laid->whole->lineAt(0).draw(painter, box.topLeft());
}

bool PlainCellDelegate::PaintFace(QPainter* painter, const QStyleOptionViewItem& opt,
                                  const Laid* laid, const QColor& pen, const QRect& box) const {
  // The cell stands on the view's filled area (an alternate row stands on its row's colour),
  // drawn by a painter that only moves.
  if (opt.features & QStyleOptionViewItem::Alternate) return false;
  const std::optional<QColor> under = GroundOf(opt);
  const QBrush& background = opt.backgroundBrush;
  if (!under || opt.rect.isEmpty() ||
      (background.style() != Qt::NoBrush &&
       (background.style() != Qt::SolidPattern || background.color().alpha() != 255)) ||
      painter->deviceTransform().type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const qreal ratio = painter->device()->devicePixelRatio();
  const FaceKey key{laid,
                    opt.widget->style(),
                    opt.rect.size(),
                    laid ? box.topLeft() - opt.rect.topLeft() : QPoint(),
                    pen.rgba(),
                    background.style() == Qt::NoBrush ? 0 : background.color().rgba(),
                    under->rgba(),
                    int(std::lround(ratio * 1000))};
  auto found = faces_.find(key);
  // A cell seen once is painted in place: most cells that show once never show again, and a
  // face costs more than one paint. It is kept from its second showing on.
  if (found == faces_.end()) {
    if (faces_.size() >= kKeptFaces) ForgetFaces();
    faces_.insert(key, QPixmap());
    return false;
  }
  if (found->isNull()) {
    const qsizetype pixels = qsizetype(opt.rect.width()) * opt.rect.height();
    if (facePixels_ + pixels > kKeptFacePixels) {
      ForgetFaces();
      return false;
    }
    QPixmap face(opt.rect.size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(*under);
    QPainter onFace(&face);
    QStyleOptionViewItem at = opt;
    at.rect.moveTopLeft(QPoint(0, 0));
    PaintCell(&onFace, at, laid, pen, box.translated(-opt.rect.topLeft()));
    onFace.end();
    facePixels_ += pixels;
    *found = face;
  }
  painter->drawPixmap(opt.rect.topLeft(), *found);
  return true;
}

}  // namespace kt

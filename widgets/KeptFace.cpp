#include "widgets/KeptFace.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <utility>

#include "database/RecentCache.h"

namespace kt {

namespace {

// QFont::key() formats the whole description anew on every call, more than copying a face
// costs; the fonts that paint faces are few.
const QString& KeyOfFont(const QFont& font) {
  thread_local std::vector<std::pair<QFont, QString>> keys;
  for (const auto& [f, key] : keys)
    if (f == font) return key;
  if (keys.size() >= 16) keys.clear();
  keys.emplace_back(font, font.key());
  return keys.back().second;
}

// What a push button's face is painted from, besides its font and caption: size, scale, state,
// the colour under it, the style and the palette's colours.
FaceKey ButtonFaceKey(const QStyleOptionButton& option, qreal ratio, const QColor& under,
                      const QStyle* style) {
  FaceKey key;
  key.Number(quint32(option.rect.width()))
      .Number(quint32(option.rect.height()))
      .Number(quint32(qRound(ratio * 1000)))
      .Number(quint32(option.state))
      .Number(quint32(option.features))
      .Number(quint32(option.direction))
      .Number(under.rgba())
      .Number(quint32(reinterpret_cast<quintptr>(style)))
      .Colours(option.palette);
  return key;
}

// Faces by their text key, as keys of the pixmap cache. Qt's own text keys are not used: Qt 6.4
// keeps the text of every key ever inserted until it is looked up again, also after its pixmap
// was dropped for room, and faces carry captions that change with every roll (a board's weights,
// a roll number): a kilobyte or more of heap a save, for ever. This map is bounded; the pixmaps
// stay under the pixmap cache's own limit.
constexpr int kFacesKept = 2048;
RecentCache<QPixmapCache::Key>& KeptFaces() {
  thread_local RecentCache<QPixmapCache::Key> faces(kFacesKept);
  return faces;
}

}  // namespace

std::optional<QColor> PlainColourUnder(const QWidget* widget) {
  const QWidget* under = widget->autoFillBackground() ? widget : widget->parentWidget();
  if (!under || !under->autoFillBackground()) return std::nullopt;
  const QBrush& brush = under->palette().brush(under->backgroundRole());
  if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return std::nullopt;
  return brush.color();
}

FaceKey& FaceKey::Colours(const QPalette& palette) {
  const QPalette::ColorGroup group = palette.currentColorGroup();
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    if (role == QPalette::NoRole) continue;
    for (QPalette::ColorGroup g : {group, QPalette::Disabled})
      numbers_.push_back(palette.color(g, QPalette::ColorRole(role)).rgba());
  }
  return *this;
}

QString FaceKey::Make(const QString& kind, const QFont& font, const QString& text) const {
  return kind + QLatin1Char('|') + KeyOfFont(font) + QLatin1Char('|') +
         QString::fromLatin1(reinterpret_cast<const char*>(numbers_.data()),
                             qsizetype(numbers_.size() * sizeof(quint32))) +
         QLatin1Char('|') + text;
}

void PaintKeptFace(QPainter& painter, const QRect& rect, qreal ratio, const QString& key,
                   const QColor& under, const std::function<void(QPainter&, const QRect&)>& paint) {
  QPixmap face;
  RecentCache<QPixmapCache::Key>& kept = KeptFaces();
  const QPixmapCache::Key* known = kept.Find(key);
  if (!known || !QPixmapCache::find(*known, &face)) {
    face = QPixmap(rect.size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(under);
    QPainter onFace(&face);
    // As the painter in place stands.
    onFace.setPen(painter.pen());
    onFace.setBrush(painter.brush());
    onFace.setBackground(painter.background());
    onFace.setFont(painter.font());
    onFace.setLayoutDirection(painter.layoutDirection());
    paint(onFace, QRect(QPoint(0, 0), rect.size()));
    onFace.end();
    kept.Insert(key, QPixmapCache::insert(face));
  }
  painter.drawPixmap(rect.topLeft(), face);
}

void PaintKeptSection(QPainter& painter, const QStyleOptionHeader& option,
                      const QHeaderView* header) {
  QStyle* style = header->style();
  // Under a section lies the header's own filled area.
  const std::optional<QColor> under = PlainColourUnder(header->viewport());
  const qreal ratio = painter.device()->devicePixelRatio();
  if (!under || !option.icon.isNull() ||
      painter.deviceTransform().type() > QTransform::TxTranslate) {
    painter.save();
    style->drawControl(QStyle::CE_Header, &option, &painter, header);
    painter.restore();
    return;
  }
  const QString key = FaceKey()
                          .Number(quint32(option.rect.width()))
                          .Number(quint32(option.rect.height()))
                          .Number(quint32(qRound(ratio * 1000)))
                          .Number(quint32(option.state))
                          .Number(quint32(option.direction))
                          .Number(quint32(option.orientation))
                          .Number(quint32(option.position))
                          .Number(quint32(option.selectedPosition))
                          .Number(quint32(option.sortIndicator))
                          .Number(quint32(option.textAlignment))
                          .Number(under->rgba())
                          .Number(quint32(reinterpret_cast<quintptr>(style)))
                          .Colours(option.palette)
                          .Make(QStringLiteral("kt-header"), painter.font(), option.text);
  PaintKeptFace(painter, option.rect, ratio, key, *under,
                [style, header, &option](QPainter& onFace, const QRect& at) {
                  QStyleOptionHeader o = option;
                  o.rect = at;
                  style->drawControl(QStyle::CE_Header, &o, &onFace, header);
                });
}

void KeptFaceHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  QStyleOptionHeaderV2 option;
  initStyleOption(&option);
  const QBrush button = option.palette.brush(QPalette::Button);
  const QBrush window = option.palette.brush(QPalette::Window);
  initStyleOptionForIndex(&option, logicalIndex);
  option.rect = rect;
  // A section of brushes of its own is painted from its own brush origin: QHeaderView's way.
  if (option.palette.brush(QPalette::Button) != button ||
      option.palette.brush(QPalette::Window) != window) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    return;
  }
  PaintKeptSection(*painter, option, this);
}

void KeptFaceButton::paintEvent(QPaintEvent*) {
  QStyleOptionButton option;
  initStyleOption(&option);
  // The painter QPushButton paints with: pen, brush and font of the button.
  QStylePainter painter(this);
  const std::optional<QColor> under = PlainColourUnder(this);
  if (!under || !option.icon.isNull()) {
    PaintFace(painter, option);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  const QString key = ButtonFaceKey(option, ratio, *under, style())
                          .Make(QLatin1String(metaObject()->className()), font(), option.text);
  PaintKeptFace(painter, option.rect, ratio, key, *under,
                [this, &option](QPainter& onFace, const QRect& at) {
                  QStyleOptionButton o = option;
                  o.rect = at;
                  PaintFace(onFace, o);
                });
}

void KeptFaceButton::PaintFace(QPainter& painter, const QStyleOptionButton& face) const {
  style()->drawControl(QStyle::CE_PushButton, &face, &painter, this);
}

void KeptBevelButton::paintEvent(QPaintEvent* event) {
  QStyleOptionButton option;
  initStyleOption(&option);
  const std::optional<QColor> under = PlainColourUnder(this);
  if (!under || !option.icon.isNull() || (option.features & QStyleOptionButton::HasMenu)) {
    QPushButton::paintEvent(event);
    return;
  }
  QStylePainter painter(this);
  QStyle* style = this->style();
  const qreal ratio = devicePixelRatioF();
  // The bevel reads neither the font nor the caption: one key for every caption.
  static const QFont kNoFont;
  const QString key = ButtonFaceKey(option, ratio, *under, style)
                          .Make(QStringLiteral("kt-bevel"), kNoFont, QString());
  PaintKeptFace(painter, option.rect, ratio, key, *under,
                [this, style, &option](QPainter& onFace, const QRect& at) {
                  QStyleOptionButton o = option;
                  o.rect = at;
                  style->drawControl(QStyle::CE_PushButtonBevel, &o, &onFace, this);
                });
  // The rest of a push button's face, as the style lays it over the bevel.
  QStyleOptionButton label = option;
  label.rect = style->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  style->drawControl(QStyle::CE_PushButtonLabel, &label, &painter, this);
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = style->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace kt

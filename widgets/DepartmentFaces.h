#pragma once
// Painted faces of the department buttons. The terminal knows departments only by their codes
// "01".."07", so a face shows the number in Korean and English. The pressed face is what the
// image beneath a department button shows while that department is chosen.

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace kt {

QString DepartmentKoreanCaption(int index);   // "1 부서"
QString DepartmentEnglishCaption(int index);  // "DEPT 1"
QPixmap DepartmentFace(int index, QSize size, bool pressed);
// One line of text centred in `r` with the painter's font and pen: the pixels of
// QPainter::drawText(r, Qt::AlignCenter, text), without a font engine set up for the leading.
void DrawCentredLine(QPainter& p, const QRectF& r, const QString& text);
// Small fixed picture of an order slot: a fabric roll.
QPixmap OrderSlotPicture(QSize size);

}  // namespace kt

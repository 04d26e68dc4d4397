#pragma once
// Painted faces of the department buttons. The terminal knows departments only by their codes
// "01".."07", so a face shows the number in Korean and English. The pressed face is what the
// image beneath a department button shows while that department is chosen.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace kt {

QString DepartmentKoreanCaption(int index);   // "1 부서"
QString DepartmentEnglishCaption(int index);  // "DEPT 1"
QPixmap DepartmentFace(int index, QSize size, bool pressed);
// Small fixed picture of an order slot: a fabric roll.
QPixmap OrderSlotPicture(QSize size);

}  // namespace kt

/*
 * Builds the monospaced font used across the inquiry window at a given size and weight.
 */
#include "inquiry/gui/InquiryFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace kt {

QFont InquiryFont(double points, bool bold) {
  // Chosen once per process: the first installed candidate in list order, else the generic family.
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* wanted : {"굴림체", "GulimChe", "NanumGothicCoding", "D2Coding"})
      if (installed.contains(QString::fromUtf8(wanted))) return QString::fromUtf8(wanted);
    return QStringLiteral("Monospace");
  }();
  QFont f(family);
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setStyleHint(QFont::Monospace);
  return f;
}

}  // namespace kt

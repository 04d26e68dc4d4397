#include "print/LabelFields.h"

namespace kt {

QString LotFieldText(const QString& passCom, const QString& lotNo) {
  return QStringLiteral("(") + passCom + QStringLiteral(") ") + lotNo;
}

QString LabelPdfFileName(const QString& rollNo) {
  QString name;
  name.reserve(rollNo.size());
  for (QChar c : rollNo.trimmed()) {
    const bool unsafe = c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
                        c == u'"' || c == u'<' || c == u'>' || c == u'|' || c.isSpace() ||
                        c.category() == QChar::Other_Control;
    name += unsafe ? QChar(u'_') : c;
  }
  // A roll number of dots alone would name the folder itself or its parent.
  if (name.isEmpty() || name.count(u'.') == name.size()) name = QStringLiteral("label");
  return name + QStringLiteral(".pdf");
}

}  // namespace kt

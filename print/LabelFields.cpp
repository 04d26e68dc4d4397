#include "print/LabelFields.h"

#include <QCryptographicHash>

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
  if (name.toUtf8().size() > kLabelFileStemMaxBytes) {
    // A file name holds at most 255 bytes, and the label is written through a temporary file
    // whose name is longer still. The cut name keeps a mark of the whole roll number, so two
    // long numbers that begin alike still get files of their own.
    const QByteArray mark =
        QCryptographicHash::hash(rollNo.trimmed().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(8);
    QString cut;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
      // Whole characters only: a surrogate pair stays together.
      const qsizetype len = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
      const qsizetype size = name.mid(i, len).toUtf8().size();
      if (bytes + size > kLabelFileStemMaxBytes - mark.size() - 1) break;
      cut += name.mid(i, len);
      bytes += size;
      i += len - 1;
    }
    name = cut + QLatin1Char('~') + QString::fromLatin1(mark);
  }
  return name + QStringLiteral(".pdf");
}

}  // namespace kt

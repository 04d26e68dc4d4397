#include "app/gui/QtKorean.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kt {

namespace {

// Reasons Qt hands back from the system and its drivers (errno texts, file, process, serial and
// database errors) end up in the operations log, which is English: they are left untranslated.
// What Qt shows on screen (buttons, dialogs, the calendar) is translated.
bool IsReasonContext(const char* context) {
  static const QByteArrayList kExact{"QIODevice",       "QFileDevice",        "QSaveFile",
                                     "QFSFileEngine",   "QLockFile",          "QTemporaryFile",
                                     "QProcess",        "QSerialPort",        "QLocalSocket",
                                     "QAbstractSocket", "QNativeSocketEngine"};
  const QByteArray name(context ? context : "");
  return kExact.contains(name) || name.startsWith("QSQL") || name.startsWith("QODBC") ||
         name.startsWith("QSql");
}

class ScreenTextTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    if (IsReasonContext(context)) return QString();
    return QTranslator::translate(context, sourceText, disambiguation, n);
  }
};

}  // namespace

QTranslator* InstallQtKorean(QCoreApplication& app) {
  const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
  auto* translator = new ScreenTextTranslator(&app);
  if (!translator->load(korean, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  // The calendar's names come from the locale, not from the translation.
  QLocale::setDefault(korean);
  return translator;
}

}  // namespace kt

#include "app/gui/QtKorean.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kt {

QTranslator* InstallQtKorean(QCoreApplication& app) {
  const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
  auto* translator = new QTranslator(&app);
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

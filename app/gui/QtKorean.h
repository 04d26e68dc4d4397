#pragma once
// Qt's own texts in Korean, like the terminal's: the standard buttons of every message box
// ("예", "아니요", "확인"), the file, print and colour dialogs, and the calendar's month and day
// names. Debian ships the translation in qt6-translations-l10n. Reasons Qt takes from the system
// and its drivers (a file's "Permission denied", a database driver's failure) stay English: they
// go into the operations log.

class QCoreApplication;
class QTranslator;

namespace kt {

// Loads qtbase_ko from Qt's translations folder into `app` and makes Korean the default locale.
// Returns the installed translator (owned by `app`), or nullptr when the translation is not
// installed: Qt's texts then stay English and nothing else changes.
QTranslator* InstallQtKorean(QCoreApplication& app);

}  // namespace kt

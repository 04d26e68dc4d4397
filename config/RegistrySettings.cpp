/*
 * Maps an index to one of twelve fixed REG_ names and reads that key from section [KXCONF_VUVU] of
 * KXCONF_VUVU.ini in the system folder, reading the file afresh on every call.
 */
#include "config/RegistrySettings.h"

#include <array>

#include "config/ConfigDir.h"
#include "config/IniText.h"

namespace kt {
namespace {

constexpr std::array<const char*, 12> kValueNames = {
    "REG_USERID",        "REG_USERNAME",      "REG_USERSET",       "REG_APPLOC",
    "REG_HTTPLOC",       "REG_HOMEPAGE",      "REG_PRTSETDEVICEA", "REG_PRTSETDEVICEB",
    "REG_PRTSETDRIVERA", "REG_PRTSETDRIVERB", "REG_PRTSETPORTA",   "REG_PRTSETPORTB"};

// Removes only the space character, unlike QString::trimmed, so tabs or line ends kept inside a
// quoted value survive at its ends.
QString TrimBlanks(const QString& s) {
  qsizetype begin = 0, end = s.size();
  while (begin < end && s[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && s[end - 1] == QLatin1Char(' ')) --end;
  return s.mid(begin, end - begin);
}

}  // namespace

QString RegistryValueName(int index) {
  if (index < 0 || index >= int(kValueNames.size())) return QString();
  return QString::fromLatin1(kValueNames[size_t(index)]);
}

QString ReadRegistrySetting(int index) {
  const QString name = RegistryValueName(index);
  if (name.isEmpty()) return QString();
  const auto value = ReadIniValue(GetSystemDir() + QStringLiteral("/KXCONF_VUVU.ini"),
                                  QStringLiteral("KXCONF_VUVU"), name);
  if (!value) return QString();
  // A quoted value may carry \0. For example, "ab \0cd" gives "ab " with its blank kept.
  const qsizetype nul = value->indexOf(QChar(0));
  if (nul >= 0) return value->left(nul);
  return TrimBlanks(*value);
}

}  // namespace kt

#include "config/SiteSettings.h"

#include <QStringList>

#include "base/RegularFile.h"
#include "config/ConfigDir.h"
#include "config/IniText.h"
#include "config/LocalAddress.h"

namespace kt {

namespace {

QString SiteSettingsPath() { return GetSystemDir() + QStringLiteral("/terminal.ini"); }

}  // namespace

Result<SiteSettings> SiteSettings::Read() { return ReadFrom(SiteSettingsPath()); }

Result<SiteSettings> SiteSettings::ReadFrom(const QString& iniPath) {
  SiteSettings s;
  const RegularFileRead file = ReadRegularFile(iniPath, kIniFileMaxBytes);
  if (file.status == RegularFileRead::Status::Missing) return s;
  if (!file.ok()) return Result<SiteSettings>::Failure(file.error);
  auto read = [&](const char* section, const char* key, QString& into, bool emptyKeepsDefault) {
    const auto v = IniValue(file.bytes, QLatin1String(section), QLatin1String(key));
    if (v && !(emptyKeepsDefault && v->isEmpty())) into = *v;
  };
  read("scale", "port", s.scalePort, true);
  read("printer", "name", s.printerName, false);
  read("printer", "pdf_dir", s.printerPdfDir, false);
  read("terminal", "exit_code", s.exitCode, true);
  read("terminal", "local_ip", s.localIp, false);
  read("terminal", "close_ip_min", s.closeIpMin, true);
  QString requireStable;
  read("scale", "require_stable", requireStable, false);
  static const QStringList off = {QString(), QStringLiteral("0"), QStringLiteral("false"),
                                  QStringLiteral("no"), QStringLiteral("off")};
  s.requireStable = !off.contains(requireStable.trimmed().toLower());
  QString journal, keepDays;
  read("offline", "journal", journal, false);
  static const QStringList on = {QStringLiteral("on"), QStringLiteral("1"), QStringLiteral("true"),
                                 QStringLiteral("yes")};
  s.offlineJournal = on.contains(journal.trimmed().toLower());
  read("offline", "keep_days", keepDays, true);
  bool isNumber = false;
  const int days = keepDays.trimmed().toInt(&isNumber);
  if (isNumber && days >= 0) s.offlineKeepDays = days;
  return s;
}

SiteSettings SiteSettings::Load() { return LoadFrom(SiteSettingsPath()); }

SiteSettings SiteSettings::LoadFrom(const QString& iniPath) {
  Result<SiteSettings> read = ReadFrom(iniPath);
  return read.ok() ? std::move(read).value() : SiteSettings();
}

QString SiteSettings::EffectiveLocalIp() const {
  return localIp.isEmpty() ? MachineLocalIpv4() : localIp;
}

}  // namespace kt

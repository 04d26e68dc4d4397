/*
 * Builds SiteSettings from terminal.ini in the system folder, then from the .ini drop-ins of
 * terminal.ini.d in name order. Each file is applied over what the earlier ones left, so a later
 * file's key overrides an earlier one. ApplyFile reads each key with IniValue. A value that does
 * not parse or is out of range usually leaves the field as it was and adds a message to problems;
 * IniProblems' findings and dangling links add messages too. ReadFrom fails on a file that exists
 * but cannot be read, and LoadFrom turns that failure into a plain default object.
 */
#include "config/SiteSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "base/RegularFile.h"
#include "config/ConfigDir.h"
#include "config/IniCheck.h"
#include "config/IniText.h"
#include "config/LocalAddress.h"

namespace kt {

namespace {

QString SiteSettingsPath() { return GetSystemDir() + QStringLiteral("/terminal.ini"); }

}  // namespace

Result<SiteSettings> SiteSettings::Read() { return ReadFrom(SiteSettingsPath()); }

namespace {

// The drop-ins of `folder` in name order (compared character by character, whatever the locale):
// files ending in ".ini"; a dpkg or editor leftover ("x.ini~", "x.ini.dpkg-old") is no drop-in.
QStringList DropIns(const QString& folder) {
  // Folders, devices and FIFOs at such a name count too: they are refused like the main file.
  QStringList names = QDir(folder).entryList({QStringLiteral("*.ini")},
                                             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                             QDir::Unsorted);
  // QString's operator< compares UTF-16 code units, so the order does not depend on the locale.
  // For example, "10-x.ini" sorts before "9-x.ini".
  std::sort(names.begin(), names.end());
  QStringList paths;
  for (const QString& name : names) paths << QDir(folder).filePath(name);
  return paths;
}

// Applies the keys `bytes` sets onto `s`.
void ApplyFile(SiteSettings& s, const QString& path, const QByteArray& bytes) {
  // Sets `into` only when the key is present. With emptyKeepsDefault, a value such as "port="
  // leaves the earlier value; otherwise the empty text replaces it. No message is added either
  // way.
  auto read = [&](const char* section, const char* key, QString& into, bool emptyKeepsDefault) {
    const auto v = IniValue(bytes, QLatin1String(section), QLatin1String(key));
    if (v && !(emptyKeepsDefault && v->isEmpty())) into = *v;
  };
  // A whole number of seconds from `min` to `max`; anything else keeps what `into` holds.
  auto readSecondsFrom = [&](const char* section, const char* key, int min, int max, int& into) {
    const auto v = IniValue(bytes, QLatin1String(section), QLatin1String(key));
    if (!v) return;
    bool number = false;
    const int seconds = v->toInt(&number);
    // An empty value keeps the field silently. A value such as "0" (below the lower bound of 1) or
    // "abc" also keeps it, and adds a message naming the value in force before this file.
    if (number && seconds >= min && seconds <= max)
      into = seconds;
    else if (!v->isEmpty())
      s.problems << QStringLiteral(
                        "%1: %2 \"%3\" is not a number of seconds from %4 to %5; %6 is used")
                        .arg(path, QLatin1String(key), *v)
                        .arg(min)
                        .arg(max)
                        .arg(into);
  };
  // Lower bound 1: zero seconds is refused for these keys.
  auto readSeconds = [&](const char* section, const char* key, int max, int& into) {
    readSecondsFrom(section, key, 1, max, into);
  };
  read("scale", "port", s.scalePort, true);
  read("printer", "name", s.printerName, false);
  read("printer", "pdf_dir", s.printerPdfDir, false);
  read("terminal", "exit_code", s.exitCode, true);
  read("terminal", "local_ip", s.localIp, false);
  read("terminal", "close_ip_min", s.closeIpMin, true);
  read("inquiry", "export_dir", s.inquiryExportDir, false);
  read("inquiry", "printer", s.inquiryPrinter, false);
  if (const auto pages =
          IniValue(bytes, QStringLiteral("inquiry"), QStringLiteral("preview_pages_max"))) {
    bool number = false;
    // The bound is only from below; there is no upper limit, and "0" is reported.
    const int most = pages->trimmed().toInt(&number);
    if (number && most >= 1)
      s.previewPagesMax = most;
    else if (!pages->isEmpty())
      s.problems << QStringLiteral(
                        "%1: preview_pages_max \"%2\" is not a number of pages from 1; %3 is used")
                        .arg(path, *pages)
                        .arg(s.previewPagesMax);
  }
  read("metrics", "textfile", s.metricsTextfile, false);
  if (const auto requireStable =
          IniValue(bytes, QStringLiteral("scale"), QStringLiteral("require_stable"))) {
    static const QStringList off = {QStringLiteral("0"), QStringLiteral("false"),
                                    QStringLiteral("no"), QStringLiteral("off")};
    // An empty value keeps the current setting. Any other text outside 0/false/no/off, in any case
    // (e.g. "maybe"), switches the check on without a message.
    if (!requireStable->trimmed().isEmpty())
      s.requireStable = !off.contains(requireStable->trimmed().toLower());
  }
  if (const auto settle =
          IniValue(bytes, QStringLiteral("scale"), QStringLiteral("settle_wait_s"))) {
    bool number = false;
    const double seconds = settle->trimmed().toDouble(&number);
    // Fractions are accepted and rounded to milliseconds: 0.25 gives 250, and 0.0005 gives 1. The
    // message shows the current value divided by 1000, so it reads in seconds.
    if (number && seconds >= 0 && seconds <= SiteSettings::kMaxSettleWaitSeconds)
      s.settleWaitMs = qRound(seconds * 1000);
    else if (!settle->isEmpty())
      s.problems << QStringLiteral(
                        "%1: settle_wait_s \"%2\" is not a number of seconds from 0 to %3; %4 is "
                        "used")
                        .arg(path, *settle)
                        .arg(SiteSettings::kMaxSettleWaitSeconds)
                        .arg(s.settleWaitMs / 1000.0);
  }
  readSeconds("terminal", "kiosk_retry_s", SiteSettings::kMaxKioskRetrySeconds,
              s.kioskRetrySeconds);
  readSeconds("database", "query_timeout_s", SiteSettings::kMaxQueryTimeoutSeconds,
              s.queryTimeoutSeconds);
  // Uses the same upper bound as kiosk_retry_s.
  readSeconds("scale", "silent_warn_s", SiteSettings::kMaxKioskRetrySeconds,
              s.scaleSilentWarnSeconds);
  if (const auto journal = IniValue(bytes, QStringLiteral("offline"), QStringLiteral("journal"))) {
    static const QStringList on = {QStringLiteral("on"), QStringLiteral("1"),
                                   QStringLiteral("true"), QStringLiteral("yes")};
    static const QStringList off = {QString(), QStringLiteral("off"), QStringLiteral("0"),
                                    QStringLiteral("false"), QStringLiteral("no")};
    // Comparison is case-insensitive after trimming. An empty value is off without a message; text
    // such as "enabled" gives off plus a message.
    const QString value = journal->trimmed().toLower();
    s.offlineJournal = on.contains(value);
    // A site that meant "on" and wrote it otherwise would lose its rolls in the next outage.
    if (!s.offlineJournal && !off.contains(value))
      s.problems << QStringLiteral("%1: journal \"%2\" is neither on nor off; off is used")
                        .arg(path, *journal);
  }
  readSecondsFrom("offline", "save_wait_s", 1, SiteSettings::kMaxSaveWaitSeconds,
                  s.saveWaitSeconds);
  // Unlike the other second counts, the lower bound here is kMinProbeSeconds rather than 1.
  readSecondsFrom("offline", "probe_s", SiteSettings::kMinProbeSeconds,
                  SiteSettings::kMaxProbeSeconds, s.probeSeconds);
  if (const auto keep = IniValue(bytes, QStringLiteral("offline"), QStringLiteral("keep_days"))) {
    bool number = false;
    const int days = keep->trimmed().toInt(&number);
    // Zero days is accepted and there is no upper limit.
    if (number && days >= 0)
      s.offlineKeepDays = days;
    else if (!keep->isEmpty())
      s.problems << QStringLiteral("%1: keep_days \"%2\" is not a number of days; %3 is used")
                        .arg(path, *keep)
                        .arg(s.offlineKeepDays);
  }
  if (const auto scale = IniValue(bytes, QStringLiteral("terminal"), QStringLiteral("scale"))) {
    bool number = false;
    const QString text = scale->trimmed();
    const double factor = text.toDouble(&number);
    // Empty or "auto" in any case sets 0, the value that stands for automatic.
    if (text.isEmpty() || text.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
      s.windowScale = 0;
    else if (number && factor >= SiteSettings::kMinWindowScale &&
             factor <= SiteSettings::kMaxWindowScale)
      s.windowScale = factor;
    else
      s.problems << QStringLiteral(
                        "%1: scale \"%2\" is neither auto nor a number from %3 to %4; "
                        "auto is used")
                        .arg(path, *scale)
                        .arg(SiteSettings::kMinWindowScale)
                        .arg(SiteSettings::kMaxWindowScale);
  }
  // The file's structural findings come after its value messages, each prefixed with the file's
  // path.
  for (const QString& problem : IniProblems(bytes))
    s.problems << QStringLiteral("%1: %2").arg(path, problem);
}

}  // namespace

Result<SiteSettings> SiteSettings::ReadFrom(const QString& iniPath) {
  SiteSettings s;
  // The main file is read first and the drop-ins follow, which gives drop-ins the last word on any
  // key both set.
  for (const QString& path : QStringList{iniPath} + DropIns(iniPath + QStringLiteral(".d"))) {
    const RegularFileRead file = ReadRegularFile(path, kIniFileMaxBytes);
    // A missing file is skipped. A missing main file with no drop-ins yields the defaults and an
    // empty `files` list.
    if (file.status == RegularFileRead::Status::Missing) {
      // A link left pointing nowhere (its file moved, a package's target removed) reads as no
      // file: the defaults would run the terminal while its site believes its own file does.
      if (const QFileInfo link(path); link.isSymLink())
        s.problems << QStringLiteral(
                          "%1: a symbolic link to %2, which does not exist; nothing "
                          "is read from it")
                          .arg(path, link.symLinkTarget());
      continue;
    }
    // A file that exists but is refused ends the whole read, even when it is a drop-in, so nothing
    // applied from earlier files is returned.
    if (!file.ok()) return Result<SiteSettings>::Failure(file.error);
    // `files` lists only the files actually applied, in the order they were applied.
    s.files << path;
    ApplyFile(s, path, file.bytes);
  }
  return s;
}

SiteSettings SiteSettings::Load() { return LoadFrom(SiteSettingsPath()); }

SiteSettings SiteSettings::LoadFrom(const QString& iniPath) {
  Result<SiteSettings> read = ReadFrom(iniPath);
  // On failure the error text is dropped. The default object carries no problems and no files.
  return read.ok() ? std::move(read).value() : SiteSettings();
}

QString SiteSettings::EffectiveLocalIp() const {
  // An empty local_ip, whether unset or written empty, queries the interfaces again on every call.
  return localIp.isEmpty() ? MachineLocalIpv4() : localIp;
}

}  // namespace kt

#pragma once
// Site values of one terminal: the built-in defaults below, then GetSystemDir()/terminal.ini (the
// site's file, which the package creates once and never touches again), then the drop-ins
// terminal.ini.d/*.ini beside it in name order, each overriding what came before (format: see
// config/IniText.h). A plant's fleet tool can drop its own file there without editing the site's.

#include <QString>
#include <QStringList>

#include "base/Result.h"

namespace kt {

struct SiteSettings {
  QString scalePort = QStringLiteral("/dev/ttyS1");  // [scale] port: the second serial port
  QString printerName;                               // [printer] name: empty = system default
  QString printerPdfDir;                             // [printer] pdf_dir: labels as PDF files there
  QString exitCode = QStringLiteral("4127");         // [terminal] exit_code, compared exactly
  QString localIp;                                   // [terminal] local_ip: empty = the machine's
  // [scale] require_stable: a reading the scale marks as moving is not booked; SAVE waits up to
  // [scale] settle_wait_s for a settled one. A scale that sends no mark at all counts as settled.
  bool requireStable = true;
  int settleWaitMs = 3000;
  static constexpr int kMaxSettleWaitSeconds = 30;
  // [terminal] close_ip_min: a terminal closes orders only when the last three characters of its
  // address sort below this text.
  QString closeIpMin = QStringLiteral("160");
  // [terminal] kiosk_retry_s: under --kiosk, how long the start-up failure box stays before the
  // program ends for the service to start it again.
  int kioskRetrySeconds = kDefaultKioskRetrySeconds;
  static constexpr int kDefaultKioskRetrySeconds = 30;
  static constexpr int kMaxKioskRetrySeconds = 24 * 60 * 60;
  // [database] query_timeout_s: how long a statement or transaction step may wait for the SQL
  // Server's answer before it fails and the connection is closed (DbConnector::SetQueryTimeout).
  int queryTimeoutSeconds = kDefaultQueryTimeoutSeconds;
  static constexpr int kDefaultQueryTimeoutSeconds = 15;
  static constexpr int kMaxQueryTimeoutSeconds = 300;

  // The files read, in the order they were applied.
  QStringList files;
  // Files that do not read as ini files, one text per problem naming the file and the line.
  // Their readable lines still count; start-up and --check say so instead of going on silently.
  QStringList problems;
  // [inquiry] export_dir: where the inquiry's save dialogs start; empty = the documents folder.
  QString inquiryExportDir;
  // [inquiry] printer: the queue the inquiry's print dialog starts on; empty = the system default,
  // unless that is the label printer (then no queue until one is picked).
  QString inquiryPrinter;
  // [inquiry] preview_pages_max: a print preview of more pages asks before it is made.
  int previewPagesMax = 2000;
  // [offline] journal: rolls that cannot reach the database are kept in a journal on this
  // terminal and sent once it answers again. Off unless on, 1, true or yes (any case).
  bool offlineJournal = false;
  // [offline] keep_days: sent rolls stay in the journal this many days for audit (a number of
  // 0 or more; anything else keeps 7).
  int offlineKeepDays = 7;
  // [offline] save_wait_s: with the journal on, how long the window waits for the database before
  // it counts as away: a save not committed by then is journalled, a read uses the kept copy.
  int saveWaitSeconds = 5;
  static constexpr int kMaxSaveWaitSeconds = 60;
  // [offline] probe_s: while idle, the database thread asks the server a light question this
  // often, so the band, the status line and the metrics know its state before a touch fails.
  int probeSeconds = 30;
  static constexpr int kMinProbeSeconds = 5;
  static constexpr int kMaxProbeSeconds = 600;
  // [scale] silent_warn_s: a scale whose port is open but which has sent nothing for this many
  // seconds is named in the operations log (once, and once more when it talks again).
  int scaleSilentWarnSeconds = 60;
  // [metrics] textfile: where the terminal keeps its state in Prometheus' text format for
  // node-exporter's textfile collector; empty = no file.
  QString metricsTextfile;
  // [terminal] scale: the window's 1024 x 768 layout grown uniformly by this factor (1 to 4);
  // 0 = auto: to fit the screen under --kiosk (grown or shrunk), 1 elsewhere.
  double windowScale = 0;
  static constexpr double kMinWindowScale = 1, kMaxWindowScale = 4;

  // A missing file or key keeps the default. An empty scale port, exit code or close_ip_min also
  // keeps the default: an empty exit code would let anyone close the terminal with an empty
  // entry, an empty close_ip_min would silently take the right to close orders from every terminal.
  // require_stable is off when 0, false, no, off (any case); empty keeps it on, and any other
  // value turns it on, so a mistyped "ture" errs on the side of not booking a moving weight.
  // settle_wait_s is a number of seconds from 0 to kMaxSettleWaitSeconds (a fraction allowed);
  // anything else keeps the default (and is a problem). A path that is no
  // regular file, or a file larger than kIniFileMaxBytes, is a failure: start-up must not go on
  // with settings nobody wrote. The file is read once. kiosk_retry_s is a whole number of seconds
  // from 1 to kMaxKioskRetrySeconds, query_timeout_s one from 1 to kMaxQueryTimeoutSeconds,
  // silent_warn_s one from 1 to kMaxKioskRetrySeconds; a scale is auto or a number from
  // kMinWindowScale to kMaxWindowScale; anything else keeps the default (and is a problem).
  static Result<SiteSettings> Read();
  // `iniPath`, then the drop-in folder `iniPath` + ".d".
  static Result<SiteSettings> ReadFrom(const QString& iniPath);
  // The same, with the defaults in place of a failure.
  static SiteSettings Load();
  static SiteSettings LoadFrom(const QString& iniPath);

  // local_ip when set, else the machine's first non-loopback IPv4 address.
  QString EffectiveLocalIp() const;
};

}  // namespace kt

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QTextStream>

#include <langinfo.h>
#include <clocale>
#include <cstring>
#include <memory>
#include <optional>

#include "app/DisplayCheck.h"
#include "app/RuntimeDir.h"
#include "app/SiteCheck.h"
#include "app/StopSignals.h"
#include "app/SystemdNotify.h"
#include "app/WindowScale.h"
#include "app/gui/KioskStage.h"
#include "app/gui/QtKorean.h"
#include "app/gui/ServiceReporter.h"
#include "app/gui/TerminalStartup.h"
#include "base/JournalStream.h"
#include "base/OperationsLog.h"
#include "base/ProgramInfo.h"
#include "config/SiteSettings.h"
#include "terminal/gui/TerminalWindow.h"

namespace {

// --check, --help and --version open no window, so they also work over ssh, from a service or
// before the touch screen is wired: they run on Qt's offscreen platform.
bool WantsNoWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"--check", "-h", "--help", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The metrics' start time: when the process began, not when its window was first up.
  kt::ProgramStartSeconds();
  // Before anything can log: Qt's own warnings from the platform's start reach the journal with
  // their priority too.
  kt::RouteMessagesToJournal();
  if (WantsNoWindow(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  kt::ProvideRuntimeDir();
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (const QString missing = kt::MissingDisplayReason(arguments); !missing.isEmpty()) {
    kt::WriteStandardError(QtCriticalMsg, QStringLiteral("knit-terminal: ") + missing);
    return 1;
  }
  // The window's scale is Qt's, fixed when the application is made: the site settings are read
  // first (once; start-up takes them over).
  const bool noWindow = WantsNoWindow(argc, argv);
  const bool kioskMode = arguments.contains(QStringLiteral("--kiosk"));
  std::optional<kt::Result<kt::SiteSettings>> site;
  if (!noWindow) {
    site = kt::SiteSettings::Read();
    if (site->ok()) kt::ApplyWindowScale(site->value(), kioskMode, argv[0]);
  }
  QApplication app(argc, argv);
  // unixODBC converts statement text with the C library's character set; Korean literals only
  // survive under UTF-8, whatever locale the terminal PC was started with.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  // The operations log and the site check are English: the system's reasons (strerror, and Qt's
  // file errors built on it) are taken in the C locale, never in the PC's language. The screen's
  // texts are the program's own and keep both languages; Qt's buttons come from its translation.
  std::setlocale(LC_MESSAGES, "C");

  QCommandLineParser parser;
  kt::DescribeProgram(
      parser, QStringLiteral("knit-terminal"),
      QStringLiteral("The production-floor terminal of a circular-knitting plant. "
                     "Configuration folder: $KT_CONFIG_DIR, else /etc/knit-terminal."));
  const QCommandLineOption check(
      QStringLiteral("check"),
      QStringLiteral(
          "Check the site without opening a window: connection record, database, tables, "
          "routines, scale, printer, Korean font. Exit status 0 only when all pass."));
  parser.addOption(check);
  const QCommandLineOption kiosk(
      QStringLiteral("kiosk"),
      QStringLiteral("Run as the kiosk service does: a start-up failure box shows a count-down, "
                     "closes itself after [terminal] kiosk_retry_s seconds (default 30) and the "
                     "program ends with status 1, so that the service starts it again."));
  parser.addOption(kiosk);
  parser.process(app);
  kt::InstallOperationsLogFormat();

  if (parser.isSet(check)) {
    // The check prints its own lines; the operations log would only repeat them on stderr.
    QLoggingCategory::setFilterRules(QStringLiteral("kt.*=false"));
    QTextStream out(stdout);
    return kt::RunSiteCheck(out);
  }

  if (QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 11));
  if (!kt::InstallQtKorean(app))
    std::fprintf(stderr,
                 "knit-terminal: Qt's Korean translation (qtbase_ko.qm) is not "
                 "installed; Qt's own buttons and dialogs stay English\n");
  // A stop from outside (systemctl stop, an upgrade's restart) ends the program cleanly with
  // status 0, at any moment from here on; it is read between two handlers.
  kt::StopSignals stops;
  kt::TerminalStartup startup;
  kt::TerminalWindow* window = nullptr;
  std::unique_ptr<kt::ServiceReporter> reporter;
  QObject::connect(&stops, &kt::StopSignals::stopRequested, &app, [&](int signal) {
    kt::LogStopBySignal(kt::StopSignals::NameOf(signal));
    if (reporter) reporter->Stopping();
    if (window)
      window->CloseProgram();
    else
      QApplication::exit(0);
  });
  startup.SetKiosk(parser.isSet(kiosk));
  startup.SetServiceNotify(&kt::NotifySystemd, kt::SystemdWatchdogUsec());
  if (site) startup.SetSiteSettings(std::move(*site));
  // Under --kiosk the stage is up before start-up: its failure box (a server down at 06:00)
  // stands where the terminal would, not at the screen's corner.
  std::unique_ptr<kt::KioskStage> stage;
  if (parser.isSet(kiosk)) {
    stage = std::make_unique<kt::KioskStage>();
    stage->ShowOnScreen();
  }
  window = startup.Start();
  if (!window) return 1;
  reporter =
      std::make_unique<kt::ServiceReporter>(*window, &kt::NotifySystemd, kt::SystemdWatchdogUsec());
  // The exit panel's code ends the program with status 0: a clean stop, which the kiosk service
  // does not restart (a crash ends otherwise and is restarted).
  QObject::connect(window, &kt::TerminalWindow::exitRequested, &app, [&] {
    reporter->Stopping();
    QApplication::exit(0);
  });
  if (stage) {
    stage->Hold(*window);
    window->show();
    stage->ShowOnScreen();
    stage->activateWindow();
  } else {
    window->show();
    window->activateWindow();
  }
  return app.exec();
}

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>

#include "app/DisplayCheck.h"
#include "app/gui/TerminalStartup.h"
#include "terminal/gui/TerminalWindow.h"

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (const QString missing = kt::MissingDisplayReason(arguments); !missing.isEmpty()) {
    std::fprintf(stderr, "knit-terminal: %s\n", missing.toUtf8().constData());
    return 1;
  }
  QApplication app(argc, argv);
  // unixODBC converts statement text with the C library's character set; Korean literals only
  // survive under UTF-8, whatever locale the terminal PC was started with.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  QApplication::setApplicationName(QStringLiteral("knit-terminal"));
  if (QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 11));

  kt::TerminalStartup startup;
  kt::TerminalWindow* window = startup.Start();
  if (!window) return 1;
  QObject::connect(window, &kt::TerminalWindow::exitRequested, &app, [] { QApplication::exit(0); });
  window->show();
  window->activateWindow();
  return app.exec();
}

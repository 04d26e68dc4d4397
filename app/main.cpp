#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "app/gui/TerminalStartup.h"
#include "terminal/gui/TerminalWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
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

#include "app/WindowScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace kt {

double WindowScaleFor(double setting, bool kiosk, QSize screen) {
  if (setting > 0) return setting;
  if (!kiosk || screen.isEmpty()) return 1;
  return std::min(double(screen.width()) / kLayoutSize.width(),
                  double(screen.height()) / kLayoutSize.height());
}

double ApplyWindowScale(const SiteSettings& site, bool kiosk, const char* program) {
  if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
  QSize screen;
  if (site.windowScale <= 0 && kiosk) {
    // Its own argument list: the application made afterwards gets the program's untouched.
    int argc = 1;
    char* argv[] = {const_cast<char*>(program), nullptr};
    QGuiApplication probe(argc, argv);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->size();
  }
  // Qt draws widgets wrongly below 1: what must shrink, the kiosk stage shrinks.
  const double factor = std::max(1.0, WindowScaleFor(site.windowScale, kiosk, screen));
  if (factor != 1) qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 6));
  return factor;
}

}  // namespace kt

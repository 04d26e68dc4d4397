// The cold start's yardstick: the least a QtWidgets program does to show a 1024 x 768 window,
// linked against QtWidgets alone, ending right after its first paint.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

class FirstPaintEnds : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QTimer::singleShot(0, [] { std::_Exit(0); });
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstPaintEnds window;
  window.resize(1024, 768);
  window.show();
  return app.exec() == 0 ? 4 : 5;
}

// The hung-server figures: a terminal with the journal on, its connection moved to a SQL Server
// that logs in and then never answers (tests/support/HungSqlServer.h), weighed like a shift.
// Prints how long the window's thread took to answer a ping (a call posted to it from another
// thread every 100 ms, timed until it ran) over the run, first while the server takes logins and
// hangs each statement (the probe's connection live), then while it answers no login either
// (every probe logs in afresh and waits for the login timeout); and SAVE -> label while offline
// (the press until the label's file exists). Measurements, not checks: the run fails only when
// the terminal could not be brought to the state it measures.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "gui/support/HungServerLink.h"
#include "gui/support/PlantFloor.h"
#include "print/LabelFields.h"
#include "stress/Runs.h"

namespace kt::stress {

namespace {

struct Spread {
  double median = 0, max = 0;
  int count = 0;
};

Spread SpreadOf(std::vector<double> ms) {
  Spread s;
  s.count = static_cast<int>(ms.size());
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.median = ms[ms.size() / 2];
  s.max = ms.back();
  return s;
}

// Pings the window's thread from a thread of its own every 100 ms for `seconds` while that
// thread runs its event loop.
Spread PingRoundTrips(int seconds) {
  std::vector<double> trips;
  std::atomic<bool> stop{false};
  std::thread pinger([&] {
    while (!stop) {
      std::atomic<bool> back{false};
      QElapsedTimer trip;
      trip.start();
      QMetaObject::invokeMethod(QCoreApplication::instance(), [&back] { back = true; });
      while (!back && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (back) trips.push_back(trip.nsecsElapsed() / 1e6);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  QElapsedTimer all;
  all.start();
  while (all.elapsed() < seconds * 1000) QTest::qWait(20);
  stop = true;
  pinger.join();
  return SpreadOf(trips);
}

QString Line(const char* what, const Spread& s) {
  return QStringLiteral("%1: median %2 ms, max %3 ms, %4 samples")
      .arg(QLatin1String(what))
      .arg(s.median, 0, 'f', 1)
      .arg(s.max, 0, 'f', 1)
      .arg(s.count);
}

}  // namespace

int RunHungServer(const RunOptions& options) {
  const int seconds = options.seconds;
  QTemporaryDir state;
  qputenv("STATE_DIRECTORY", QFile::encodeName(state.path()));
  test::HungSqlServer server;
  test::PlantFloor floor(
      {.ini = "[offline]\njournal = on\n", .pdfLabels = true, .labelWaitSeconds = 0});
  if (!server.Listening() || !floor.Ready() || !floor.Op().WalkToBoard(1, "A-03") ||
      !test::ConnectToHungServer(floor.Terminal(), server)) {
    std::fprintf(stderr, "hung: the terminal could not be set up\n");
    return 2;
  }
  QElapsedTimer first;
  first.start();
  // The first touch that needs the server meets the time limit; the terminal is offline then.
  if (!floor.Op().WalkToBoard(1, "A-03") || floor.W().offline.LBLOFFLINE->isHidden()) {
    std::fprintf(stderr, "hung: the terminal did not go offline\n");
    return 2;
  }
  const qint64 firstMs = first.elapsed();

  std::vector<double> saves;
  for (int i = 0; i < 10; ++i) {
    QElapsedTimer save;
    save.start();
    if (!floor.Op().WalkToOrder(1, "A-03", "1")) return 2;
    const QString roll = floor.W().entry.LBLROLL_NO->text();
    floor.W().entry.LBLWEIGHT->setText(QStringLiteral("%1kg").arg(10 + i));
    QElapsedTimer press;
    press.start();
    if (!floor.Op().Press(QStringLiteral("BTNSAVE"))) return 2;
    if (!floor.Pdfs().contains(LabelPdfFileName(roll))) {
      std::fprintf(stderr, "hung: no label for %s\n", qPrintable(roll));
      return 2;
    }
    saves.push_back(press.nsecsElapsed() / 1e6);
  }

  const Spread live = PingRoundTrips(seconds);
  server.SetLoginAnswered(false);
  const Spread noLogin = PingRoundTrips(seconds);
  std::printf("hung: query_timeout_s 15, login timeout 5 s, probe every 3 s, %d s per state\n",
              seconds);
  std::printf("hung: first touch after the server hung (machine list): %lld ms\n",
              static_cast<long long>(firstMs));
  std::printf("hung: %s\n", qPrintable(Line("SAVE -> label offline", SpreadOf(saves))));
  std::printf("hung: %s\n", qPrintable(Line("ping, statements hang (live connection)", live)));
  std::printf("hung: %s\n", qPrintable(Line("ping, logins hang (no connection)", noLogin)));
  std::printf("hung: logins answered %d, statements received %d\n", server.Logins(),
              server.Statements());
  qunsetenv("STATE_DIRECTORY");
  return 0;
}

}  // namespace kt::stress

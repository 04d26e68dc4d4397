// How long BTNSAVE keeps the operator waiting, the terminal's window shown: from the click to the
// committed row (the label window appears right after the commit) and to the finished label PDF
// (its window's wait is set to 0 here, three seconds on the floor). The click is followed until
// the PDF is there, in the window's event loop: a save whose work finishes after the click has
// returned is timed to its end all the same.
//
// Each round picks the order by clicking (not timed, each click's panel waited for), puts a
// weight on LBLWEIGHT, clicks BTNSAVE (timed), then removes the roll and its PDF again so every
// round saves the same roll number on a database of the same size. The second run does it while
// another process (the sqlite3 shell) holds a read transaction on the file, as a backup or a
// report tool does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <memory>
#include <optional>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "database/EmbeddedDatabase.h"
#include "gui/support/MessageBoxGuard.h"
#include "orders/gui/OrderGrid.h"
#include "support/HeldReader.h"
#include "terminal/gui/TerminalWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

// Longer than any panel takes on a healthy embedded file.
constexpr int kPanelWaitMs = 10000;

// Notes when the label window FRMPRT comes on screen.
class LabelShown : public QObject {
 public:
  std::optional<Clock::time_point> at;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !at && watched->objectName() == QLatin1String("FRMPRT"))
      at = Clock::now();
    return false;
  }
};

class Plant {
 public:
  Plant() : clock_(QDateTime(QDate(2024, 3, 1), QTime(10, 0))) {
    for (const char* var : {"KT_CONFIG_DIR", "ODBCSYSINI"}) qputenv(var, dir_.path().toUtf8());
    qputenv("ODBCINI", dir_.filePath("odbc-user.ini").toUtf8());
    qputenv("FREETDSCONF", dir_.filePath("freetds.conf").toUtf8());
    {
      QFile ini(dir_.filePath("terminal.ini"));
      if (ini.open(QIODevice::WriteOnly))
        ini.write(QStringLiteral(
                      "[scale]\nport=%1\n[printer]\npdf_dir=%2\n[terminal]\nlocal_ip=10.1.2.164\n")
                      .arg(dir_.filePath("no-scale"), LabelDir())
                      .toUtf8());
    }
    QString error;
    ok_ = kt::CreateFixtureDatabase(dir_.filePath("plant.db"), &error);
    for (kt::DbConnector* c : {&terminalDb_, &cleanupDb_}) {
      c->Server(QStringLiteral("sqlite"));
      c->Database(dir_.filePath("plant.db"));
      ok_ = ok_ && c->Connect();
    }
    cleanup_.Connection(cleanupDb_);
    window_ = std::make_unique<kt::TerminalWindow>(terminalDb_, kt::SiteSettings::Load(), clock_);
    window_->SetLabelWaitSeconds(0);
    window_->show();
    ok_ = ok_ && QTest::qWaitForWindowExposed(window_.get());
    window_->Activate();
    window_->TimerTick();
  }

  bool Ok() const { return ok_; }
  kt::TerminalWidgets& W() { return window_->Widgets(); }
  QString LabelDir() const { return dir_.filePath("labels"); }
  QString DatabasePath() const { return dir_.filePath("plant.db"); }

  // Department 01, machine A-03, order serial 1; returns the roll number, empty on failure.
  QString Pick() {
    kt::TerminalWidgets& w = W();
    const auto machine = [&]() -> QAbstractButton* {
      for (int k = 1; k < static_cast<int>(w.machines.BTN_HO.size()); ++k)
        if (!w.machines.BTN_HO[k]->isHidden() &&
            w.machines.BTN_HO[k]->text() == QLatin1String("A-03"))
          return w.machines.BTN_HO[k];
      return nullptr;
    };
    const auto slot = [&] {
      for (int k = 1; k <= 5; ++k)
        if (!w.board.SPORD[k]->isHidden() &&
            kt::GridRow(w.board.SS, k).trimmed(kt::kColOrdSerl) == QLatin1String("1"))
          return k;
      return 0;
    };
    w.machines.BTN_S[1]->click();
    if (!QTest::qWaitFor([&] { return machine() != nullptr; }, kPanelWaitMs)) return {};
    machine()->click();
    if (!QTest::qWaitFor([&] { return !w.board.SP3->isHidden() && slot(); }, kPanelWaitMs))
      return {};
    w.board.BTNORD[slot()]->click();
    if (!QTest::qWaitFor([&] { return !w.entry.SP4->isHidden(); }, kPanelWaitMs)) return {};
    return w.entry.LBLROLL_NO->text();
  }

  bool Labelled(const QString& roll) const {
    return QFile::exists(QDir(LabelDir()).filePath(roll + ".pdf"));
  }

  bool Remove(const QString& roll) {
    return cleanup_.ExecuteSql(
               QStringLiteral("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = '%1'").arg(roll)) &&
           QFile::remove(QDir(LabelDir()).filePath(roll + ".pdf"));
  }

 private:
  QTemporaryDir dir_;
  kt::FixedClock clock_;
  kt::DbConnector terminalDb_;
  kt::DbConnector cleanupDb_;
  kt::DbRecordset cleanup_;
  std::unique_ptr<kt::TerminalWindow> window_;
  bool ok_ = false;
};

void BM_RollSave(benchmark::State& state) {
  Plant plant;
  if (!plant.Ok()) {
    state.SkipWithError("fixture plant not created");
    return;
  }
  std::optional<kt::test::HeldReader> reader;
  if (state.range(0) != 0 && !reader.emplace(plant.DatabasePath()).Holding()) {
    state.SkipWithError(qPrintable(QStringLiteral("no reader: ") + reader->Errors()));
    return;
  }
  LabelShown shown;
  qApp->installEventFilter(&shown);
  kt::test::MessageBoxGuard messages(QMessageBox::Ok);
  double toCommit = 0;
  for (auto _ : state) {
    const QString roll = plant.Pick();
    if (roll.isEmpty()) {
      state.SkipWithError("order pick failed");
      break;
    }
    plant.W().entry.LBLWEIGHT->setText(QStringLiteral("+  12.35kg"));
    shown.at.reset();
    const auto start = Clock::now();
    plant.W().entry.BTNSAVE->click();
    const bool labelled = QTest::qWaitFor([&] { return plant.Labelled(roll); }, kPanelWaitMs);
    const auto done = Clock::now();
    if (!labelled || !messages.LastText().isEmpty() || !shown.at || !plant.Remove(roll)) {
      state.SkipWithError(
          qPrintable(QStringLiteral("roll or label missing ") + messages.LastText()));
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(done - start).count());
    toCommit += std::chrono::duration<double, std::milli>(*shown.at - start).count();
  }
  qApp->removeEventFilter(&shown);
  state.counters["to_commit_ms"] = benchmark::Counter(toCommit, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RollSave)
    ->ArgName("reader")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

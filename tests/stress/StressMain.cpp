// kt-stress: soak and stress runs of the terminal (make stress). See README, "Stress runs".
//
//   kt-stress kill-loop      [--kills N] [--min-ms A] [--max-ms B] [--seed S] [--dir D] [--unaimed]
//   kt-stress two-terminals  [--saves N] [--dir D]
//   kt-stress hostile        [--dir D]
//   kt-stress outage         [--kills N] [--seed S] [--dir D]
//   kt-stress soak           [--saves N] [--dir D]
//   kt-stress hung           [--seconds N]   (figures on a hung SQL Server; not in make stress)
//   kt-stress window-latency [--seconds N] [--rows a-on,a-off,...]   (figures; not in make stress)
//   kt-stress terminal       --db F --labels D --log F [--name T] [--saves N] [--max-attempts M]
//                            [--journal] [--weight-base H] [--drain] [--pause-in-transaction MS]
//
// Every run takes --inject FAULT (order-sums, alter, refuse: see StressPlant.h) to show that its
// checks catch a fault. The last is the terminal the others start as processes of their own.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "stress/Runs.h"
#include "stress/TerminalDriver.h"
#include "stress/TransactionPause.h"

namespace {

std::optional<QString> Option(const QStringList& args, const char* name) {
  const int i = static_cast<int>(args.indexOf(QLatin1String(name)));
  if (i < 0 || i + 1 >= args.size()) return std::nullopt;
  return args[i + 1];
}

int IntOption(const QStringList& args, const char* name, int fallback) {
  const auto v = Option(args, name);
  return v ? v->toInt() : fallback;
}

// The offscreen platform warns about every frameless window it cannot size; nothing else is
// dropped.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("propagateSizeHints"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: kt-stress kill-loop|two-terminals|hostile|outage|soak|hung|window-latency "
      "[options]\n"
      "       kt-stress terminal --db FILE --labels DIR --log FILE [--name T] [--saves N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Windows of their own without a screen: the runs drive the real widgets offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietOffscreen);
  QApplication app(argc, argv);
  // Every connection of every mode meets the stress plant's trigger.
  kt::stress::RegisterTransactionPause();
  const QStringList args = QApplication::arguments().mid(1);
  if (args.isEmpty()) return Usage();
  const QString mode = args[0];

  kt::stress::RunOptions run;
  run.workDir = Option(args, "--dir").value_or(QString());
  run.seed = static_cast<quint32>(IntOption(args, "--seed", 1));
  run.kills = IntOption(args, "--kills", run.kills);
  run.minKillMs = IntOption(args, "--min-ms", run.minKillMs);
  run.maxKillMs = IntOption(args, "--max-ms", run.maxKillMs);
  run.saves = IntOption(args, "--saves", run.saves);
  run.soakSaves = IntOption(args, "--saves", run.soakSaves);
  run.inject = Option(args, "--inject").value_or(QString());
  run.aim = !args.contains(QLatin1String("--unaimed"));
  run.seconds = IntOption(args, "--seconds", run.seconds);
  run.rows = Option(args, "--rows").value_or(QString());
  if (mode == QLatin1String("kill-loop")) return kt::stress::RunKillLoop(run);
  if (mode == QLatin1String("two-terminals")) return kt::stress::RunTwoTerminals(run);
  if (mode == QLatin1String("hostile")) return kt::stress::RunHostileValues(run);
  if (mode == QLatin1String("outage")) return kt::stress::RunOutage(run);
  if (mode == QLatin1String("soak")) return kt::stress::RunSoak(run);
  if (mode == QLatin1String("hung")) return kt::stress::RunHungServer(run);
  if (mode == QLatin1String("window-latency")) return kt::stress::RunWindowLatency(run);
  if (mode == QLatin1String("terminal")) {
    kt::stress::DriverOptions d;
    d.database = Option(args, "--db").value_or(QString());
    d.labels = Option(args, "--labels").value_or(QString());
    d.log = Option(args, "--log").value_or(QString());
    d.name = Option(args, "--name").value_or(d.name);
    d.saves = IntOption(args, "--saves", d.saves);
    d.maxAttempts = IntOption(args, "--max-attempts", d.maxAttempts);
    d.journal = args.contains(QLatin1String("--journal"));
    d.weightBase = IntOption(args, "--weight-base", 0);
    d.drain = args.contains(QLatin1String("--drain"));
    d.pauseInTransactionMs = IntOption(args, "--pause-in-transaction", 0);
    if (d.database.isEmpty() || d.labels.isEmpty() || d.log.isEmpty()) return Usage();
    return kt::stress::RunTerminalDriver(d);
  }
  return Usage();
}

// kt-scale-sim: a weighing scale on a pseudo-terminal, for the demo and the tests.
//
//   kt-scale-sim [--link PATH] [--interval-ms 200] [--weights 12.35,20 | --script FILE | --stdin]
//                [--hold-ms 3000] [--loop] [--format standard|plain] [--cr-only]
//
// Prints the pseudo-terminal's path on the first line of standard output, then sends one weight
// line every interval. On SIGTERM or SIGINT it stops and removes its link.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <memory>

#include "base/ProgramInfo.h"
#include "scale/ScaleSimulator.h"
#include "tools/kt-scale-sim/SimPty.h"

using namespace kt;

namespace {

// Read end and write end of a socket pair made in main: the signal handler writes to the second,
// and a notifier on the first wakes the event loop.
int g_signalPipe[2] = {-1, -1};

// Only a one-byte write happens here, as write may be called from a signal handler while Qt calls
// may not; its result is ignored.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &byte, 1);
}

// Prints the message and returns 2, the exit status for every setup failure.
int Fail(const QString& message) {
  std::fprintf(stderr, "kt-scale-sim: %s\n", qPrintable(message));
  return 2;
}

// Replaces an old link of ours, never a real file.
bool MakeLink(const QString& target, const QString& link, QString* error) {
  struct stat st {};
  const QByteArray path = QFile::encodeName(link);
  // lstat examines the link itself, so a dangling link left by an earlier run is still recognised
  // and replaced; when nothing exists there, the symlink is made directly.
  if (::lstat(path.constData(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      *error = link + QStringLiteral(" exists and is not a symlink");
      return false;
    }
    ::unlink(path.constData());
  }
  if (::symlink(QFile::encodeName(target).constData(), path.constData()) != 0) {
    *error = QStringLiteral("cannot create ") + link;
    return false;
  }
  return true;
}

// Lines typed on standard input: a weight, or "raw TEXT" as in a script.
class StdinReader {
 public:
  // The notifier is parented to the given object, while the reader itself is owned by the caller.
  StdinReader(ScaleSimulator& sim, QObject* parent) : sim_(sim) {
    notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, parent);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { read(); });
  }

 private:
  void read() {
    char buf[512];
    // A read of zero or less means end of input or an error; disabling the notifier stops it
    // firing again and again on a closed descriptor.
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      notifier_->setEnabled(false);  // end of input: the scale keeps its last weight
      return;
    }
    pending_.append(buf, std::size_t(n));
    // Only complete lines are parsed; a partial line waits in pending_ for the next read, so
    // "12.3" followed by "5\n" gives 12.35.
    for (auto nl = pending_.find('\n'); nl != std::string::npos; nl = pending_.find('\n')) {
      const Result<std::vector<SimStep>> steps = ParseSimScript(pending_.substr(0, nl));
      pending_.erase(0, nl + 1);
      // A bad line is reported and skipped; later lines are still read.
      if (!steps) {
        std::fprintf(stderr, "kt-scale-sim: %s\n", qUtf8Printable(steps.error()));
        continue;
      }
      // Raw steps are sent as given and the rest set the weight; the hold of a typed line is not
      // read here.
      for (const SimStep& s : steps.value()) s.raw ? sim_.SendRaw(s.bytes) : sim_.SetWeight(s.kg);
    }
    // Text longer than 4096 bytes without a newline is thrown away rather than kept growing.
    if (pending_.size() > 4096) pending_.clear();
  }

  ScaleSimulator& sim_;
  QSocketNotifier* notifier_;
  std::string pending_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser cli;
  DescribeProgram(
      cli, QStringLiteral("kt-scale-sim"),
      QStringLiteral(
          "A weighing scale on a pseudo-terminal: prints the pseudo-terminal's path, then one weight\n"
          "line every interval (ST,GS,+  12.35kg and CR LF), with unstable lines (US) while a new\n"
          "weight settles.\n"
          "Script and --stdin lines: a weight in kg with an optional hold in ms (\"12.35 5000\"), or\n"
          "\"raw TEXT\": TEXT is sent once, as it is, without a line end; escapes in TEXT:\n"
          "\\r \\n \\t \\\\ and \\xHH. Blank lines and lines starting with # are skipped."));
  cli.addOptions({
      {QStringLiteral("link"), QStringLiteral("Symlink PATH to the pseudo-terminal."),
       QStringLiteral("PATH")},
      {QStringLiteral("interval-ms"), QStringLiteral("Milliseconds between lines (200)."),
       QStringLiteral("MS"), QStringLiteral("200")},
      {QStringLiteral("weights"), QStringLiteral("Weights in kg to play in turn, e.g. 12.35,20."),
       QStringLiteral("LIST")},
      {QStringLiteral("script"),
       QStringLiteral("Script file: a weight [hold ms] or raw TEXT a line (see above)."),
       QStringLiteral("FILE")},
      {QStringLiteral("stdin"), QStringLiteral("Read weights typed on standard input.")},
      {QStringLiteral("hold-ms"), QStringLiteral("How long each weight stays on (3000)."),
       QStringLiteral("MS"), QStringLiteral("3000")},
      {QStringLiteral("loop"), QStringLiteral("Start the weights or script over at the end.")},
      {QStringLiteral("format"),
       QStringLiteral("standard (ST,GS,+  12.35kg) or plain (  12.35kg)."),
       QStringLiteral("FORMAT"), QStringLiteral("standard")},
      {QStringLiteral("cr-only"), QStringLiteral("End lines with CR alone instead of CR LF.")},
  });
  cli.process(app);

  bool ok = false;
  // The values default to "200" and "3000", so only an explicit non-number or a value below 1
  // fails.
  const int intervalMs = cli.value(QStringLiteral("interval-ms")).toInt(&ok);
  if (!ok || intervalMs < 1) return Fail(QStringLiteral("--interval-ms needs a positive number"));
  const int holdMs = cli.value(QStringLiteral("hold-ms")).toInt(&ok);
  if (!ok || holdMs < 1) return Fail(QStringLiteral("--hold-ms needs a positive number"));
  const QString formatName = cli.value(QStringLiteral("format"));
  if (formatName != QLatin1String("standard") && formatName != QLatin1String("plain"))
    return Fail(QStringLiteral("--format is standard or plain"));

  // A script takes precedence when both --script and --weights are given; with neither, the player
  // gets no steps.
  std::vector<SimStep> steps;
  if (cli.isSet(QStringLiteral("script"))) {
    QFile file(cli.value(QStringLiteral("script")));
    if (!file.open(QIODevice::ReadOnly))
      return Fail(QStringLiteral("cannot read ") + file.fileName());
    const QByteArray text = file.readAll();
    auto parsed = ParseSimScript(std::string_view(text.constData(), std::size_t(text.size())));
    if (!parsed) return Fail(file.fileName() + QStringLiteral(": ") + parsed.error());
    steps = std::move(parsed).value();
  } else if (cli.isSet(QStringLiteral("weights"))) {
    const QByteArray list = cli.value(QStringLiteral("weights")).toLatin1();
    auto parsed = ParseWeightList(std::string_view(list.constData(), std::size_t(list.size())));
    if (!parsed) return Fail(QStringLiteral("--weights: ") + parsed.error());
    steps = std::move(parsed).value();
  }

  SimPty pty;
  if (!pty.ok()) return Fail(QString::fromStdString(pty.error()));
  const QString link = cli.value(QStringLiteral("link"));
  QString linkError;
  // The link is made only after the pseudo-terminal exists, so it always points to a live slave
  // path.
  if (!link.isEmpty() && !MakeLink(QString::fromStdString(pty.path()), link, &linkError))
    return Fail(linkError);

  // Set up before the handlers are installed, so a signal never writes to an unopened descriptor.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
    return Fail(QStringLiteral("socketpair"));
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  QSocketNotifier stopNotifier(g_signalPipe[0], QSocketNotifier::Read);
  // A byte from the handler ends app.exec(), after which the link is removed and main returns.
  QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

  ScaleSimulator sim(
      formatName == QLatin1String("plain") ? SimLineFormat::Plain : SimLineFormat::Standard,
      cli.isSet(QStringLiteral("cr-only")));
  SimPlayer player(std::move(steps), holdMs, cli.isSet(QStringLiteral("loop")));
  std::unique_ptr<StdinReader> typed;
  if (cli.isSet(QStringLiteral("stdin"))) typed = std::make_unique<StdinReader>(sim, &app);

  // Flushed at once because standard output is fully buffered when piped, and a parent waiting for
  // the path would otherwise block.
  std::printf("%s\n", pty.path().c_str());
  std::fflush(stdout);

  QTimer timer;
  timer.setInterval(intervalMs);
  // Applies the first step before the first tick; each tick then advances by intervalMs and sends
  // exactly one line.
  player.Advance(sim, 0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    player.Advance(sim, intervalMs);
    // A failed write is reported but the timer keeps running, so sending resumes once the port
    // drains.
    if (!pty.send(sim.NextLine())) std::fprintf(stderr, "kt-scale-sim: write failed\n");
  });
  timer.start();

  const int rc = app.exec();
  // Only our own link goes; whatever replaced it meanwhile stays.
  if (!link.isEmpty() && QFile::symLinkTarget(link) == QString::fromStdString(pty.path()))
    QFile::remove(link);
  // The event loop's exit code, 0 after a quit from a signal.
  return rc;
}

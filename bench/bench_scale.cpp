// Scale link speed: bytes per second through the weight line reader, and the time from a line's
// carriage return written on a pseudo-terminal to the LBLWEIGHT update through QSerialPort.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <string>

#include "scale/ScaleLink.h"
#include "scale/ScaleSimulator.h"
#include "scale/WeightLineReader.h"
#include "tests/support/EventWait.h"
#include "tests/support/Pty.h"

namespace {

std::string RealisticStream(std::size_t lines) {
  kt::ScaleSimulator sim;
  std::string s;
  for (std::size_t i = 0; i < lines; ++i) {
    if (i % 20 == 0) sim.SetWeight(double(i % 400) / 4 + 0.35);
    s += sim.NextLine();
  }
  return s;
}

// Receive events as the port raises them for a scale at 9600 baud: a byte or a few at a time.
void RunEvents(kt::WeightLineReader& reader, std::string_view stream, std::size_t eventBytes,
               bool hold, benchmark::State& state) {
  std::size_t pos = 0, end = 0, shown = 0;
  while (pos < stream.size()) {
    end = std::max(end, std::min(stream.size(), pos + eventBytes));
    const auto step = reader.HandleEvent(stream.substr(pos, end - pos), hold);
    pos += step.consumed;
    shown += step.reading ? 1 : 0;
  }
  benchmark::DoNotOptimize(shown);
  (void)state;
}

void BM_ReaderRealisticLines(benchmark::State& state) {
  const std::string stream = RealisticStream(4096);
  const auto eventBytes = std::size_t(state.range(0));
  const bool hold = state.range(1) != 0;
  for (auto _ : state) {
    kt::WeightLineReader reader;
    RunEvents(reader, stream, eventBytes, hold, state);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}
// (bytes per event, SPUP visible)
BENCHMARK(BM_ReaderRealisticLines)->Args({1, 0})->Args({18, 0})->Args({18, 1});

void BM_ReaderGarbageWithoutCarriageReturn(benchmark::State& state) {
  std::string stream(1 << 16, '\0');
  for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = char((i * 131 + 7) % 251 + 1);
  for (char& c : stream)
    if (c == '\r' || c == 'k') c = 'x';
  for (auto _ : state) {
    kt::WeightLineReader reader;
    RunEvents(reader, stream, 64, false, state);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}
BENCHMARK(BM_ReaderGarbageWithoutCarriageReturn);

// Carriage return written on the pty master until the weight handler has the reading.
void BM_PtyCarriageReturnToLabel(benchmark::State& state) {
  kt::test::EnsureCoreApplication();
  kt::test::Pty pty;
  if (!pty.ok()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  kt::ScaleLink link(pty.slavePath());
  int shown = 0;
  link.SetWeightHandler([&](const QString&) { ++shown; });
  if (!link.Rs232Conn()) {
    state.SkipWithError("cannot open the pseudo-terminal");
    return;
  }
  // The line body arrives first; the timed part is its carriage return (and the line feed).
  const std::string body = "ST,GS,+  12.35kg";
  for (auto _ : state) {
    state.PauseTiming();
    pty.write(body);
    kt::test::WaitFor([&] { return link.ScaleLine().find("kg") != std::string::npos; });
    const int before = shown;
    state.ResumeTiming();
    pty.write("\r\n");
    while (shown == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.PauseTiming();
    kt::test::WaitFor([&] { return link.ScaleLine() == "\n"; });  // the LF, taken in later
    state.ResumeTiming();
  }
  link.ClosePort();
}
BENCHMARK(BM_PtyCarriageReturnToLabel)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();

// Cost of one roll label: laying it out (Code 128 encoding included) and writing its PDF, and
// the same label sent to paint only, to see where the time goes.

#include "print/LabelPdf.h"
#include "print/QrCode.h"
#include "print/RollLabel.h"

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Every field is fixed except RollNo, which appends n % 100 as two zero-padded digits. So n = 7
// gives "2406150107" and n = 123 gives "2406150123".
kt::LabelFields DemoFields(int n) {
  kt::LabelFields f;
  f.JobDate = QStringLiteral("2024/06/15");
  f.RollNo = QStringLiteral("24061501%1").arg(n % 100, 2, 10, QChar(u'0'));
  f.StyleNo = QStringLiteral("KS-24S-0871");
  f.CustName = QStringLiteral("한국섬유");
  f.LotNo = kt::LotFieldText(QStringLiteral("대원염색"), QStringLiteral("L2406-031"));
  f.WsName = QStringLiteral("면 스판 싱글저지 30수");
  f.GubunName = QStringLiteral("무지");
  f.NetKg = QStringLiteral("23.4");
  f.ChimSu = QStringLiteral("2640");
  return f;
}

void BM_LayoutAndWritePdfFile(benchmark::State& state) {
  QTemporaryDir dir;
  int n = 0;
  for (auto _ : state) {
    // A failed write marks the run as errored, but the loop carries on.
    const kt::Result<QString> r = kt::WriteLabelPdf(kt::RollLabel(DemoFields(n++)), dir.path());
    if (!r.ok()) state.SkipWithError(r.error().toUtf8().constData());
  }
}
BENCHMARK(BM_LayoutAndWritePdfFile)->Unit(benchmark::kMillisecond);

// Same layout and PDF as above, but written into a QBuffer. The gap between the two runs is the
// cost of the file write.
void BM_LayoutAndPdfInMemory(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    kt::WriteLabelPdf(kt::RollLabel(DemoFields(n++)), &buffer);
    benchmark::DoNotOptimize(buffer.data().size());
  }
}
BENCHMARK(BM_LayoutAndPdfInMemory)->Unit(benchmark::kMillisecond);

void BM_PaintAt203Dpi(benchmark::State& state) {
  // Built once outside the loop, so only painting is timed.
  const kt::RollLabel label(DemoFields(7));
  QImage image(800, 480, QImage::Format_Grayscale8);  // 100 x 60 mm at 8 dots per mm
  for (auto _ : state) {
    // Each round paints onto a blank image. The painter is scoped to the iteration, so it ends
    // before the next fill.
    image.fill(Qt::white);
    QPainter painter(&image);
    label.paint(painter, QRectF(0, 0, image.width(), image.height()));
  }
}
BENCHMARK(BM_PaintAt203Dpi)->Unit(benchmark::kMillisecond);

void BM_EncodeCode128(benchmark::State& state) {
  // Encodes the same roll number that DemoFields(7) produces.
  for (auto _ : state) benchmark::DoNotOptimize(kt::EncodeCode128(QStringLiteral("2406150107")));
}
BENCHMARK(BM_EncodeCode128);

void BM_EncodeQr(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kt::EncodeQr(QStringLiteral("환편03-24030506")));
}
BENCHMARK(BM_EncodeQr);

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform when none is set, so the benchmark runs without a display.
  // QGuiApplication is enough here because nothing uses widgets.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

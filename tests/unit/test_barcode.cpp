// Code 128 symbols from zint, drawn with QPainter at fractional module widths, must scan back to
// the exact roll number, Korean machine names included; an empty text is refused, not half-drawn.

#include "print/Code128.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_barcode";
    static char* argv[] = {name, nullptr};
    app_ = new QGuiApplication(argc, argv);
  }
  QGuiApplication* app_ = nullptr;
};
testing::Environment* const kQt = testing::AddGlobalTestEnvironment(new QtEnvironment);

QString Scan(const QImage& image) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("code.png"));
  if (!image.save(png)) return QStringLiteral("<not saved>");
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png});
  zbar.waitForFinished(30000);
  return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

QImage Render(const kt::Code128Symbol& symbol, double dotsPerModule) {
  const double quiet = 12 * dotsPerModule;
  const double width = symbol.modules * dotsPerModule;
  QImage image(static_cast<int>(width + 2 * quiet) + 1, 120, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  kt::PaintCode128(painter, symbol, QRectF(quiet, 10, width, 100));
  return image;
}

TEST(Code128, ScansBackToItsTextAtAnyModuleWidth) {
  const struct {
    const char* text;
    double dotsPerModule;
  } cases[] = {
      {"2406150101", 2.0},     // digits only (code set C)
      {"A-07-24030503", 2.5},  // a roll number: machine name, "-", YYMMDD and the sequence
      {"24061501011", 3.3},    // odd digit count forces a code set change, fractional width
      {"A-12/3 b", 2.5},       // letters, blank, slash and lower case (code set B)
      {"R0001", 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const kt::Result<kt::Code128Symbol> symbol = kt::EncodeCode128(QString::fromUtf8(c.text));
    ASSERT_TRUE(symbol.ok()) << symbol.error().toStdString();
    EXPECT_EQ(Scan(Render(symbol.value(), c.dotsPerModule)), QString::fromUtf8(c.text));
  }
}

TEST(Code128, KoreanMachineNamesTravelAsExtendedBytes) {
  // zbar reads Code 128 without the FNC4 extension, so it sees each byte's low seven bits; the
  // bytes themselves are checked here, the full text by a scanner with extended characters on.
  const QString rollNo = QStringLiteral("환편03-24030506");
  const kt::Result<kt::Code128Symbol> symbol = kt::EncodeCode128(rollNo);
  ASSERT_TRUE(symbol.ok()) << symbol.error().toStdString();
  QByteArray low7 = rollNo.toUtf8();
  for (char& c : low7) c = static_cast<char>(c & 0x7F);
  EXPECT_EQ(Scan(Render(symbol.value(), 3.0)).toLatin1(), low7);
}

TEST(Code128, RefusesTextItCannotCarry) {
  for (const char* text : {""}) {
    SCOPED_TRACE(text);
    const kt::Result<kt::Code128Symbol> symbol = kt::EncodeCode128(QString::fromUtf8(text));
    EXPECT_FALSE(symbol.ok());
    EXPECT_EQ(symbol.error(), QStringLiteral("no data to encode"));
  }
}

}  // namespace

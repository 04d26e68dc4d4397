// The roll label: the lot line and file name rules, the PDF page (size, texts including Korean,
// a barcode that scans), and texts too long for their boxes staying inside them.

#include "print/LabelFields.h"
#include "print/LabelPdf.h"
#include "print/RollLabel.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_label_layout";
    static char* argv[] = {name, nullptr};
    app_ = new QGuiApplication(argc, argv);
  }
  QGuiApplication* app_ = nullptr;
};
testing::Environment* const kQt = testing::AddGlobalTestEnvironment(new QtEnvironment);

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Every code zbar finds, as "TYPE:text", sorted.
QStringList Scan(const QString& png) {
  QStringList codes = RunTool("zbarimg", {"-q", png}).split('\n', Qt::SkipEmptyParts);
  codes.sort();
  return codes;
}

kt::LabelFields DemoFields() {
  kt::LabelFields f;
  f.JobDate = QStringLiteral("2024/06/15");
  f.RollNo = QStringLiteral("2406150107");
  f.StyleNo = QStringLiteral("KS-24S-0871");
  f.CustName = QStringLiteral("한국섬유");
  f.LotNo = kt::LotFieldText(QStringLiteral("대원염색"), QStringLiteral("L2406-031"));
  f.WsName = QStringLiteral("면 스판 싱글저지 30수");
  f.GubunName = QStringLiteral("무지");
  f.NetKg = QStringLiteral("23.4");
  f.ChimSu = QStringLiteral("2640");
  return f;
}

TEST(LabelRules, LotLineAndPdfFileName) {
  const struct {
    const char* pass;
    const char* lot;
    const char* line;
  } lots[] = {
      {"KX", "L-001", "(KX) L-001"}, {"", "L-001", "() L-001"}, {"한일", "A 1", "(한일) A 1"}};
  for (const auto& c : lots)
    EXPECT_EQ(kt::LotFieldText(QString::fromUtf8(c.pass), QString::fromUtf8(c.lot)),
              QString::fromUtf8(c.line));

  const struct {
    const char* roll;
    const char* file;
  } names[] = {{"2406150101", "2406150101.pdf"},
               {" 2406150101 ", "2406150101.pdf"},
               {"24/06 01", "24_06_01.pdf"},
               {"..\\..\\x", ".._.._x.pdf"},
               {"..", "label.pdf"},
               {"", "label.pdf"}};
  for (const auto& c : names)
    EXPECT_EQ(kt::LabelPdfFileName(QString::fromUtf8(c.roll)), QString::fromUtf8(c.file)) << c.roll;
}

TEST(LabelPdf, OnePageOfLabelSizeWithEveryTextAndAScannableBarcode) {
  QTemporaryDir dir;
  const kt::LabelFields f = DemoFields();
  const kt::Result<QString> written = kt::WriteLabelPdf(kt::RollLabel(f), dir.filePath("labels"));
  ASSERT_TRUE(written.ok()) << written.error().toStdString();
  EXPECT_EQ(written.value(), dir.filePath("labels/2406150107.pdf"));
  // Written through a save file: nothing but the finished label is left in the folder.
  EXPECT_EQ(QDir(dir.filePath("labels")).entryList(QDir::Files), QStringList{"2406150107.pdf"});

  const QString info = RunTool("pdfinfo", {written.value()});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+283(\\.\\d+)? x 170(\\.\\d+)? pts")))
      << info.toStdString();

  // Blanks are not compared: pdftotext guesses them from glyph gaps, and the Nanum font's
  // blank glyph maps back to U+0001.
  const auto squeeze = [](QString s) { return s.remove(QRegularExpression("[\\s\\x{01}]")); };
  const QString text = squeeze(RunTool("pdftotext", {written.value(), "-"}));
  for (const QString& value : {f.JobDate, f.RollNo, f.StyleNo, f.CustName, f.LotNo, f.WsName,
                               f.GubunName, f.NetKg + " kg", f.ChimSu, QString("롤번호")})
    EXPECT_TRUE(text.contains(squeeze(value)))
        << value.toStdString() << " missing from " << text.toStdString();

  RunTool("pdftoppm", {"-r", "300", "-png", "-singlefile", written.value(), dir.filePath("page")});
  EXPECT_EQ(Scan(dir.filePath("page.png")),
            (QStringList{"CODE-128:" + f.RollNo, "QR-Code:" + f.RollNo}));
}

// Labels as a 203 dpi print head prints them (8 dots a millimetre): a Korean machine name's roll
// number reads back exactly, in UTF-8, from the QR code; a Latin one from the QR code and still
// from its Code 128. No Code 128 for the Korean one: through its extended characters standard
// readers return other text.
TEST(LabelCodes, EveryScannerReadsTheExactRollNumberAt203Dpi) {
  const struct {
    const char* rollNo;
    QStringList codes;
  } cases[] = {
      {"환편03-24030506", {"QR-Code:환편03-24030506"}},
      {"원형편직기12-24123199", {"QR-Code:원형편직기12-24123199"}},
      {"A-03-24030105", {"CODE-128:A-03-24030105", "QR-Code:A-03-24030105"}},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rollNo);
    kt::LabelFields f = DemoFields();
    f.RollNo = QString::fromUtf8(c.rollNo);
    const kt::RollLabel label(f);
    EXPECT_EQ(label.barcode().ok(), c.codes.size() == 2);
    ASSERT_TRUE(label.qr().ok()) << label.qr().error().toStdString();
    const double dotsPerMm = 203 / 25.4;
    QImage image(qRound(kt::RollLabel::kWidthMm * dotsPerMm),
                 qRound(kt::RollLabel::kHeightMm * dotsPerMm), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    label.paint(painter, QRectF(0, 0, image.width(), image.height()));
    painter.end();
    const QString png = dir.filePath(QStringLiteral("label.png"));
    ASSERT_TRUE(image.save(png));
    EXPECT_EQ(Scan(png), c.codes);
  }
}

// Deleting a day's last roll frees its number for the next roll: the deleted roll's label is
// kept, moved aside with its time, never written over.
TEST(LabelPdf, ARollNumberWrittenAgainKeepsTheOlderLabel) {
  QTemporaryDir dir;
  const QDateTime written(QDate(2024, 3, 1), QTime(10, 12, 31));
  const QString path = dir.filePath("2406150107.pdf");
  for (const char* kg : {"11.1", "22.2", "33.3"}) {
    kt::LabelFields f = DemoFields();
    f.NetKg = QString::fromLatin1(kg);
    const kt::Result<QString> label = kt::WriteLabelPdf(kt::RollLabel(f), dir.path());
    ASSERT_TRUE(label.ok()) << label.error().toStdString();
    ASSERT_EQ(label.value(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"2406150107.pdf"});
  const QDir kept(dir.filePath("replaced"));
  EXPECT_EQ(kept.entryList(QDir::Files, QDir::Name),
            (QStringList{"2406150107 20240301-101231-2.pdf", "2406150107 20240301-101231.pdf"}));
  EXPECT_TRUE(RunTool("pdftotext", {kept.filePath("2406150107 20240301-101231.pdf"), "-"})
                  .contains("11.1"));
  EXPECT_TRUE(RunTool("pdftotext", {kept.filePath("2406150107 20240301-101231-2.pdf"), "-"})
                  .contains("22.2"));
  EXPECT_TRUE(RunTool("pdftotext", {path, "-"}).contains("33.3"));
}

TEST(LabelPdf, UnusableFolderIsAnErrorAndWritesNothing) {
  QTemporaryDir dir;
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  for (const QString& target : {dir.filePath("plain"), dir.filePath("plain/sub"),
                                QStringLiteral("/proc/kt-no-such-folder")}) {
    const kt::Result<QString> written = kt::WriteLabelPdf(kt::RollLabel(DemoFields()), target);
    EXPECT_FALSE(written.ok()) << target.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(target).filePath("2406150107.pdf")));
  }
}

TEST(LabelLayout, OverlongTextsStayInsideTheirBoxes) {
  kt::LabelFields f = DemoFields();
  const QString longText =
      QStringLiteral("가나다라마바사아자차카타파하 WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  f.RollNo = QStringLiteral("24061501072406150107");
  f.JobDate = f.StyleNo = f.CustName = f.LotNo = f.WsName = f.GubunName = longText;
  f.NetKg = QStringLiteral("123456789012345");
  f.ChimSu = QStringLiteral("123456789012345");

  // Text ink is what differs from the same label with every text empty; none of it may fall
  // outside the right frame line or into the gaps either side of the rule between the left
  // table and the needle / weight column (strips in mm).
  constexpr double dpmm = 10;
  const auto render = [](const kt::LabelFields& fields) {
    QImage image(static_cast<int>(kt::RollLabel::kWidthMm * dpmm),
                 static_cast<int>(kt::RollLabel::kHeightMm * dpmm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kt::RollLabel(fields).paint(painter, QRectF(0, 0, image.width(), image.height()));
    return image;
  };
  const QImage full = render(f);
  const QImage empty = render(kt::LabelFields{});
  const struct {
    double x0, x1, y0, y1;
  } blanks[] = {{98.8, 100.0, 0.0, 60.0},
                {65.1, 65.6, 1.0, 15.0},
                {65.1, 65.6, 31.0, 59.0},
                {66.4, 66.9, 1.0, 15.0},
                {66.4, 66.9, 31.0, 59.0}};
  for (const auto& b : blanks) {
    int ink = 0;
    for (int y = static_cast<int>(b.y0 * dpmm); y < static_cast<int>(b.y1 * dpmm); ++y)
      for (int x = static_cast<int>(b.x0 * dpmm); x < static_cast<int>(b.x1 * dpmm); ++x)
        if (full.pixel(x, y) != empty.pixel(x, y)) ++ink;
    EXPECT_EQ(ink, 0) << "text ink in x " << b.x0 << ".." << b.x1 << " y " << b.y0 << ".." << b.y1;
  }
}

}  // namespace

namespace {

// A very long machine name makes a roll number longer than a file name may be (255 bytes, and
// the save file needs room for its temporary suffix). The name is cut, keeps a mark of the whole
// number so that two such rolls never share a file, and the label is written.
TEST(LabelPdf, OverlongRollNumberStillGivesItsOwnFile) {
  const QString asciiMachine = QString(300, QLatin1Char('M'));
  const QString koreanMachine = QString(120, QChar(0xAE30));  // 기, three bytes in UTF-8
  QStringList names;
  for (const QString& machine : {asciiMachine, koreanMachine}) {
    for (const char* tail : {"-24061501", "-24061502"}) {
      const QString roll = machine + QLatin1String(tail);
      const QString name = kt::LabelPdfFileName(roll);
      EXPECT_LE(name.toUtf8().size(), 200) << name.toStdString();
      EXPECT_TRUE(name.endsWith(".pdf"));
      EXPECT_TRUE(name.startsWith(machine.left(20)));
      EXPECT_EQ(kt::LabelPdfFileName(roll), name);  // the same roll, the same file
      names << name;
    }
  }
  names.removeDuplicates();
  EXPECT_EQ(names.size(), 4);

  QTemporaryDir dir;
  kt::LabelFields f = DemoFields();
  f.RollNo = asciiMachine + QStringLiteral("-2406150107");
  const kt::Result<QString> written = kt::WriteLabelPdf(kt::RollLabel(f), dir.path());
  ASSERT_TRUE(written.ok()) << written.error().toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kt::LabelPdfFileName(f.RollNo)});
}

}  // namespace

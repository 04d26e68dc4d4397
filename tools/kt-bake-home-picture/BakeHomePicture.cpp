// Run by the build: paints the home picture at the given size and writes its pixels as a C++
// source, which the gui library compiles in (terminal/gui/BakedHomePicture.h). The file is
// rewritten only when its text changes, so an unchanged picture rebuilds nothing.

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <cstdio>

#include "base/ProgramInfo.h"
#include "terminal/HomePicture.h"

namespace {

// Builds the whole source text; each row's pixels are written as hex words, twelve to a line, and
// every row then adds a newline of its own. For a width of 30, a row gives lines of 12, 12 and 6
// values; for a width of 24, the row's last value already ends a line, so the row ends with a
// blank line.
QByteArray PictureSource(const QImage& picture) {
  QByteArray text =
      "// Written by kt-bake-home-picture when the program was built; not to be edited.\n"
      "#include \"terminal/gui/BakedHomePicture.h\"\n\n"
      "namespace kt::baked {\n\n";
  text += "extern const int kHomePictureWidth = " + QByteArray::number(picture.width()) + ";\n";
  text += "extern const int kHomePictureHeight = " + QByteArray::number(picture.height()) + ";\n";
  text += "alignas(64) extern const quint32 kHomePicture[] = {\n";
  for (int y = 0; y < picture.height(); ++y) {
    // Reading each pixel as one quint32 is valid only because main refuses any image that is not
    // Format_RGB32, which holds 32 bits per pixel.
    const auto* row = reinterpret_cast<const quint32*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      text += "0x" + QByteArray::number(row[x], 16) + (x % 12 == 11 ? ",\n" : ",");
    text += '\n';
  }
  text += "};\n\n}  // namespace kt::baked\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser cli;
  kt::DescribeProgram(
      cli, QStringLiteral("kt-bake-home-picture"),
      QStringLiteral(
          "Run by the build: paints the terminal's home picture at WIDTH x HEIGHT pixels "
          "and writes its pixels to OUT as a C++ source of the gui library."));
  cli.addPositionalArgument(QStringLiteral("WIDTH"), QStringLiteral("Width in pixels."));
  cli.addPositionalArgument(QStringLiteral("HEIGHT"), QStringLiteral("Height in pixels."));
  cli.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The source to write."));
  cli.process(app);
  const QStringList args = cli.positionalArguments();
  bool wide = false, high = false;
  // When there are not exactly three arguments, both flags stay false, so the usage message below
  // covers a wrong count as well as a non-number.
  const int width = args.size() == 3 ? args[0].toInt(&wide) : 0;
  const int height = args.size() == 3 ? args[1].toInt(&high) : 0;
  if (!wide || !high || width <= 0 || height <= 0) {
    std::fprintf(stderr, "kt-bake-home-picture: WIDTH HEIGHT OUT expected (see --help)\n");
    return 2;
  }
  const QImage picture = kt::HomePicture(QSize(width, height));
  // Guards PictureSource's scan-line reading: any other format or size would make its row reads
  // wrong.
  if (picture.format() != QImage::Format_RGB32 || picture.size() != QSize(width, height)) {
    std::fprintf(stderr, "kt-bake-home-picture: the picture was not painted\n");
    return 1;
  }
  const QByteArray text = PictureSource(picture);
  QFile old(args[2]);
  // A missing or unreadable file simply falls through to the write; an equal file is left
  // untouched, so its timestamp does not trigger a rebuild.
  if (old.open(QIODevice::ReadOnly) && old.readAll() == text) return 0;
  old.close();
  QFile out(args[2]);
  // A short write or a failed flush counts as a failure just like a failed open, and exits 1.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
      !out.flush()) {
    std::fprintf(stderr, "kt-bake-home-picture: cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}

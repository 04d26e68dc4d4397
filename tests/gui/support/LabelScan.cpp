/*
 * Runs two external tools one after the other: pdftoppm renders the label PDF as a single PNG in
 * workDir, then zbarimg decodes only Code 128 from that image.
 */
#include "gui/support/LabelScan.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace kt::test {

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // The exit status is ignored. A tool that fails to start or runs past the minute yields whatever
  // output it wrote, usually nothing.
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString ScanCode128(const QString& pdf, const QString& workDir) {
  const QString stem =
      QDir(workDir).filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("-scan"));
  RunTool(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), pdf, stem});
  return RunTool(QStringLiteral("zbarimg"),
                 {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                  QStringLiteral("-Scode128.enable"), stem + QStringLiteral(".png")})
      .trimmed();
}

}  // namespace kt::test

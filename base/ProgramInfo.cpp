/*
 * Gives the version fixed at build time, the moment of the first call as the process start, and
 * the name, version and standard options for a command line parser.
 */
#include "base/ProgramInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>

#ifndef KT_VERSION
#error "KT_VERSION comes from the project version in CMake"
#endif

namespace kt {

QString ProgramVersion() { return QStringLiteral(KT_VERSION); }

qint64 ProgramStartSeconds() {
  // A function-local static is set once, on the first call, even across threads.
  static const qint64 started = QDateTime::currentSecsSinceEpoch();
  return started;
}

void DescribeProgram(QCommandLineParser& parser, const QString& name, const QString& description) {
  QCoreApplication::setApplicationName(name);
  QCoreApplication::setApplicationVersion(ProgramVersion());
  parser.setApplicationDescription(description);
  parser.addHelpOption();
  parser.addVersionOption();
}

}  // namespace kt

#pragma once
// Name, version and the standard options shared by the terminal and its tools. The version is
// set once, in the project's CMake version, and is the one the Debian package carries.

#include <QString>

class QCommandLineParser;

namespace kt {

QString ProgramVersion();

// When this process began, in seconds since the epoch: taken at the first call, which main makes
// before anything else.
qint64 ProgramStartSeconds();

// Sets the application's name and version and adds -h/--help and -v/--version to `parser`.
void DescribeProgram(QCommandLineParser& parser, const QString& name, const QString& description);

}  // namespace kt

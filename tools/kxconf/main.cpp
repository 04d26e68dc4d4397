// kxconf: writes and shows the scrambled configuration record of the terminal.
//
//   kxconf write --server S --user U --database D [--dir DIR]   (password on standard input)
//   kxconf show [--dir DIR]
//   kxconf --help | --version
//
// Exit codes: 0 done, 1 the file could not be read or written or is no connection record,
// 2 bad arguments or values.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <termios.h>
#include <unistd.h>
#include <cstdio>
#include <iostream>
#include <string>

#include "base/ProgramInfo.h"
#include "config/ConfigDir.h"
#include "config/ConfigStore.h"
#include "config/ConfigWriter.h"

namespace {

constexpr int kExitIo = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: kxconf write --server SERVER --user USER --database DATABASE [--dir DIR]\n"
    "       kxconf show [--dir DIR]\n"
    "write reads the password from standard input (one line; not echoed on a terminal).\n"
    "DIR defaults to $KT_CONFIG_DIR, else /etc/knit-terminal.\n";

// Prints the problem, when there is one, and then the usage text to stderr. It always returns
// kExitUsage, so any check can end with `return Usage(...)` and exit with code 2.
int Usage(const QString& problem = QString()) {
  if (!problem.isEmpty()) std::cerr << "kxconf: " << problem.toStdString() << "\n";
  std::cerr << kUsage;
  return kExitUsage;
}

// Reads one line from standard input; echo is switched off while a terminal is typing it.
std::string ReadPassword() {
  // Echo is switched off only when stdin is a terminal. Piped input is read as it stands, with no
  // prompt shown.
  const bool tty = ::isatty(STDIN_FILENO);
  termios saved{};
  if (tty && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
    termios quiet = saved;
    // Only ECHO is cleared. Canonical mode stays on, so getline below still receives one whole
    // edited line.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // The prompt goes to stderr, which leaves stdout for the "wrote" line alone.
    std::cerr << "password: " << std::flush;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  // At end of input the line stays empty, and Write then warns about an empty password.
  std::getline(std::cin, line);
  if (tty) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The user's Enter was not echoed, so a newline is printed here to end the prompt line.
    std::cerr << "\n";
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// The options of both commands; each names its own. A repeated option is refused rather than
// one of its values silently winning.
struct Options {
  QCommandLineOption server{
      QStringLiteral("server"),
      QStringLiteral("Database server (host or host,port; sqlite for the embedded database)."),
      QStringLiteral("SERVER")};
  QCommandLineOption user{QStringLiteral("user"), QStringLiteral("Login user."),
                          QStringLiteral("USER")};
  QCommandLineOption database{QStringLiteral("database"),
                              QStringLiteral("Database name (or the embedded database file)."),
                              QStringLiteral("DATABASE")};
  QCommandLineOption dir{
      QStringLiteral("dir"),
      QStringLiteral("Configuration folder (default $KT_CONFIG_DIR, else /etc/knit-terminal)."),
      QStringLiteral("DIR")};
};

// Walks `all` in order and stops at the first problem. An option that is set but not in `allowed`
// gets the same message as an option Qt does not know. For example, `show --server x` yields
// "unknown argument --server". An option given twice shows up as two values.
bool CheckOptions(const QCommandLineParser& parser, const QList<const QCommandLineOption*>& allowed,
                  const QList<const QCommandLineOption*>& all, QString& problem) {
  for (const QCommandLineOption* o : all) {
    const QString name = QStringLiteral("--") + o->names().first();
    if (!parser.isSet(*o)) continue;
    if (!allowed.contains(o)) {
      problem = QStringLiteral("unknown argument %1").arg(name);
      return false;
    }
    if (parser.values(*o).size() > 1) {
      problem = QStringLiteral("%1 given twice").arg(name);
      return false;
    }
  }
  return true;
}

// Without --dir the system folder is used. Trailing slashes are chopped, but a single character is
// kept. So "/etc/kt//" becomes "/etc/kt" and "/" stays "/", and the file path appended later gets
// exactly one separator.
QString DirOf(const QCommandLineParser& parser, const QCommandLineOption& dirOption) {
  if (!parser.isSet(dirOption)) return kt::GetSystemDir();
  QString dir = parser.value(dirOption);
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir;
}

int Write(const QCommandLineParser& parser, const Options& o) {
  QString problem;
  // Write accepts every option, so here only repeated options are refused.
  if (!CheckOptions(parser, {&o.server, &o.user, &o.database, &o.dir},
                    {&o.server, &o.user, &o.database, &o.dir}, problem))
    return Usage(problem);
  // value() of an option that was not given is empty too, so this one test covers both missing and
  // empty.
  for (const QCommandLineOption* required : {&o.server, &o.user, &o.database}) {
    if (parser.value(*required).isEmpty())
      return Usage(
          QStringLiteral("--%1 is required and may not be empty").arg(required->names().first()));
  }
  kt::ConfigRecordValues values;
  values.server = parser.value(o.server);
  values.user = parser.value(o.user);
  values.database = parser.value(o.database);
  // The password is read only after the options pass, so a bad command line never waits on stdin.
  values.password = QString::fromLatin1(ReadPassword());
  // Values are checked in this order, and the first one ConfigValueProblem reports ends the
  // program with code 2 before anything is written.
  const std::pair<const char*, const QString*> checks[] = {{"server", &values.server},
                                                           {"user", &values.user},
                                                           {"password", &values.password},
                                                           {"database", &values.database}};
  for (const auto& [label, value] : checks) {
    const QString why = kt::ConfigValueProblem(QLatin1String(label), *value);
    if (!why.isEmpty()) {
      std::cerr << "kxconf: " << why.toStdString() << "\n";
      return kExitUsage;
    }
  }
  // Allowed (a server may take an empty password), but more often a missed line on stdin.
  if (values.password.isEmpty())
    std::cerr << "kxconf: warning: the password is empty (nothing was read on standard input)\n";
  const QString dir = DirOf(parser, o.dir);
  const kt::Status written = kt::WriteConfigRecord(dir, values);
  if (!written) {
    std::cerr << "kxconf: " << written.error().toStdString() << "\n";
    return kExitIo;
  }
  // The path is built the same way Show builds the one it reads.
  std::cout << "wrote "
            << (dir + QLatin1Char('/') + QLatin1String(kt::kConfigFileName)).toStdString() << "\n";
  return 0;
}

int Show(const QCommandLineParser& parser, const Options& o) {
  QString problem;
  // Show accepts only --dir. Any other known option that is set is refused as an unknown argument.
  if (!CheckOptions(parser, {&o.dir}, {&o.server, &o.user, &o.database, &o.dir}, problem))
    return Usage(problem);
  const QString path = DirOf(parser, o.dir) + QLatin1Char('/') + QLatin1String(kt::kConfigFileName);
  // Each item is read on its own, as the terminal reads them; item 3 (the password) never.
  const kt::Result<QString> items[] = {kt::ReadConfigItemFromFile(path, 1),
                                       kt::ReadConfigItemFromFile(path, 2),
                                       kt::ReadConfigItemFromFile(path, 4)};
  // The first item that cannot be read ends the program with code 1 and its error, so nothing is
  // printed half.
  for (const auto& item : items) {
    if (!item) {
      std::cerr << "kxconf: " << item.error().toStdString() << "\n";
      return kExitIo;
    }
  }
  const QString& server = items[0].value();
  // A server item that fails this check means the file decodes but holds no connection record. The
  // program exits with code 1, as the exit-code list above says.
  const QString recordProblem = kt::ConnectionRecordProblem(server);
  if (!recordProblem.isEmpty()) {
    std::cerr << "kxconf: " << path.toStdString()
              << " does not read as a connection record: " << recordProblem.toStdString() << "\n";
    return kExitIo;
  }
  std::cout << "server: " << server.toStdString() << "\n"
            << "user: " << items[1].value().toStdString() << "\n"
            << "database: " << items[2].value().toStdString() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object must exist before app.arguments() can supply the command line to the
  // parser.
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  kt::DescribeProgram(
      parser, QStringLiteral("kxconf"),
      QStringLiteral("Writes and shows the scrambled connection record of knit-terminal.\n") +
          QString::fromLatin1(kUsage));
  parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("write or show"));
  const Options o;
  parser.addOptions({o.server, o.user, o.database, o.dir});
  // parse() is used rather than process(), so a parse error comes back here and exits through
  // Usage with code 2. Help and version are handled by hand below.
  if (!parser.parse(app.arguments())) return Usage(parser.errorText());
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
    std::cout << parser.helpText().toStdString();
    return 0;
  }
  if (parser.isSet(QStringLiteral("version"))) {
    std::cout << "kxconf " << kt::ProgramVersion().toStdString() << "\n";
    return 0;
  }
  // Exactly one positional word, the command, is expected. With more, the first extra word is
  // named in the message.
  const QStringList args = parser.positionalArguments();
  if (args.isEmpty()) return Usage();
  if (args.size() > 1) return Usage(QStringLiteral("unexpected argument %1").arg(args[1]));
  if (args[0] == QLatin1String("write")) return Write(parser, o);
  if (args[0] == QLatin1String("show")) return Show(parser, o);
  return Usage(QStringLiteral("unknown command %1").arg(args[0]));
}

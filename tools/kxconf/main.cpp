// kxconf: writes and shows the scrambled configuration record of the terminal.
//
//   kxconf write --server S --user U --database D [--dir DIR]   (password on standard input)
//   kxconf show [--dir DIR]
//
// Exit codes: 0 done, 1 the file could not be read or written or is no connection record,
// 2 bad arguments or values.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "app/ConfigDir.h"
#include "app/ConfigStore.h"
#include "app/ConfigWriter.h"

namespace {

constexpr int kExitIo = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage: kxconf write --server SERVER --user USER --database DATABASE [--dir DIR]\n"
    "       kxconf show [--dir DIR]\n"
    "write reads the password from standard input (one line; not echoed on a terminal).\n"
    "DIR defaults to $KT_CONFIG_DIR, else /etc/knit-terminal.\n";

int Usage(const QString& problem = QString()) {
  if (!problem.isEmpty()) std::cerr << "kxconf: " << problem.toStdString() << "\n";
  std::cerr << kUsage;
  return kExitUsage;
}

// Reads one line from standard input; echo is switched off while a terminal is typing it.
std::string ReadPassword() {
  const bool tty = ::isatty(STDIN_FILENO);
  termios saved{};
  if (tty && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    std::cerr << "password: " << std::flush;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (tty) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << "\n";
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

// --name value pairs; false on an unknown name, a missing value or a repeated name.
bool ParseOptions(const QStringList& args, const QStringList& allowed,
                  std::map<QString, QString>& out, QString& problem) {
  for (qsizetype i = 0; i < args.size(); i += 2) {
    const QString& name = args[i];
    if (!allowed.contains(name)) {
      problem = QStringLiteral("unknown argument %1").arg(name);
      return false;
    }
    if (i + 1 >= args.size()) {
      problem = QStringLiteral("%1 needs a value").arg(name);
      return false;
    }
    if (!out.emplace(name, args[i + 1]).second) {
      problem = QStringLiteral("%1 given twice").arg(name);
      return false;
    }
  }
  return true;
}

QString DirOf(const std::map<QString, QString>& options) {
  const auto it = options.find(QStringLiteral("--dir"));
  if (it == options.end()) return kt::GetSystemDir();
  QString dir = it->second;
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir;
}

int Write(const QStringList& args) {
  std::map<QString, QString> options;
  QString problem;
  const QStringList allowed = {QStringLiteral("--server"), QStringLiteral("--user"),
                               QStringLiteral("--database"), QStringLiteral("--dir")};
  if (!ParseOptions(args, allowed, options, problem)) return Usage(problem);
  for (const char* required : {"--server", "--user", "--database"}) {
    const auto it = options.find(QLatin1String(required));
    if (it == options.end() || it->second.isEmpty())
      return Usage(QStringLiteral("%1 is required and may not be empty").arg(QLatin1String(required)));
  }
  kt::ConfigRecordValues values;
  values.server = options[QStringLiteral("--server")];
  values.user = options[QStringLiteral("--user")];
  values.database = options[QStringLiteral("--database")];
  values.password = QString::fromLatin1(ReadPassword());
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
  const QString dir = DirOf(options);
  try {
    kt::WriteConfigFile(dir, kt::ConfigFileContent(values));
  } catch (const kt::ConfigError& e) {
    std::cerr << "kxconf: " << e.what() << "\n";
    return kExitIo;
  }
  std::cout << "wrote " << (dir + QLatin1Char('/') + QLatin1String(kt::kConfigFileName)).toStdString()
            << "\n";
  return 0;
}

int Show(const QStringList& args) {
  std::map<QString, QString> options;
  QString problem;
  if (!ParseOptions(args, {QStringLiteral("--dir")}, options, problem)) return Usage(problem);
  const QString path = DirOf(options) + QLatin1Char('/') + QLatin1String(kt::kConfigFileName);
  try {
    // Each item is read on its own, as the terminal reads them; item 3 (the password) never.
    const QString server = kt::ReadConfigItemFromFile(path, 1);
    const QString user = kt::ReadConfigItemFromFile(path, 2);
    const QString database = kt::ReadConfigItemFromFile(path, 4);
    const QString problem = kt::ConnectionRecordProblem(server);
    if (!problem.isEmpty()) {
      std::cerr << "kxconf: " << path.toStdString() << " does not read as a connection record: "
                << problem.toStdString() << "\n";
      return kExitIo;
    }
    std::cout << "server: " << server.toStdString() << "\n"
              << "user: " << user.toStdString() << "\n"
              << "database: " << database.toStdString() << "\n";
  } catch (const kt::ConfigError& e) {
    std::cerr << "kxconf: " << e.what() << "\n";
    return kExitIo;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return Usage();
  const QString command = args.takeFirst();
  if (command == QLatin1String("write")) return Write(args);
  if (command == QLatin1String("show")) return Show(args);
  if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
    std::cout << kUsage;
    return 0;
  }
  return Usage(QStringLiteral("unknown command %1").arg(command));
}

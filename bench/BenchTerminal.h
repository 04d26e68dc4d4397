#pragma once
// The terminal window on a benchmark plant, as the board and target benchmarks drive it: a
// configuration folder of its own, department 01 chosen, and the department's first ten machines
// on the first ten machine buttons (the plants' departments hold more machines than buttons).

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTime>
#include <memory>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "database/DbConnector.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt::bench {

inline constexpr int kMachinesUsed = 10;  // presses and loads go round the first ten machines

inline QString MachineCode(int i) {
  return QStringLiteral("M01%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

inline void UseConfigFolder(const QTemporaryDir& dir, const QString& labels) {
  for (const char* var : {"KT_CONFIG_DIR", "ODBCSYSINI"}) qputenv(var, dir.path().toUtf8());
  qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc-user.ini")).toUtf8());
  qputenv("FREETDSCONF", dir.filePath(QStringLiteral("freetds.conf")).toUtf8());
  QFile ini(dir.filePath(QStringLiteral("terminal.ini")));
  if (ini.open(QIODevice::WriteOnly))
    ini.write(
        QStringLiteral("[scale]\nport=%1\n[printer]\npdf_dir=%2\n[terminal]\nlocal_ip=10.0.0.170\n")
            .arg(dir.filePath(QStringLiteral("no-scale")), labels)
            .toUtf8());
}

inline bool Connect(DbConnector& c, const QString& path) {
  c.Server(QStringLiteral("sqlite"));
  c.Database(path);
  return c.Connect();
}

struct Terminal {
  QTemporaryDir config;
  DbConnector connector;
  FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(10, 0))};
  std::unique_ptr<TerminalWindow> window;

  // `programLabelWait`: the label window waits as long as the program's; otherwise not at all.
  bool Open(const QString& plant, bool programLabelWait = false) {
    UseConfigFolder(config, config.filePath(QStringLiteral("labels")));
    if (!Connect(connector, plant)) return false;
    window = std::make_unique<TerminalWindow>(connector, SiteSettings::Load(), clock);
    if (!programLabelWait) window->SetLabelWaitSeconds(0);
    window->State().DeptCode = QStringLiteral("01");
    TerminalWidgets& w = window->Widgets();
    for (int k = 1; k <= kMachinesUsed; ++k) {
      w.machines.BTN_HO[k]->setProperty("Tag", MachineCode(k - 1));
      w.machines.BTN_HO[k]->show();
    }
    return true;
  }
  void Press(int k) { window->Widgets().machines.BTN_HO[k % kMachinesUsed + 1]->click(); }
};

}  // namespace kt::bench

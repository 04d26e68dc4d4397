// The outage run: a terminal with the roll journal on saves rolls while its database file is
// moved away and back at random, and is killed with SIGKILL again and again: inside saves, inside
// the journal's replay, and at any other moment. Every roll weighs differently, so a roll is told
// by its weight whatever number the replay gives it. Afterwards a last terminal sends what waits;
// then every roll whose label printed must be in the database exactly once.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cstdio>

#include "stress/ProcessSupport.h"
#include "stress/Runs.h"
#include "stress/StressPlant.h"

namespace kt::stress {

namespace {

// Kills followed by a start with the database still away that must come up offline for the run
// to have shown the restart.
constexpr int kMinOfflineStarts = 10;

// Weights as the database gives them back and as the log wrote them, in one form.
QString WeightKey(const QString& text) { return QString::number(text.toDouble(), 'f', 2); }

class PlantSwitch {
 public:
  explicit PlantSwitch(const QString& plant) : plant_(plant), away_(plant + ".away") {}
  void Set(bool on) {
    if (on == on_) return;
    if (QFile::rename(on_ ? plant_ : away_, on_ ? away_ : plant_)) {
      on_ = on;
      ++toggles_;
    }
  }
  bool on() const { return on_; }
  int toggles() const { return toggles_; }

 private:
  QString plant_, away_;
  bool on_ = true;
  int toggles_ = 0;
};

struct JournalFigures {
  bool readable = false;
  int renumbered = 0;
  int waiting = 0;  // waiting or sending
  // Refused: the database has no free number left for the roll's machine and job date (the run
  // fills day after day up to 99). Kept in the journal for booking by hand; by weight.
  QSet<QString> refused;
};

JournalFigures ReadJournal(const QString& path) {
  JournalFigures f;
  const QString name = QStringLiteral("kt-outage-") + QUuid::createUuid().toString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT SUM(STATE = 'sent' AND SENT_ROLL_NUM <> ROLL_NUM), "
                                "SUM(STATE IN ('waiting', 'sending')) FROM KT_JOURNAL_ROLL")) &&
          q.next()) {
        f.readable = true;
        f.renumbered = q.value(0).toInt();
        f.waiting = q.value(1).toInt();
      }
      if (q.exec(QStringLiteral("SELECT REAL_KG FROM KT_JOURNAL_ROLL WHERE STATE = 'refused'")))
        while (q.next()) f.refused.insert(WeightKey(q.value(0).toString()));
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return f;
}

}  // namespace

int RunOutage(const RunOptions& o) {
  WorkDir dir(o.workDir);
  PlantState before;
  if (!Prepare(dir, &before, o.inject)) return 2;
  const QString state = dir.File(QStringLiteral("state"));
  QDir().mkpath(state);
  PlantSwitch plant(dir.File(QStringLiteral("plant.db")));
  QRandomGenerator random(o.seed);
  LogWatcher watcher(dir.File(QStringLiteral("terminals.log")));
  const int kills = std::max(o.kills, 30);
  // Every roll of the run weighs differently: each terminal has its own range of hundredths
  // between 1.00 and 39.99 kg.
  const int perTerminal = std::min(100, 3899 / (kills + 1));

  int inSave = 0, inReplay = 0, startsAway = 0, startedOffline = 0;
  for (int k = 0; k < kills; ++k) {
    const QString name = QStringLiteral("O%1").arg(k);
    // Two kills in three are followed by a start with the database away, as a power cut or a
    // watchdog restart meets an outage on the floor.
    const bool awayAtStart = k % 3 != 0;
    if (awayAtStart) plant.Set(false);
    std::unique_ptr<QProcess> terminal =
        StartTerminal(dir, name, perTerminal, perTerminal,
                      {QStringLiteral("--journal"), QStringLiteral("--weight-base"),
                       QString::number(100 + k * perTerminal)},
                      state);
    auto mine = [&name](const LogLine& l, const char* event) {
      return l.terminal == name && l.event == QLatin1String(event);
    };
    QString how;
    watcher.WaitFor(
        [&](const LogLine& l) {
          if (l.terminal != name || !l.event.startsWith(QLatin1String("start"))) return false;
          how = l.event;
          return true;
        },
        30000);
    if (awayAtStart) {
      ++startsAway;
      if (how == QLatin1String("started-offline")) ++startedOffline;
    }
    if (how != QLatin1String("started") && how != QLatin1String("started-offline")) {
      // Refused (the journal kept no board of the shift yet) or never up: nothing to kill.
      KillTerminal(*terminal);
      watcher.NewLines();
      continue;
    }
    switch (k % 3) {
      case 0: {
        // Inside a save, the database leaving and coming back meanwhile.
        const int nth = static_cast<int>(random.bounded(1, 12));
        int tries = 0;
        bool found = false;
        for (int slice = 0; slice < 100 && !found; ++slice) {
          found =
              watcher.WaitFor([&](const LogLine& l) { return mine(l, "try") && ++tries == nth; },
                              static_cast<int>(random.bounded(50, 400)));
          if (!found && random.bounded(3) == 0) plant.Set(!plant.on());
        }
        QThread::usleep(random.bounded(0, 12000));
        KillTerminal(*terminal);
        QString last;
        for (const LogLine& l : watcher.NewLines())
          if (l.terminal == name) last = l.event;
        if (found && (last.isEmpty() || last == QLatin1String("try"))) ++inSave;
        break;
      }
      case 1: {
        // Inside the replay: rolls pile up in the journal while the database is away (since the
        // start); once it is back, the kill follows the first roll sent.
        int kept = 0;
        const int wanted = static_cast<int>(random.bounded(3, 9));
        watcher.WaitFor([&](const LogLine& l) { return mine(l, "saved") && ++kept == wanted; },
                        20000);
        plant.Set(true);
        const bool found =
            watcher.WaitFor([&](const LogLine& l) { return mine(l, "replayed"); }, 10000);
        QThread::usleep(random.bounded(0, 4000));
        KillTerminal(*terminal);
        watcher.NewLines();
        if (found) ++inReplay;
        break;
      }
      default:
        QThread::msleep(random.bounded(300, 3000));
        if (random.bounded(2) == 0) plant.Set(!plant.on());
        KillTerminal(*terminal);
        watcher.NewLines();
        break;
    }
  }
  // The database back for good: a last terminal saves a few rolls and sends everything that waits.
  plant.Set(true);
  std::unique_ptr<QProcess> last =
      StartTerminal(dir, QStringLiteral("drain"), 3, 3,
                    {QStringLiteral("--journal"), QStringLiteral("--weight-base"),
                     QString::number(100 + kills * perTerminal), QStringLiteral("--drain")},
                    state);
  last->waitForFinished(180000);
  const bool drained = last->exitStatus() == QProcess::NormalExit && last->exitCode() == 0;

  const PlantState after = InspectPlant(dir.File(QStringLiteral("plant.db")));
  const JournalFigures journal =
      ReadJournal(QDir(state).filePath(QStringLiteral("roll-journal.db")));
  QHash<QString, int> stored;  // rows added by the run, by weight
  for (auto it = after.weights.cbegin(); it != after.weights.cend(); ++it)
    stored[WeightKey(it.key())] += it.value();
  for (auto it = before.weights.cbegin(); it != before.weights.cend(); ++it)
    stored[WeightKey(it.key())] -= it.value();
  QSet<QString> saved;
  for (const LogLine& l : ReadLog(dir.File(QStringLiteral("terminals.log"))))
    if (l.event.startsWith(QLatin1String("saved")) && l.roll.count(QLatin1Char('|')) == 2)
      saved.insert(WeightKey(l.roll.section(QLatin1Char('|'), 2)));
  int lost = 0, doubled = 0, inDatabase = 0;
  int refused = 0;
  for (const QString& w : saved) {
    if (stored.value(w) >= 1) continue;
    journal.refused.contains(w) ? ++refused : ++lost;
  }
  for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
    inDatabase += std::max(0, it.value());
    if (it.value() > 1) doubled += it.value() - 1;
  }
  doubled += after.duplicates;
  const int partial = after.partial - before.partial;
  std::printf(
      "outage (%d kills: %d inside a save, %d inside the replay; %d starts with the database "
      "away, %d of them offline; database moved away and back %d times): rolls saved %d, rolls "
      "in the database %d, lost %d, doubled %d, renumbered %d, refused for a full day %d, "
      "waiting %d, partial %d, integrity %s\n",
      kills, inSave, inReplay, startsAway, startedOffline, plant.toggles(),
      static_cast<int>(saved.size()), inDatabase, lost, doubled, journal.renumbered, refused,
      journal.waiting, partial, after.readable ? qPrintable(after.integrity) : "unreadable");
  std::fflush(stdout);
  if (!drained) std::fprintf(stderr, "outage: the last terminal did not send the journal\n");
  const bool sound = after.readable && after.integrity == QLatin1String("ok") && journal.readable &&
                     lost == 0 && doubled == 0 && partial == 0 && journal.waiting == 0 && drained;
  if (!sound) return 1;
  if (inSave == 0 || inReplay == 0) {
    std::fprintf(stderr, "outage: no kill landed inside a %s\n", inSave == 0 ? "save" : "replay");
    return 2;
  }
  if (startedOffline < kMinOfflineStarts) {
    std::fprintf(stderr, "outage: only %d starts offline, fewer than %d\n", startedOffline,
                 kMinOfflineStarts);
    return 2;
  }
  return 0;
}

}  // namespace kt::stress

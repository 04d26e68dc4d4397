// A terminal started while its database is away. With the roll journal on and holding the boards
// of the shift now running it starts offline and weighs; anything less ends with the start-up
// failure as before. The last case is the real program, restarted during an outage (its embedded
// file moved away, or its SQL Server hung) and driven through Qt's VNC platform as a touch would:
// it weighs offline and the roll reaches the database with its number once the database is back.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

#include "app/gui/TerminalStartup.h"
#include "config/ConfigWriter.h"
#include "config/SiteSettings.h"
#include "database/EmbeddedDatabase.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/ProgramTouch.h"
#include "gui/support/StartupBoxes.h"
#include "gui/support/TerminalFixture.h"
#include "offline/OfflineJournal.h"
#include "print/LabelFields.h"
#include "support/HungSqlServer.h"
#include "support/LogCapture.h"
#include "support/StandardErrorCapture.h"
#include "terminal/gui/TerminalWindow.h"

using namespace kt;
using kt::test::FindRoadToSave;
using kt::test::FreePort;
using kt::test::MessageBoxGuard;
using kt::test::OperatorDriver;
using kt::test::RoadToSave;
using kt::test::VncTouch;
using kt::test::Within;

namespace {

const QDateTime kDayShift(QDate(2024, 3, 1), QTime(10, 0));
const QDateTime kNightShift(QDate(2024, 3, 1), QTime(20, 0));

// A configuration folder (also the state folder, where the journal lives) with the embedded
// fixture plant, labels written as PDFs and `ini` added to terminal.ini.
class Site {
 public:
  explicit Site(const QByteArray& ini) {
    kt::test::TerminalFixture::RedirectConfiguration(dir_.path());
    qunsetenv("STATE_DIRECTORY");
    QString error;
    ok_ = CreateFixtureDatabase(Path("plant.db"), &error) &&
          WriteConfigRecord(dir_.path(), {"sqlite", "knit", "pw", "plant.db"}).ok();
    QFile file(Path("terminal.ini"));
    ok_ = ok_ && file.open(QIODevice::WriteOnly) &&
          file.write("[scale]\nport=" + Path("no-scale").toUtf8() +
                     "\n[printer]\npdf_dir=" + Path("labels").toUtf8() + "\n" + ini) > 0;
  }
  bool ok() const { return ok_; }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  bool MovePlant(bool away) {
    const QString plant = Path("plant.db");
    return away ? QFile::rename(plant, plant + ".away") : QFile::rename(plant + ".away", plant);
  }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

// Rolls in the plant's file, read the way another terminal would.
QStringList RollsOf(const QString& plant, const QString& where) {
  QStringList rolls;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plant-look");
    db.setDatabaseName(plant);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec("SELECT ROLL_NUM, REAL_KG FROM MK_DAYMAKE " + where + " ORDER BY ROLL_NUM"))
        while (q.next()) rolls << q.value(0).toString() + '|' + q.value(1).toString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("plant-look");
  return rolls;
}

// Whether the journal at `path` keeps an order board.
bool BoardsKept(const QString& path) {
  bool kept = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "journal-look");
    db.setDatabaseName(path);
    if (db.open()) {
      QSqlQuery q(db);
      kept = q.exec("SELECT COUNT(*) FROM KT_JOURNAL_BOARD") && q.next() && q.value(0).toInt();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("journal-look");
  return kept;
}

// A way the program's database goes away during an outage and comes back.
class DatabaseAway {
 public:
  virtual ~DatabaseAway() = default;
  // The connection record the program reads.
  virtual ConfigRecordValues Record() const = 0;
  virtual bool Away() = 0;
  virtual bool Back() = 0;
  // Where the plant's rolls can be read while the program cannot reach them.
  virtual QString PlantWhileAway() const = 0;
};

// The embedded file moved away with its log and index, and moved back.
class FileMovedAway : public DatabaseAway {
 public:
  explicit FileMovedAway(QString plant) : plant_(std::move(plant)) {}
  ConfigRecordValues Record() const override { return {"sqlite", "demo", "pw", "plant.db"}; }
  bool Away() override { return Move("", ".away"); }
  bool Back() override { return Move(".away", ""); }
  QString PlantWhileAway() const override { return plant_ + ".away"; }

 private:
  bool Move(const QString& from, const QString& to) {
    for (const char* suffix : {"", "-wal", "-shm"})
      if (QFile::exists(plant_ + suffix + from) &&
          !QFile::rename(plant_ + suffix + from, plant_ + suffix + to))
        return false;
    return true;
  }
  QString plant_;
};

// The plant's SQL Server on loopback (FreeTDS registered in the configuration folder), working on
// the plant file; away, it takes logins and never answers a statement.
class HungServerAway : public DatabaseAway {
 public:
  HungServerAway(const QString& configDir, QString plant) : plant_(std::move(plant)) {
    QFile drivers(configDir + "/odbcinst.ini");
    if (drivers.open(QIODevice::WriteOnly)) drivers.write("[FreeTDS]\nDriver=libtdsodbc.so\n");
    server_.AnswerFrom(plant_);
  }
  ConfigRecordValues Record() const override {
    return {server_.Server(), "knit", "secret", "PLANTDB"};
  }
  bool Away() override {
    server_.AnswerFrom({});
    return server_.Listening();
  }
  bool Back() override {
    server_.AnswerFrom(plant_);
    return true;
  }
  QString PlantWhileAway() const override { return plant_; }

 private:
  QString plant_;
  kt::test::HungSqlServer server_;
};

}  // namespace

class OfflineStartTest : public QObject {
  Q_OBJECT

 private slots:
  void startsOfflineOnlyWhenTheJournalCarriesTheShift_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("boardKept");  // a start with the database kept A-03's day board
    QTest::addColumn<QByteArray>("journalBytes");  // written over the journal before the start
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("failure");  // empty: starts offline
    const QByteArray on = "[offline]\njournal = on\n";
    QTest::newRow("the shift's boards kept") << on << true << QByteArray() << kDayShift << "";
    QTest::newRow("no journal yet")
        << on << false << QByteArray() << kDayShift << "not started offline: no roll journal";
    QTest::newRow("a journal of another shift")
        << on << true << QByteArray() << kNightShift
        << "not started offline: the roll journal %1 holds no order board of the shift "
           "2024/03/01 (Night)";
    QTest::newRow("a damaged journal")
        << on << true << QByteArray(4096, 'x') << kDayShift << "not started offline: journal %1";
    QTest::newRow("journal off") << QByteArray() << false << QByteArray() << kDayShift
                                 << "cannot connect to embedded database";
  }
  void startsOfflineOnlyWhenTheJournalCarriesTheShift() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, boardKept);
    QFETCH(QByteArray, journalBytes);
    QFETCH(QDateTime, now);
    QFETCH(QString, failure);
    Site site(ini);
    QVERIFY(site.ok());
    const QString journal = site.Path("roll-journal.db");
    MessageBoxGuard boxes;
    if (boardKept) {
      FixedClock day(kDayShift);
      TerminalStartup online(site.Path("terminal.lock"), &day);
      TerminalWindow* window = online.Start();
      QVERIFY(window);
      QVERIFY(!window->Journal()->IsOffline());
      QVERIFY(OperatorDriver(*window).WalkToBoard(1, "A-03"));
    }
    if (!journalBytes.isEmpty()) {
      QFile file(journal);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(journalBytes);
    }
    QVERIFY(site.MovePlant(true));

    FixedClock clock(now);
    kt::test::LogCapture log;
    kt::test::StandardErrorCapture err;
    TerminalStartup startup(site.Path("terminal.lock"), &clock);
    if (!failure.isEmpty()) {
      boxes.Expect(kt::test::StartupFailureBox());
      QVERIFY(startup.Start() == nullptr);
      QVERIFY(boxes.VerifyAllShown());
      const QString said = err.Take();
      QVERIFY2(said.contains(failure.arg(journal)), qPrintable(said));
      if (ini.isEmpty()) QVERIFY2(!said.contains("not started offline"), qPrintable(said));
      return;
    }
    TerminalWindow* window = startup.Start();
    QVERIFY(window);
    QVERIFY(window->Journal()->IsOffline());
    const QStringList started = log.Lines("kt.terminal");
    QCOMPARE(started.size(), 1);
    QVERIFY2(started[0].startsWith("terminal start ok mode=offline machines_kept=1 journal=" +
                                   journal + " reason=\"cannot connect to embedded database " +
                                   site.Path("plant.db") + ": database file not found: "),
             qPrintable(started[0]));
    // The operator picks from the kept board and weighs; the band says the roll is kept.
    OperatorDriver op(*window);
    TerminalWidgets& w = window->Widgets();
    QVERIFY(!w.offline.LBLOFFLINE->isHidden());
    window->SetLabelWaitSeconds(0);
    QVERIFY(op.WalkToOrder(1, "A-03", "1"));
    QCOMPARE(w.entry.LBLROLL_NO->text(), QString("A-03-24030105"));
    w.entry.LBLWEIGHT->setText("12.35kg");
    QVERIFY(op.Press("BTNSAVE"));
    QVERIFY(QFile::exists(QDir(site.Path("labels")).filePath(LabelPdfFileName("A-03-24030105"))));
    QVERIFY(w.offline.LBLOFFLINE->text().contains("롤 1개"));
    QVERIFY(site.MovePlant(false));
    QTRY_VERIFY_WITH_TIMEOUT(w.offline.LBLOFFLINE->isHidden(), 15000);
    QCOMPARE(RollsOf(site.Path("plant.db"), "WHERE ROLL_NUM = 'A-03-24030105'"),
             QStringList{"A-03-24030105|12.35"});
  }

  // The program itself, as the kiosk service runs it: started with the database, killed (a
  // power cut), started again with the database away, once for each way it can be away. The demo
  // plant is made for the shift now running, since the program reads the real clock.
  void theProgramRestartedDuringAnOutageWeighsOffline_data() {
    QTest::addColumn<bool>("hungServer");  // else the embedded file moved away
    QTest::addColumn<QString>("reason");   // in the start-up line
    QTest::newRow("embedded file moved") << false << "database file not found";
    QTest::newRow("hung SQL Server")
        << true << "the server took the login but did not answer a statement within 5 s";
  }
  void theProgramRestartedDuringAnOutageWeighsOffline() {
    QFETCH(bool, hungServer);
    QFETCH(QString, reason);
    const QString build = qEnvironmentVariable("KT_BUILD_DIR");
    QTemporaryDir dir;
    const QString plant = dir.filePath("plant.db");
    QCOMPARE(QProcess::execute(build + "/kt-demo-db", {plant}), 0);
    std::unique_ptr<DatabaseAway> away;
    if (hungServer)
      away = std::make_unique<HungServerAway>(dir.path(), plant);
    else
      away = std::make_unique<FileMovedAway>(plant);
    QVERIFY(WriteConfigRecord(dir.path(), away->Record()));
    const QString labels = dir.filePath("labels");
    QFile ini(dir.filePath("terminal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[scale]\nport=" + dir.filePath("scale").toUtf8() +
              "\n[printer]\npdf_dir=" + labels.toUtf8() + "\n[offline]\njournal = on\n");
    ini.close();
    QProcess scale;
    scale.start(build + "/kt-scale-sim", {"--link", dir.filePath("scale"), "--weights", "12.35"});
    QVERIFY(scale.waitForStarted());
    QVERIFY(Within(10000, [&] { return QFile::exists(dir.filePath("scale")); }));

    // Where a finger lands on 환편03's road, read from the same window on the same plant.
    const RoadToSave road = FindRoadToSave(dir.path(), plant, "환편03");
    QVERIFY(!road.machine.isNull());
    const QStringList before = RollsOf(plant, "");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KT_CONFIG_DIR", dir.path());
    env.insert("KT_LOCK_FILE", dir.filePath("terminal.lock"));
    env.remove("STATE_DIRECTORY");
    env.insert("QT_LOGGING_RULES", "kt.*=true");
    auto start = [&](QProcess& p, quint16 port) {
      env.insert("QT_QPA_PLATFORM", QString("vnc:size=1024x768:port=%1").arg(port));
      p.setProcessEnvironment(env);
      p.setProcessChannelMode(QProcess::SeparateChannels);
      p.start(build + "/knit-terminal", {"--kiosk"});
    };
    QString said;
    auto saidSoFar = [&](QProcess& p, const QString& what) {
      p.waitForReadyRead(100);
      said += QString::fromUtf8(p.readAllStandardError());
      return said.contains(what);
    };

    // With the database: the board of 환편03 is loaded once, and so kept in the journal.
    {
      QProcess first;
      const quint16 port = FreePort();
      QElapsedTimer startup;
      startup.start();
      start(first, port);
      QVERIFY2(Within(60000, [&] { return saidSoFar(first, "terminal start ok mode=online"); }),
               qPrintable(said));
      qInfo("start-up online: %lld ms from exec to the start-up log line", startup.elapsed());
      VncTouch touch;
      QVERIFY(touch.Connect(port, 30000));
      QThread::msleep(1500);
      touch.Touch(road.dept);
      QThread::msleep(1500);
      touch.Touch(road.machine);
      QVERIFY2(Within(30000, [&] { return BoardsKept(dir.filePath("roll-journal.db")); }),
               qPrintable(said));
      first.kill();
      QVERIFY(first.waitForFinished(10000));
    }

    // The database away, the program started again: it comes up offline and weighs.
    QVERIFY(away->Away());
    said.clear();
    QProcess again;
    const quint16 port = FreePort();
    QElapsedTimer startup;
    startup.start();
    start(again, port);
    QVERIFY2(Within(90000, [&] { return saidSoFar(again, "terminal start ok mode=offline"); }),
             qPrintable(said));
    qInfo("start-up offline (%s): %lld ms from exec to the start-up log line",
          QTest::currentDataTag(), startup.elapsed());
    QVERIFY2(said.contains(reason), qPrintable(said));
    VncTouch touch;
    QVERIFY(touch.Connect(port, 30000));
    QThread::msleep(1500);
    for (const QPoint at : {road.dept, road.machine, road.order}) {
      touch.Touch(at);
      QThread::msleep(2000);
    }
    touch.Touch(road.save);
    QString roll;
    QVERIFY2(Within(30000,
                    [&] {
                      const QStringList pdfs = QDir(labels).entryList({"*.pdf"}, QDir::Files);
                      if (!pdfs.isEmpty()) roll = pdfs.first().chopped(4);
                      return !roll.isEmpty();
                    }),
             qPrintable(said));
    QVERIFY2(saidSoFar(again, "roll save journalled"), qPrintable(said));
    QCOMPARE(RollsOf(away->PlantWhileAway(), "").size(), before.size());

    // The database back: the probe finds it and the roll is stored under the number on its label.
    QVERIFY(away->Back());
    QVERIFY2(Within(90000, [&] { return RollsOf(plant, "").size() == before.size() + 1; }),
             qPrintable(said));
    QStringList added = RollsOf(plant, "");
    for (const QString& r : before) added.removeOne(r);
    QCOMPARE(added.size(), 1);
    QCOMPARE(LabelPdfFileName(added[0].section('|', 0, 0)), roll + ".pdf");
    QCOMPARE(added[0].section('|', 1), QString("12.35"));
    again.kill();
    again.waitForFinished(10000);
    scale.kill();
    scale.waitForFinished(5000);
  }
};

QTEST_MAIN(OfflineStartTest)
#include "test_offline_start.moc"

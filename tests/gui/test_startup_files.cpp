// Start-up against a hostile or broken installation: configuration files that are no regular
// files or far too large, a lock file that cannot be made. Each ends with the start-up failure
// message and the reason on standard error, at once; each configuration file is read once.

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "app/InstanceGuard.h"
#include "app/gui/TerminalStartup.h"
#include "config/ConfigWriter.h"
#include "config/RegistrySettings.h"
#include "database/EmbeddedDatabase.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/StartupBoxes.h"
#include "gui/support/TerminalFixture.h"
#include "support/LogCapture.h"
#include "support/OlderLog.h"
#include "support/StandardErrorCapture.h"
#include "terminal/gui/TerminalWindow.h"

using namespace kt;
using kt::test::MessageBoxGuard;
using kt::test::StandardErrorCapture;
using kt::test::StartupFailureBox;
using kt::test::TerminalFixture;

namespace {

// A configuration folder with a working embedded plant: record, site settings, database.
class Installation {
 public:
  Installation() {
    TerminalFixture::RedirectConfiguration(dir_.path());
    QString error;
    ok_ = CreateFixtureDatabase(dir_.filePath("plant.db"), &error);
    ok_ = ok_ && WriteConfigRecord(dir_.path(), {"sqlite", "knit", "pw", "plant.db"}).ok();
    QFile ini(dir_.filePath("terminal.ini"));
    ok_ = ok_ && ini.open(QIODevice::WriteOnly) &&
          ini.write("[scale]\nport=" + dir_.filePath("no-scale").toUtf8() + "\n") > 0;
  }
  bool ok() const { return ok_; }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString LockPath() const { return dir_.filePath("terminal.lock"); }

  // Puts `kind` in the place of the file `name`.
  bool Spoil(const QString& name, const QString& kind) {
    const QString path = Path(name);
    QFile::remove(path);
    const QByteArray native = QFile::encodeName(path);
    if (kind == "device") return QFile::link("/dev/zero", path);
    if (kind == "fifo") return mkfifo(native.constData(), 0600) == 0;
    if (kind == "folder") return QDir().mkdir(path);
    if (kind == "huge") {  // 100 MB, sparse: no disk space needed
      QFile f(path);
      return f.open(QIODevice::WriteOnly) && f.resize(100LL * 1024 * 1024);
    }
    return false;
  }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

}  // namespace

class StartupFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void hostileConfigurationFileEndsWithTheStartupMessage_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    for (const char* file : {"KXCONF_VUVU.DAT", "terminal.ini"})
      for (const char* kind : {"device", "fifo", "huge", "folder"})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(file, kind)))
            << QString(file) << QString(kind);
  }

  void hostileConfigurationFileEndsWithTheStartupMessage() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    Installation site;
    QVERIFY(site.ok());
    QVERIFY(site.Spoil(file, kind));
    MessageBoxGuard boxes;
    boxes.Expect(StartupFailureBox());
    StandardErrorCapture err;
    TerminalStartup startup(site.LockPath());
    QVERIFY(startup.Start() == nullptr);  // a FIFO that blocked would never get here
    QVERIFY(boxes.VerifyAllShown());
    // The reason names the file and what is wrong with it: nothing of it was read.
    const QString reason = err.Take();
    QVERIFY2(reason.contains(file), qPrintable(reason));
    QVERIFY2(reason.contains(kind == "huge" ? "larger than" : "not a regular file"),
             qPrintable(reason));
  }

  // The embedded database file is no plant database: empty, a device, some other file, or an
  // SQLite database without the plant's tables. Start-up ends with its failure and the reason,
  // and the file is left as it was (an empty file was once rewritten into an empty database).
  void databaseFileWithoutThePlantEndsTheStartup_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty file") << "empty"
                                << "not a database file";
    QTest::newRow("/dev/zero") << "device"
                               << "not a database file";
    QTest::newRow("text file") << "text"
                               << "not a database file";
    QTest::newRow("database without the plant's tables") << "other database"
                                                         << "no plant table MK_DAYMAKE";
    // Saves would go into a file whose roll index has lost count of its rows.
    QTest::newRow("an older -wal put back") << "older log"
                                            << "database file damaged: ";
  }
  void databaseFileWithoutThePlantEndsTheStartup() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    Installation site;
    QVERIFY(site.ok());
    const QString path = site.Path("plant.db");
    if (kind == "device") {
      QVERIFY(site.Spoil("plant.db", kind));
    } else if (kind == "older log") {
      const QString damaged = kt::test::PutOlderLogBack(path);
      QVERIFY2(damaged.isEmpty(), qPrintable(damaged));
    } else {
      QVERIFY(QFile::remove(path));
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      if (kind == "text") f.write("plant database moved to the new server\n");
      f.close();
      if (kind == "other database") {
        {
          QSqlDatabase notes = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "notes");
          notes.setDatabaseName(path);
          QVERIFY(notes.open());
          QVERIFY(QSqlQuery(notes).exec(QStringLiteral("CREATE TABLE NOTES (T TEXT)")));
          notes.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("notes"));
      }
    }
    const QByteArray before = kind == "device" || kind == "older log" ? QByteArray() : [&] {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }();
    MessageBoxGuard boxes;
    boxes.Expect(StartupFailureBox());
    kt::test::LogCapture log;
    StandardErrorCapture err;
    TerminalStartup startup(site.LockPath());
    QVERIFY(startup.Start() == nullptr);
    QVERIFY(boxes.VerifyAllShown());
    const QString said = err.Take();
    QVERIFY2(said.contains(path) && said.contains(reason), qPrintable(said));
    // Rolls may be gone from a damaged file: said at the journal's critical priority too.
    if (kind == "older log")
      QVERIFY2(log.Lines("kt.journal").join('\n').startsWith("database file damaged path=" + path),
               qPrintable(log.Lines("kt.journal").join('\n')));
    if (kind == "empty" || kind == "text") {
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), before);
    }
  }

  // The per-machine values are not needed to start; a hostile file reads as empty values.
  void hostilePerMachineValuesReadAsEmpty() {
    Installation site;
    QVERIFY(site.ok());
    for (const char* kind : {"device", "fifo", "huge"}) {
      QVERIFY(site.Spoil("KXCONF_VUVU.ini", kind));
      QCOMPARE(ReadRegistrySetting(0), QString());
    }
    MessageBoxGuard boxes;  // no box
    TerminalStartup startup(site.LockPath());
    QVERIFY(startup.Start() != nullptr);
  }

  // Counted with inotify: each file of the configuration folder is opened once by start-up.
  // (Closes are watched too: the kernel merges identical events that follow each other.)
  void eachConfigurationFileIsReadOncePerStartup() {
    Installation site;
    QVERIFY(site.ok());
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(fd >= 0);
    QVERIFY(inotify_add_watch(fd, QFile::encodeName(site.Path("")).constData(),
                              IN_OPEN | IN_CLOSE_NOWRITE) >= 0);
    MessageBoxGuard boxes;  // no box
    TerminalStartup startup(site.LockPath());
    QVERIFY(startup.Start() != nullptr);

    std::map<QString, int> opens;
    alignas(inotify_event) char buf[64 * 1024];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
      for (char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len && (e->mask & IN_OPEN)) ++opens[QString::fromUtf8(e->name)];
        p += sizeof(inotify_event) + e->len;
      }
    }
    close(fd);
    QCOMPARE(opens["KXCONF_VUVU.DAT"], 1);
    QCOMPARE(opens["terminal.ini"], 1);
  }

  // Settings the terminal starts with but that would cost it later: a label folder that takes no
  // file, a key given twice, a terminal.ini drop-in that links to nothing. Each is a warning.
  void settingsThatCostLaterAreStartupWarnings() {
    Installation site;
    QVERIFY(site.ok());
    QFile blocker(site.Path("labels"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile ini(site.Path("terminal.ini"));
    QVERIFY(ini.open(QIODevice::Append));
    ini.write("[printer]\npdf_dir=" + site.Path("labels").toUtf8() +
              "\n[offline]\njournal=off\n[offline]\njournal=on\n");
    ini.close();
    QVERIFY(QDir().mkpath(site.Path("terminal.ini.d")));
    QVERIFY(QFile::link(site.Path("gone.ini"), site.Path("terminal.ini.d/20-fleet.ini")));
    MessageBoxGuard boxes;
    StandardErrorCapture err;
    TerminalStartup startup(site.LockPath());
    TerminalWindow* window = startup.Start();
    QVERIFY(window != nullptr);
    QVERIFY(window->Journal() == nullptr);  // the first journal= is the one read
    const QString said = err.Take();
    for (const QString& line :
         {"knit-terminal: warning: site settings PDF folder " + site.Path("labels"),
          "knit-terminal: warning: site settings " + site.Path("terminal.ini") +
              ": [offline] journal given twice, line 6 used\n",
          "knit-terminal: warning: site settings " + site.Path("terminal.ini.d/20-fleet.ini") +
              ": a symbolic link to " + site.Path("gone.ini") +
              ", which does not exist; nothing is read from it\n"})
      QVERIFY2(said.contains(line), qPrintable(said));
  }

  // The box keeps the plant's sentence and shows the reason below it: a kiosk screen is all the
  // person at the machine sees. The password never shows.
  void failureBoxShowsTheReasonBelowTheSentence() {
    Installation site;
    QVERIFY(site.ok());
    QVERIFY(WriteConfigRecord(site.Path(""), {"127.0.0.1,1", "knit", "s3cret-pw", "PLANTDB"}));
    MessageBoxGuard boxes;
    boxes.Expect(StartupFailureBox());
    StandardErrorCapture err;
    TerminalStartup startup(site.LockPath());
    QVERIFY(startup.Start() == nullptr);
    QVERIFY(boxes.VerifyAllShown());
    const QString below = boxes.Seen().back().informative;
    QVERIFY2(below.startsWith("cannot connect to SQL Server 127.0.0.1 port 1, database PLANTDB, "
                              "user knit: "),
             qPrintable(below));
    // Without --kiosk the box waits for OK: no count-down.
    QVERIFY2(!below.contains("Restarting"), qPrintable(below));
    QVERIFY(!below.contains("s3cret-pw"));
    const QString reason = err.Take();
    QVERIFY(!reason.contains("s3cret-pw"));
    QVERIFY2(reason.contains("knit-terminal: " + below + "\n"), qPrintable(reason));
  }

  // Under the kiosk service nobody may be there to touch OK: the box counts down, closes itself
  // after kiosk_retry_s and start-up ends (main then ends with status 1).
  void kioskFailureBoxClosesItselfAfterTheRetryDelay() {
    Installation site;
    QVERIFY(site.ok());
    QVERIFY(WriteConfigRecord(site.Path(""), {"127.0.0.1,1", "knit", "pw", "PLANTDB"}));
    QFile ini(site.Path("terminal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[terminal]\nkiosk_retry_s=2\n");
    ini.close();
    MessageBoxGuard boxes;
    boxes.Expect({StartupFailureBox().title, StartupFailureBox().text, QMessageBox::NoButton,
                  QMessageBox::Warning});
    StandardErrorCapture err;
    TerminalStartup startup(site.LockPath());
    startup.SetKiosk(true);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(startup.Start() == nullptr);
    const qint64 ms = clock.elapsed();
    QVERIFY(boxes.VerifyAllShown());
    QVERIFY2(ms >= 1900 && ms < 15000, qPrintable(QString::number(ms)));
    const QString below = boxes.Seen().back().informative;
    QVERIFY2(below.startsWith("cannot connect to SQL Server 127.0.0.1 port 1"), qPrintable(below));
    QVERIFY2(below.endsWith("\n\n2초 후 다시 시작합니다. / Restarting in 2 s."), qPrintable(below));
  }

  // A lock file that cannot be made is a broken installation, not a second terminal.
  void lockFileThatCannotBeMadeIsNotAlreadyRunning() {
    Installation site;
    QVERIFY(site.ok());
    QFile plain(site.Path("plain-file"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& lock :
         {site.Path("no-such-folder/terminal.lock"), site.Path("plain-file/terminal.lock")}) {
      MessageBoxGuard boxes;
      boxes.Expect(StartupFailureBox());
      StandardErrorCapture err;
      TerminalStartup startup(lock);
      QVERIFY(startup.Start() == nullptr);
      QVERIFY(boxes.VerifyAllShown());
      const QString reason = err.Take();
      QVERIFY2(reason.contains(lock), qPrintable(reason));
    }

    // A lock held by a live terminal still gets the message of a second instance.
    InstanceGuard first(site.LockPath());
    QCOMPARE(first.Acquire(), InstanceGuard::Outcome::Acquired);
    MessageBoxGuard boxes;
    boxes.Expect(kt::test::AlreadyRunningBox());
    TerminalStartup second(site.LockPath());
    QVERIFY(second.Start() == nullptr);
    QVERIFY(boxes.VerifyAllShown());
  }
};

QTEST_MAIN(StartupFilesTest)
#include "test_startup_files.moc"

// The embedded database file is deleted while the terminal runs. A roll saved now must not be
// reported as saved (its row would vanish with the file): the operator gets the save failure,
// every later query the server error, and the terminal works again once a database is back at
// the configured path and the window is activated.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/Messages.h"
#include "database/DbRecordset.h"
#include "database/EmbeddedDatabase.h"
#include "gui/support/FixturePlant.h"
#include "gui/support/MessageBoxCatcher.h"
#include "gui/support/OperatorSteps.h"
#include "gui/support/TerminalFixture.h"

using namespace kt;
using kt::test::MessageBoxCatcher;
using kt::test::TerminalFixture;

namespace {

const QString kSaveFailedMessage = QStringLiteral(
    "자료가 저장되지 않았습니다. 다시시도하여주십시오.     \r\n\r\nCould not be saved. Please try again.     ");

int RollsIn(const QString& path, const QString& rollNo) {
  DbConnector c;
  c.Server(QStringLiteral("sqlite"));
  c.Database(path);
  if (!c.Connect()) return -1;
  DbRecordset rs;
  rs.Connection(c);
  if (!rs.OpenRs(QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE WHERE ROLL_NUM = '%1'").arg(rollNo)))
    return -1;
  return rs.FieldValue(0).toInt();
}

}  // namespace

class DatabaseLostTest : public QObject {
  Q_OBJECT

 private slots:
  void deletedFileFailsTheSaveAndTheTerminalReconnectsOnActivation() {
    QTemporaryDir dir;
    const QString plant = dir.filePath("plant.db");
    QString error;
    QVERIFY2(CreateFixtureDatabase(plant, &error), qPrintable(error));
    const QString labels = dir.filePath("labels");
    TerminalFixture terminal(plant, QDateTime(QDate(2024, 3, 1), QTime(10, 0)),
                             QStringLiteral("[printer]\npdf_dir=%1\n").arg(labels));
    TerminalWindow& win = terminal.Window();
    TerminalWidgets& w = win.Widgets();
    win.SetLabelWaitSeconds(0);
    win.Activate();
    kt::test::Tick(win);
    MessageBoxCatcher catcher;

    QVERIFY(kt::test::PickOrder(w, 1, "A-03", "1"));
    const QString roll = w.entry.LBLROLL_NO->text();
    QVERIFY(QFile::remove(plant));
    kt::test::ScaleShows(w, "12.35kg");
    w.entry.BTNSAVE->click();
    QCOMPARE(catcher.Seen().size(), size_t(1));
    QCOMPARE(catcher.Seen()[0].title, QStringLiteral("Save"));
    QCOMPARE(catcher.Seen()[0].text, kSaveFailedMessage);
    QCOMPARE(kt::test::VisiblePanels(w), QStringList{"SP1"});
    QVERIFY(!QDir(labels).exists() || QDir(labels).isEmpty());

    // Until a database is back, every query says the server is not reachable.
    catcher.Clear();
    w.machines.BTN_S[1]->click();
    QCOMPARE(catcher.Seen().size(), size_t(1));
    QCOMPARE(catcher.Seen()[0].title, msg::kServerErrorTitle);
    QCOMPARE(catcher.Seen()[0].text, msg::kServerErrorText);
    win.Activate();  // still nothing at the path
    kt::test::Tick(win);
    QVERIFY(!terminal.Connector().IsOpen());

    // The database is restored: the next activation connects to it and the roll is saved.
    QVERIFY2(CreateFixtureDatabase(plant, &error), qPrintable(error));
    win.Activate();
    kt::test::Tick(win);
    catcher.Clear();
    QVERIFY(kt::test::PickOrder(w, 1, "A-03", "1"));
    QCOMPARE(w.entry.LBLROLL_NO->text(), roll);
    kt::test::ScaleShows(w, "12.35kg");
    w.entry.BTNSAVE->click();
    QCOMPARE(catcher.Seen().size(), size_t(0));
    QCOMPARE(RollsIn(plant, roll), 1);
    QVERIFY(QFile::exists(QDir(labels).filePath(roll + ".pdf")));
  }
};

QTEST_MAIN(DatabaseLostTest)
#include "test_database_lost.moc"

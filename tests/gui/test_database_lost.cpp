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

#include "database/EmbeddedDatabase.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/PlantFloor.h"

using namespace kt;
using kt::test::OperatorDriver;
using kt::test::PlantFloor;

namespace {

const kt::test::ExpectedBox kNotSaved{
    "Save",
    "자료가 저장되지 않았습니다. 다시시도하여주십시오.     \r\n\r\nCould not be saved. Please try again.     ",
    QMessageBox::Ok, QMessageBox::Warning};
const kt::test::ExpectedBox kServerError{
    "Server Error",
    "서버와의 연결이 원활하지 않습니다.  관리자에게 문의 하십시오.     \r\n\r\n"
    "Server not connected, please contact the administrator     ",
    QMessageBox::Ok, QMessageBox::Critical};

int RollsIn(const QString& path, const QString& rollNo) {
  const QList<QStringList> n = kt::test::OtherTerminal(path).Table(
      QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE WHERE ROLL_NUM = '%1'").arg(rollNo));
  return n.isEmpty() ? -1 : n[0][0].toInt();
}

}  // namespace

class DatabaseLostTest : public QObject {
  Q_OBJECT

 private slots:
  void deletedFileFailsTheSaveAndTheTerminalReconnectsOnActivation() {
    PlantFloor terminal({.pdfLabels = true, .labelWaitSeconds = 0});
    QVERIFY(terminal.Ready());
    const QString plant = terminal.DatabasePath();
    const QString labels = terminal.LabelDir();
    QString error;
    TerminalWindow& win = terminal.Window();
    TerminalWidgets& w = terminal.W();
    OperatorDriver& op = terminal.Op();

    QVERIFY(op.WalkToOrder(1, "A-03", "1"));
    const QString roll = w.entry.LBLROLL_NO->text();
    QVERIFY(QFile::remove(plant));
    w.entry.LBLWEIGHT->setText("12.35kg");  // as the scale puts it
    terminal.Boxes().Expect(kNotSaved);
    QVERIFY(op.Press("BTNSAVE"));
    QVERIFY(terminal.Boxes().VerifyAllShown());
    QCOMPARE(kt::test::VisiblePanels(w), QStringList{"SP1"});
    QVERIFY(!QDir(labels).exists() || QDir(labels).isEmpty());

    // Until a database is back, every query says the server is not reachable.
    terminal.Boxes().Expect(kServerError);
    QVERIFY(op.Press("BTN_S(2)"));  // department 01 is the chosen one: its button gave way
    QVERIFY(terminal.Boxes().VerifyAllShown());
    win.Activate();  // still nothing at the path
    kt::test::Tick(win);
    QVERIFY(!terminal.Terminal().Connector().IsOpen());

    // The database is restored: the next activation connects to it and the roll is saved.
    QVERIFY2(CreateFixtureDatabase(plant, &error), qPrintable(error));
    win.Activate();
    kt::test::Tick(win);
    QVERIFY(op.WalkToOrder(1, "A-03", "1"));
    QCOMPARE(w.entry.LBLROLL_NO->text(), roll);
    w.entry.LBLWEIGHT->setText("12.35kg");
    QVERIFY(op.Press("BTNSAVE"));
    QCOMPARE(RollsIn(plant, roll), 1);
    QVERIFY(QFile::exists(QDir(labels).filePath(roll + ".pdf")));
  }
};

QTEST_MAIN(DatabaseLostTest)
#include "test_database_lost.moc"

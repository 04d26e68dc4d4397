// What the database component keeps of the board's statements over the shifts a terminal works
// through between restarts, driven through the real buttons on the fixture plant.

#include <QTest>

#include "gui/support/OperatorDriver.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/TerminalFixture.h"
#include "terminal/TerminalState.h"

using namespace kt;
using kt::test::OperatorDriver;
using kt::test::PlantFloor;

namespace {

const QString kNoSchedule =
    QStringLiteral("등록된 생산스케줄이 없습니다.     \r\n\r\nSchedule is not registered.     ");

}  // namespace

class KeptStatementsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each board's text names its shift's job date and day or night; kept past its shift, every
  // shift left one more (some 80 KB) until the terminal was restarted.
  void boardsOfShiftsGoneByAreNotKept() {
    PlantFloor f;
    QVERIFY(f.Ready());
    OperatorDriver& op = f.Op();
    DbConnector& db = f.Terminal().Connector();
    // Most of these shifts have no schedule: the board says so, its statement ran all the same.
    f.Boxes().Allow({"Warning", kNoSchedule, QMessageBox::Ok, QMessageBox::Warning});
    const QDateTime first(QDate(2024, 3, 1), QTime(10, 0));
    int keptInFirstShift = 0;
    for (int shift = 0; shift < 8; ++shift) {
      f.Clock().Set(first.addSecs(shift * 12 * 3600));
      // Left alone for a minute the terminal goes home, where the departments are.
      kt::test::Tick(f.Window(), kIdleReturnMs / kTimerIntervalMs);
      QVERIFY(op.Press("BTN_S(1)"));
      QVERIFY(op.Press("BTN_HO(3)"));
      QVERIFY(op.Press("BTN_HO(4)"));
      QVERIFY(op.Press("BTN_HO(3)"));
      if (shift == 0) keptInFirstShift = db.Statements().KeptStatementTexts();
    }
    QVERIFY(keptInFirstShift > 0);
    QVERIFY2(db.Statements().KeptStatementTexts() <= keptInFirstShift,
             qPrintable(QStringLiteral("%1 statement texts kept after eight shifts, %2 after one")
                            .arg(db.Statements().KeptStatementTexts())
                            .arg(keptInFirstShift)));
  }
};

QTEST_MAIN(KeptStatementsTest)
#include "test_kept_statements.moc"

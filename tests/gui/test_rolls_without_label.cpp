// A roll stored while its label was owed: the terminal notes it before the commit and clears it
// once the label is out; a terminal that stopped in between lists the roll at its next start with
// a reprint, and drops the note of a roll that never reached the database.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "config/ConfigWriter.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/ProgramTouch.h"
#include "gui/support/StateFolder.h"
#include "print/gui/LabelWindow.h"
#include "rolls/LabelsOwed.h"
#include "support/LogCapture.h"
#include "support/Pty.h"

using namespace kt;
using kt::test::FindRoadToSave;
using kt::test::FreePort;
using kt::test::RoadToSave;
using kt::test::VncTouch;
using kt::test::Within;

namespace {

const QDateTime kDayShift(QDate(2024, 3, 1), QTime(10, 0));

OwedLabel Owed(const QString& rollNo) {
  OwedLabel r{"M103", "2024/03/01", rollNo, "12.35", {}};
  r.label.PrtJobDate = "2024/03/01";
  r.label.PrtRollNo = rollNo;
  r.label.PrtLotNo = "L24001-02";
  r.label.PrtNetKg = "12.4";
  return r;
}

QString OwedFile(const kt::test::StateFolder& state) {
  return QDir(state.Path()).filePath("labels-owed.json");
}

QStringList OwedNumbers(const QString& path) {
  QStringList out;
  const Result<std::vector<OwedLabel>> rolls = ReadLabelsOwed(path);
  if (!rolls) return {"damaged"};
  for (const OwedLabel& r : rolls.value()) out << r.rollNo;
  return out;
}

// The plant's roll numbers, read the way another terminal would.
QStringList RollNumbers(const QString& plant) {
  QStringList rolls;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "plant-look");
    db.setDatabaseName(plant);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec("SELECT ROLL_NUM FROM MK_DAYMAKE"))
        while (q.next()) rolls << q.value(0).toString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("plant-look");
  return rolls;
}

QString Cell(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

kt::test::FloorSettings Settings(const QString& pdfDir = {}) {
  return {
      .now = kDayShift, .scale = true, .pdfLabels = true, .pdfDir = pdfDir, .labelWaitSeconds = 0};
}

}  // namespace

class LabelsOwedTest : public QObject {
  Q_OBJECT

 private slots:
  // A-03-24030104 is stored (the terminal stopped between its commit and its label); 05 is not
  // (it stopped before the commit).
  void theNextStartListsTheStoredRollAndDropsTheOther() {
    kt::test::StateFolder state;
    QVERIFY(NoteLabelOwed(OwedFile(state), Owed("A-03-24030104")).ok());
    QVERIFY(NoteLabelOwed(OwedFile(state), Owed("A-03-24030105")).ok());
    kt::test::LogCapture log;
    kt::test::PlantFloor floor(Settings());
    QVERIFY(floor.Ready());
    const OfflineWidgets& w = floor.W().offline;
    QTRY_VERIFY(!w.SPUNLABELLED->isHidden());
    QCOMPARE(w.LBLUNLABELLED->text(),
             QString("라벨이 출력되지 않은 롤 / Rolls saved without a label"));
    QCOMPARE(w.SSUNLABELLED->rowCount(), 1);
    QCOMPARE((QStringList{Cell(w.SSUNLABELLED, 0, 0), Cell(w.SSUNLABELLED, 0, 1),
                          Cell(w.SSUNLABELLED, 0, 2)}),
             (QStringList{"A-03-24030104", "L24001-02", "12.4"}));
    QCOMPARE(OwedNumbers(OwedFile(state)), QStringList{"A-03-24030104"});
    const QStringList lines = log.Lines("kt.roll");
    QVERIFY2(lines.filter("roll label owed machine=M103 roll=A-03-24030104").size() == 1,
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.filter("roll label owed cleared machine=M103 roll=A-03-24030105").size() == 1,
             qPrintable(lines.join('\n')));

    // Its reprint prints the label it was saved with; nothing is owed any more.
    QVERIFY(floor.Op().Press("BTNUNLABELLED(1)"));
    QCOMPARE(floor.Pdfs(), QStringList{"A-03-24030104.pdf"});
    QVERIFY(w.SPUNLABELLED->isHidden());
    QVERIFY(!QFile::exists(OwedFile(state)));
  }

  // A save whose label is out leaves nothing owed; one whose label could not be written stays
  // owed, for the next start to list.
  void aLabelNotOutStaysOwed() {
    kt::test::StateFolder state;
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("labels");
    QFile blocker(notAFolder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const bool labelOut : {true, false}) {
      kt::test::PlantFloor floor(Settings(labelOut ? QString() : notAFolder));
      QVERIFY(floor.Ready());
      QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
      QVERIFY(floor.Scale().write("12.35kg\r"));
      QTRY_COMPARE(floor.W().entry.LBLWEIGHT->text(), QString("12.35kg"));
      if (!labelOut)
        floor.Boxes().Expect({"Save",
                              LabelFileFailedText(notAFolder, "A-03-24030105", {}) + "\r\n\r\n" +
                                  SavedRollLabelFolderNote(),
                              QMessageBox::Ok, QMessageBox::NoIcon});
      QVERIFY(floor.Op().Press("BTNSAVE"));
      QVERIFY(floor.Boxes().VerifyAllShown());
      QCOMPARE(OwedNumbers(OwedFile(state)),
               labelOut ? QStringList() : QStringList{"A-03-24030105"});
    }
  }

  // The program itself, as the kiosk service runs it, killed between a roll's commit and its
  // label. It is held there by its own log: its standard error is a FIFO this test fills before
  // BTNSAVE is touched, so the first line the save writes, the one after the commit, waits. The
  // program started again says which roll has no label.
  void theProgramKilledBetweenCommitAndLabelSaysSoAtRestart() {
    const QString build = qEnvironmentVariable("KT_BUILD_DIR");
    QTemporaryDir dir;
    const QString plant = dir.filePath("plant.db");
    QCOMPARE(QProcess::execute(build + "/kt-demo-db", {plant}), 0);
    QVERIFY(WriteConfigRecord(dir.path(), {"sqlite", "demo", "pw", "plant.db"}));
    const QString labels = dir.filePath("labels");
    QFile ini(dir.filePath("terminal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[scale]\nport=" + dir.filePath("scale").toUtf8() +
              "\n[printer]\npdf_dir=" + labels.toUtf8() + "\n");
    ini.close();
    QProcess scale;
    scale.start(build + "/kt-scale-sim", {"--link", dir.filePath("scale"), "--weights", "12.35"});
    QVERIFY(scale.waitForStarted());
    QVERIFY(Within(10000, [&] { return QFile::exists(dir.filePath("scale")); }));
    const RoadToSave road = FindRoadToSave(dir.path(), plant, "환편03");
    QVERIFY(!road.machine.isNull());
    const QStringList before = RollNumbers(plant);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KT_CONFIG_DIR", dir.path());
    env.insert("KT_LOCK_FILE", dir.filePath("terminal.lock"));
    env.remove("STATE_DIRECTORY");
    auto start = [&](QProcess& p, quint16 port) {
      env.insert("QT_QPA_PLATFORM", QString("vnc:size=1024x768:port=%1").arg(port));
      p.setProcessEnvironment(env);
      p.start(build + "/knit-terminal", {"--kiosk"});
    };

    const QString fifo = dir.filePath("stderr");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Both ends: the program's writes never find the FIFO without a reader.
    const int log = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(log >= 0);
    QString said;
    auto saidSoFar = [&](const QString& what) {
      char buffer[4096];
      ssize_t n;
      while ((n = ::read(log, buffer, sizeof buffer)) > 0)
        said += QString::fromUtf8(buffer, int(n));
      return said.contains(what);
    };
    QProcess first;
    first.setStandardErrorFile(fifo);
    const quint16 port = FreePort();
    start(first, port);
    QVERIFY2(Within(60000, [&] { return saidSoFar("terminal start ok mode=online"); }),
             qPrintable(said));
    VncTouch touch;
    QVERIFY(touch.Connect(port, 30000));
    QThread::msleep(1500);
    for (const QPoint at : {road.dept, road.machine, road.order}) {
      touch.Touch(at);
      QThread::msleep(2000);
      saidSoFar({});
    }
    QThread::msleep(1500);
    saidSoFar({});
    // Nothing the program says from now on can be written until the FIFO is read again.
    const QByteArray filler(4096, '.');
    while (::write(log, filler.constData(), size_t(filler.size())) > 0) {}
    touch.Touch(road.save);
    QStringList added;
    QVERIFY(Within(30000, [&] {
      added = RollNumbers(plant);
      for (const QString& r : before) added.removeOne(r);
      return !added.isEmpty();
    }));
    QCOMPARE(added.size(), 1);
    const QString roll = added[0];
    QThread::msleep(1000);
    QVERIFY(QDir(labels).entryList({"*.pdf"}, QDir::Files).isEmpty());
    QCOMPARE(OwedNumbers(dir.filePath("labels-owed.json")), QStringList{roll});
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    ::close(log);

    QProcess again;
    again.setProcessChannelMode(QProcess::SeparateChannels);
    start(again, FreePort());
    said.clear();
    QVERIFY2(Within(60000,
                    [&] {
                      again.waitForReadyRead(100);
                      said += QString::fromUtf8(again.readAllStandardError());
                      return said.contains("roll label owed machine=");
                    }),
             qPrintable(said));
    QVERIFY2(said.contains("roll label owed machine=") && said.contains("roll=" + roll) &&
                 said.contains("warning: roll label owed"),
             qPrintable(said));
    QCOMPARE(OwedNumbers(dir.filePath("labels-owed.json")), QStringList{roll});
    QCOMPARE(RollNumbers(plant).size(), before.size() + 1);
    again.kill();
    again.waitForFinished(10000);
    scale.kill();
    scale.waitForFinished(5000);
  }
};

QTEST_MAIN(LabelsOwedTest)
#include "test_rolls_without_label.moc"

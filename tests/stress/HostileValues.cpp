// The hostile value table through the real window: each value is put where the save reads it (the
// roll draft or a caption of the roll entry panel, or a cell of the picked order's row, which the
// plant's database fills), and BTNSAVE is pressed. The save either refuses the value or stores it
// exactly as it stands (trimmed, as every value of the save is); nothing else in the database may
// change.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <map>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "database/DatabaseThread.h"
#include "database/DbConnector.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorDriver.h"
#include "orders/gui/RollDraftView.h"
#include "stress/OperatorSteps.h"
#include "stress/Runs.h"
#include "stress/StressPlant.h"
#include "support/PlantSums.h"
#include "terminal/BoardColumns.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt::stress {

namespace {

// Holds quoting, comment and statement texts, control characters, embedded NULs, characters beyond
// the basic plane, very long texts and number-like texts. Each is tried in every field, so the run
// has this list's size times Fields()'s size cases.
QStringList HostileValues() {
  // A NUL built as a QChar so it can be joined into the start, middle or end of a value.
  const QChar nul(0);
  QStringList v = {
      QStringLiteral("'"),
      QStringLiteral("''"),
      QStringLiteral("O'Neil"),
      QStringLiteral("x'); DELETE FROM MK_DAYMAKE; --"),
      QStringLiteral("' OR '1'='1"),
      QStringLiteral("'; DROP TABLE MK_MACHINE; SELECT '"),
      QStringLiteral("x', 'y', 'z"),
      QStringLiteral("-- comment"),
      QStringLiteral("/* open comment"),
      QStringLiteral("*/"),
      QStringLiteral(";"),
      QStringLiteral("\\'"),
      QStringLiteral("\\"),
      QStringLiteral("\""),
      QStringLiteral("[x]"),
      QStringLiteral("`x`"),
      QStringLiteral("%_%"),
      QStringLiteral("N'x'"),
      QStringLiteral("' + CHAR(39) + '"),
      QStringLiteral("GETDATE()"),
      QStringLiteral("NULL"),
      QStringLiteral("(SELECT MAX(ROLL_NUM) FROM MK_DAYMAKE)"),
      QStringLiteral("x\r\ny"),
      QStringLiteral("x\ty"),
      QStringLiteral("  padded  "),
      QStringLiteral("\r\n\t "),
      QStringLiteral("x") + nul + QStringLiteral("y"),
      nul + QStringLiteral("' OR 1=1 --"),
      QStringLiteral("x") + nul,
      QStringLiteral("동진염색 ' 한글"),
      QString::fromUtf8("\xF0\x9F\xA7\xB6 yarn"),  // a character beyond the basic plane
      QString::fromUtf8("\xE2\x80\x99 \xCA\xBC \xEF\xBC\x87"),  // apostrophe look-alikes
      QString::fromUtf8("\xE2\x80\xAE reversed"),               // right-to-left override
      QString(5000, QLatin1Char('W')),
      QString(300, QChar(0xAE30)) + QStringLiteral("'"),
      QStringLiteral("\x1b[31mred"),
      // Number-like texts, for the values written without apostrophes.
      QStringLiteral("12"),
      QStringLiteral(" 7 "),
      QStringLiteral("7."),
      QStringLiteral(".5"),
      QStringLiteral("-1"),
      QStringLiteral("+3"),
      QStringLiteral("1e5"),
      QStringLiteral("0x10"),
      QStringLiteral("12,5"),
      QStringLiteral("1.2.3"),
      QStringLiteral("99999999999999999999999999"),
      QStringLiteral("NaN"),
      QStringLiteral("1 OR 1=1"),
      QStringLiteral("1; DELETE FROM MK_DAYMAKE"),
      QStringLiteral("1--"),
      QStringLiteral("(1)"),
      QStringLiteral("1/0"),
      QString::fromUtf8("\xD9\xA1\xD9\xA2"),          // Arabic-Indic digits
      QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"),  // full-width digits
      QStringLiteral("12") + nul + QStringLiteral("5"),
  };
  return v;
}

// A value as a readable line: control characters as \xNN, long values cut.
QString Shown(const QString& value) {
  // Characters below 32 become two-digit hex escapes, so a tab shows as \x09. Only the first 40
  // characters are shown: the 5000-W value prints as 40 W's followed by "... (5000 characters)".
  QString out;
  for (QChar c : value.left(40))
    out += c.unicode() < 32 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                            : QString(c);
  return value.size() > 40 ? out + QStringLiteral("... (%1 characters)").arg(value.size()) : out;
}

// Where a value goes in the window and where the save puts it in the row.
struct Field {
  // Printed in the refused, altered and stored-differently lines.
  const char* name;
  const char* column;  // MK_DAYMAKE column
  // Chooses a numeric rather than a text comparison when the stored value is read back.
  bool number;         // written without apostrophes
  // Writes the value into the window before BTNSAVE is pressed.
  std::function<void(TerminalWindow&, const QString&)> put;
};

void PutCell(TerminalWidgets& w, int row, int col, const QString& value) {
  // Row and column are taken 1-based, and the table is 0-based, hence the -1 on each.
  QTableWidgetItem* item = w.board.SS->item(row - 1, col - 1);
  // A cell that was never filled has no item, so one is made for the text to go into.
  if (!item) {
    item = new QTableWidgetItem;
    w.board.SS->setItem(row - 1, col - 1, item);
  }
  item->setText(value);
}

std::vector<Field> Fields() {
  // Writes the value straight into a caption of the roll entry panel, chosen by a pointer to a
  // member of RollEntryWidgets.
  auto caption = [](QLabel* RollEntryWidgets::*label) {
    return [label](TerminalWindow& t, const QString& v) { (t.Widgets().entry.*label)->setText(v); };
  };
  // A value the roll draft holds: the save reads it there, whatever its caption shows.
  auto drafted = [](QString RollDraft::*field) {
    return [field](TerminalWindow& t, const QString& v) {
      t.State().Draft.*field = v;
      ShowRollDraft(t.State().Draft, t.Widgets().entry);
    };
  };
  // Writes into the picked order's row of the board table, Draft.OrderRow, which PutCell takes as
  // 1-based.
  auto cell = [](int col) {
    return [col](TerminalWindow& t, const QString& v) {
      PutCell(t.Widgets(), t.State().Draft.OrderRow, col, v);
    };
  };
  // Ten fields: three held in the roll draft, two captions and five board cells. RPM, THIS_COUNT
  // and ORD_SERL are compared as numbers, the rest as text.
  return {
      {"LBLLOT_NO", "LOT_NO", false, drafted(&RollDraft::lotNo)},
      {"LBLPASS_COM", "PASS_COM", false, drafted(&RollDraft::passCom)},
      {"LBLROLL_NO", "ROLL_NUM", false, caption(&RollEntryWidgets::LBLROLL_NO)},
      {"LBLRPM", "RPM", true, caption(&RollEntryWidgets::LBLRPM)},
      {"LBLROLL_COUNT", "THIS_COUNT", true, drafted(&RollDraft::rollCount)},
      {"SS WORK_ID", "MANAGER", false, cell(kColWorkId)},
      {"SS MACH_CODE", "MACH_CODE", false, cell(kColMachCode)},
      {"SS DAY_GUBUN", "DAY_GUBUN", false, cell(kColDayGubun)},
      {"SS SERL", "ORD_SERL", true, cell(kColOrdSerl)},
      {"SS ORDER_DATE", "JOB_DATE", false, cell(kColOrderDate)},
  };
}

// Every table's rows as one fingerprint each; MK_DAYMAKE only up to `upToRowid`, and not the two
// made-weight tables, which triggers change with every roll: they are checked against the rolls
// instead (MadeWeightsDisagreeing).
std::map<QString, QByteArray> Fingerprints(QSqlDatabase db, qint64 upToRowid) {
  std::map<QString, QByteArray> prints;
  QSqlQuery tables(db);
  // Each table is hashed on its own, in rowid order, so an untouched table gives the same
  // fingerprint in every case.
  tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
  QStringList names;
  while (tables.next()) names << tables.value(0).toString();
  for (const QString& t : names) {
    if (t == QLatin1String("MK_DAYMAKE_MAIN") || t == QLatin1String("KT_ORDER_MADE")) continue;
    QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(t);
    // Rows a save adds to MK_DAYMAKE lie above upToRowid and are left out, but a changed or
    // deleted older row still changes the hash.
    if (t == QLatin1String("MK_DAYMAKE"))
      sql += QStringLiteral(" WHERE rowid <= %1").arg(upToRowid);
    sql += QStringLiteral(" ORDER BY rowid");
    QSqlQuery q(db);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (q.exec(sql)) {
      while (q.next())
        for (int c = 0; c < q.record().count(); ++c) {
          // Each value is followed by a unit separator byte, so the rows ("ab", "c") and ("a",
          // "bc") hash differently.
          hash.addData(q.value(c).toString().toUtf8());
          hash.addData(QByteArrayView("\x1f", 1));
        }
    }
    prints[t] = hash.result();
  }
  return prints;
}

// Orders and shift rows whose made weight or roll count disagrees with the rolls themselves.
int MadeWeightsDisagreeing(QSqlDatabase db) {
  QSqlQuery q(db);
  int n = 0;
  // Sums three counts. The first is the shared order-sum query. The second is KT_ORDER_MADE rows
  // with a roll count but no roll for their machine and order. The third is roll groups by job
  // date, machine, order, shift and lot whose MK_DAYMAKE_MAIN row is missing, or whose roll count
  // or weight (beyond 0.001) differs.
  for (const char* sql :
       {kt::test::kOrderSumsDisagreeingSql,
        "SELECT COUNT(*) FROM KT_ORDER_MADE M WHERE M.ROLL_CNT <> 0 AND NOT EXISTS (SELECT 1 "
        "FROM MK_DAYMAKE R WHERE R.MACH_CODE = M.MACH_CODE AND R.ORD_SERL = M.ORD_SERL)",
        "SELECT COUNT(*) FROM (SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, "
        "IFNULL(LOT_NO, '') AS LOT, ROUND(SUM(WEIGHT), 3) AS W, COUNT(*) AS N FROM MK_DAYMAKE "
        "GROUP BY 1, 2, 3, 4, 5) R LEFT JOIN MK_DAYMAKE_MAIN M ON M.JOB_DATE = R.JOB_DATE AND "
        "M.MACH_CODE = R.MACH_CODE AND M.ORD_SERL = R.ORD_SERL AND M.DAY_GUBUN = R.DAY_GUBUN "
        "AND M.LOT_NO = R.LOT WHERE M.ROLL_CNT IS NULL OR M.ROLL_CNT <> R.N OR "
        "ABS(M.WEIGHT - R.W) > 0.001"}) {
    // Returns -1 when a query fails; the caller treats any result other than 0 as an altered case.
    if (!q.exec(QLatin1String(sql)) || !q.next()) return -1;
    n += q.value(0).toInt();
  }
  return n;
}

// Opens a database file under a connection name unique to this object, so it can sit beside the
// window's own connection. The destructor closes the connection and removes it.
class Plant {
 public:
  explicit Plant(const QString& path)
      : name_(QStringLiteral("kt-hostile-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.open();
  }
  ~Plant() {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
  // The highest rowid of MK_DAYMAKE: 0 when the table is empty, -1 when the query fails.
  qint64 MaxRowid() const {
    QSqlQuery q(db());
    return q.exec(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM MK_DAYMAKE")) && q.next()
               ? q.value(0).toLongLong()
               : -1;
  }

 private:
  QString name_;
};

}  // namespace

// Returns 2 when the plant or a case's connection cannot be set up. It returns 1 when any case
// altered other data, stored a value differently, failed to pick its order or failed the integrity
// check, and 0 otherwise. Refusals alone do not fail the run.
int RunHostileValues(const RunOptions& o) {
  QTemporaryDir temp;
  // The temporary directory is used only when no work directory is given, and it is deleted on
  // return.
  const QString dir = o.workDir.isEmpty() ? temp.path() : QDir(o.workDir).absolutePath();
  QDir().mkpath(dir + QStringLiteral("/labels"));
  const QString pristine = dir + QStringLiteral("/pristine.db");
  QString error;
  if (!CreateStressPlant(pristine, &error, o.inject)) {
    std::fprintf(stderr, "stress plant: %s\n", qPrintable(error));
    return 2;
  }
  qint64 pristineMax = 0;
  std::map<QString, QByteArray> pristinePrints;
  {
    Plant p(pristine);
    pristineMax = p.MaxRowid();
    pristinePrints = Fingerprints(p.db(), pristineMax);
  }

  DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  SiteSettings site;
  site.scalePort = dir + QStringLiteral("/no-scale");
  site.printerPdfDir = dir + QStringLiteral("/labels");
  site.localIp = QStringLiteral("10.1.2.164");
  FixedClock clock(FirstShift());
  // Every box is answered Yes, and any box seen after the press marks that case as refused.
  test::MessageBoxGuard boxes(QMessageBox::Yes);
  std::unique_ptr<TerminalWindow> window;
  std::unique_ptr<test::OperatorDriver> op;

  int attempts = 0, committed = 0, refused = 0, altered = 0, storedDifferently = 0, pickFailed = 0,
      integrityFailures = 0;
  QString previous;
  int n = 0;
  const QStringList values = HostileValues();
  for (const Field& field : Fields()) {
    for (const QString& value : values) {
      // Each value on a fresh copy of the plant, so one stored value cannot disturb the next.
      const QString casePath = dir + QStringLiteral("/case-%1.db").arg(++n);
      QFile::copy(pristine, casePath);
      connector.Database(casePath);
      // Once the window is made, its database thread holds the connection.
      bool connected = false;
      if (window)
        window->Database().Run([&] { connected = connector.Connect(); });
      else
        connected = connector.Connect();
      if (!connected) {
        std::fprintf(stderr, "case %d: %s\n", n, qPrintable(connector.LastError()));
        return 2;
      }
      // The previous case's file is removed only after the connector has moved to the new one.
      if (!previous.isEmpty()) QFile::remove(previous);
      previous = casePath;
      // The window is made once, on the first case's connection; later cases only switch the
      // database it uses.
      if (!window) {
        window = std::make_unique<TerminalWindow>(connector, site, clock);
        window->SetLabelWaitSeconds(0);
        op = std::make_unique<test::OperatorDriver>(*window);
      }
      window->Activate();
      window->TimerTick();
      TerminalWidgets& w = window->Widgets();
      // Cleared before the pick and again before the press, so only boxes from BTNSAVE decide
      // saved or refused.
      boxes.ClearSeen();
      // A case whose order cannot be picked is counted and skipped without a press.
      if (!test::PickOrder(*op, *window, kDept, kMachName, kOrderSerial)) {
        ++pickFailed;
        continue;
      }
      field.put(*window, value);
      test::ScaleShows(w, QStringLiteral("12.35kg"));
      boxes.ClearSeen();
      ++attempts;
      w.entry.BTNSAVE->click();
      // Any box at all, not only one about the value, makes the press count as refused.
      const bool saved = boxes.Seen().empty();
      saved ? ++committed : ++refused;
      if (!saved && qEnvironmentVariableIsSet("KT_STRESS_VERBOSE"))
        std::fprintf(stderr, "refused: %s = %s\n", field.name, qPrintable(Shown(value)));

      Plant after(casePath);
      QSqlQuery check(after.db());
      if (check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next() &&
          check.value(0).toString() != QLatin1String("ok"))
        ++integrityFailures;
      // A saved case must add exactly one row above the pristine maximum, and a refused one none.
      // A saved case that added two rows, or a refused one that added any, counts as altered.
      const qint64 rowsAdded = after.MaxRowid() - pristineMax;
      if (Fingerprints(after.db(), pristineMax) != pristinePrints || rowsAdded != (saved ? 1 : 0) ||
          MadeWeightsDisagreeing(after.db()) != 0) {
        ++altered;
        std::fprintf(stderr, "altered: %s = %s\n", field.name, qPrintable(Shown(value)));
        // An altered case is not read back.
        continue;
      }
      if (!saved) continue;
      // The field's column is read from the row the save added; rowid above pristineMax selects
      // only new rows.
      check.exec(QStringLiteral("SELECT %1 FROM MK_DAYMAKE WHERE rowid > %2")
                     .arg(QLatin1String(field.column))
                     .arg(pristineMax));
      // When no row is found, an empty QVariant is used, which reads as 0 or as an empty text.
      const QVariant stored = check.next() ? check.value(0) : QVariant();
      // Both sides are compared after trimming: " 7 " must come back as the number 7, and a text
      // field must equal the trimmed value character for character.
      const bool same = field.number ? stored.toDouble() == value.trimmed().toDouble()
                                     : stored.toString() == value.trimmed();
      if (!same) {
        ++storedDifferently;
        std::fprintf(stderr, "stored differently: %s = %s\n", field.name, qPrintable(Shown(value)));
      }
    }
  }
  // The window is destroyed first, so nothing of it still uses the last case file when that file
  // is removed.
  window.reset();
  if (!previous.isEmpty()) QFile::remove(previous);
  std::printf(
      "hostile-values (%d values x %d fields): attempts %d committed %d refused %d altered %d "
      "stored-differently %d pick-failed %d integrity %s\n",
      static_cast<int>(values.size()), static_cast<int>(Fields().size()), attempts, committed,
      refused, altered, storedDifferently, pickFailed, integrityFailures ? "FAILED" : "ok");
  std::fflush(stdout);
  return altered == 0 && storedDifferently == 0 && pickFailed == 0 && integrityFailures == 0 ? 0
                                                                                             : 1;
}

}  // namespace kt::stress

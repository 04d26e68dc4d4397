// The figures the terminal is held to, in one run: each action of an operator beside its
// yardstick, the two taken in turn round after round so that the machine's load weighs on both
// alike, with wall and CPU medians (CPU of the whole process, every thread) and their ratios.
// The run ends in one table with each target and whether this run met it.
//
// Yardsticks:
//   - best plan: the fastest of the terminal's own statement and hand-written SQLite statements
//     for the same rows on the same file (each candidate is checked to return exactly the
//     terminal's rows; the board's hand plan works MAKE_JAN out once per order row), prepared
//     once through the sqlite3 C API, stepped to the end, every column read as text;
//   - bare transaction: BEGIN IMMEDIATE, the roll-number check, the INSERT, COMMIT, as prepared
//     sqlite3 statements with the terminal's pragmas (WAL, synchronous FULL);
//   - bare statement (the history): the statement's text prepared, stepped to the end with every
//     column read as text, and finalized, each round, through the sqlite3 C API; and the same
//     statement prepared once, as the terminal keeps it;
//   - bare Qt table (the painted actions): the yardstick statement's rows set into a QTableWidget
//     of the terminal's grid or panel size and font and painted: the toolkit's own limit;
//   - bare Qt window: bench/yardsticks/BareQtWindow, a program of its own linked against
//     QtWidgets alone, that shows an empty 1024 x 768 window, to its first paint.
// Every action is timed with its window shown.
//
// Plants: the inquiry plant of bench_inquiry (10,000 result rows) and the board plants of 10k and
// 5M rolls (kt-demo-db --large --rolls, about 1.7 GB and several minutes to build once).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/gui/QtKorean.h"
#include "app/gui/TerminalStartup.h"
#include "bench/BenchTerminal.h"
#include "bench/BoardBenchPlants.h"
#include "bench/InquiryBenchPlant.h"
#include "config/ConfigWriter.h"
#include "database/DatabaseThread.h"
#include "database/DbRecordset.h"
#include "database/EmbeddedDatabase.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/ProgressGridCells.h"
#include "inquiry/InquiryStatements.h"
#include "inquiry/gui/InquiryWindow.h"
#include "inquiry/gui/ProgressGrid.h"
#include "orders/BoardStatement.h"
#include "rolls/RollHistory.h"

extern char** environ;

namespace {

using kt::bench::BareDb;
using kt::bench::kJobDate;
using kt::bench::kMachinesUsed;
using kt::bench::MachineCode;
using kt::bench::Terminal;
using Steady = std::chrono::steady_clock;

// ---- measuring ----------------------------------------------------------------------------------

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Sample {
  double wall = 0, cpu = 0;
};

struct Mark {
  Steady::time_point wall = Steady::now();
  double cpu = CpuMs();
  Sample To(const Mark& end) const {
    return {std::chrono::duration<double, std::milli>(end.wall - wall).count(), end.cpu - cpu};
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
  std::vector<Sample> action, yard;
  std::string error;
  std::string yardstick;  // the yardstick as this run found it, where the table's name is general
  double Wall(bool ofAction) const {
    std::vector<double> v;
    for (const Sample& s : ofAction ? action : yard) v.push_back(s.wall);
    return Median(v);
  }
  double Cpu(bool ofAction) const {
    std::vector<double> v;
    for (const Sample& s : ofAction ? action : yard) v.push_back(s.cpu);
    return Median(v);
  }
};
std::map<std::string, Figures> gFigures;

// KT_BENCH_IDLE_MS: the program sits idle that long before each side of a round, so the action
// and its yardstick meet caches that the rest of the machine used meanwhile, as an operator's
// first touch after a pause does. Unset or 0: the rounds run back to back.
int IdlePauseMs() {
  static const int ms = qEnvironmentVariableIntValue("KT_BENCH_IDLE_MS");
  return ms;
}
void IdlePause() {
  if (IdlePauseMs() > 0) QThread::msleep(static_cast<unsigned long>(IdlePauseMs()));
}

// Rounds of one action and its yardstick, in turn. Either returns nothing when its round failed;
// the first failure ends the measure and is noted in the table.
void Interleave(benchmark::State& state, const std::string& key, int rounds,
                const std::function<std::optional<Sample>(int)>& action,
                const std::function<std::optional<Sample>(int)>& yardstick) {
  Figures& f = gFigures[key];
  for (auto _ : state) {
    for (int r = 0; r < rounds && f.error.empty(); ++r) {
      IdlePause();
      const std::optional<Sample> a = action(r);
      if (!a) break;
      IdlePause();
      const std::optional<Sample> y = yardstick(r);
      if (!y) break;
      f.action.push_back(*a);
      f.yard.push_back(*y);
    }
    state.SetIterationTime(std::max(f.Wall(true), 1e-6) / 1e3);
  }
  if (!f.error.empty()) state.SkipWithError(f.error.c_str());
  state.counters["action_cpu_ms"] = f.Cpu(true);
  state.counters["yard_wall_ms"] = f.Wall(false);
  state.counters["yard_cpu_ms"] = f.Cpu(false);
}

std::nullopt_t Fail(const std::string& key, const QString& why) {
  if (gFigures[key].error.empty()) gFigures[key].error = why.toStdString();
  return std::nullopt;
}

// Paint events anywhere in the program since the last reset.
class PaintCount : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The action's click, then the event loop's pending work: the update it asked for is painted.
template <typename Click>
std::optional<Sample> ClickToPaint(PaintCount& paints, Click click) {
  paints.paints = 0;
  const Mark start;
  click();
  QCoreApplication::processEvents();
  const Sample s = start.To(Mark());
  if (paints.paints == 0) return std::nullopt;
  return s;
}

// A statement prepared once on a bare connection: stepped to the end, every column as text.
class Kept {
 public:
  Kept(sqlite3* db, const QByteArray& sql) {
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st_, nullptr) != SQLITE_OK)
      st_ = nullptr;
  }
  ~Kept() { sqlite3_finalize(st_); }
  Kept(Kept&& o) noexcept : st_(std::exchange(o.st_, nullptr)) {}
  Kept& operator=(Kept&& o) noexcept {
    std::swap(st_, o.st_);
    return *this;
  }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;
  bool ok() const { return st_ != nullptr; }
  sqlite3_stmt* get() const { return st_; }

  // Rows as lists of cell texts, as a grid shows them.
  int RunCells(std::vector<QStringList>& rows) {
    int rc;
    const int columns = sqlite3_column_count(st_);
    rows.clear();
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
      QStringList row;
      row.reserve(columns);
      for (int c = 0; c < columns; ++c)
        row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, c)),
                                 sqlite3_column_bytes(st_, c));
      rows.push_back(std::move(row));
    }
    sqlite3_reset(st_);
    return rc == SQLITE_DONE ? int(rows.size()) : -1;
  }

  // Rows as texts joined by '|', each row a string (for checking), or only counted.
  int Run(std::vector<std::string>* rows = nullptr) {
    int n = 0, rc;
    const int columns = sqlite3_column_count(st_);
    while ((rc = sqlite3_step(st_)) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < columns; ++c) {
        const unsigned char* text = sqlite3_column_text(st_, c);
        if (rows) {
          if (c) row += '|';
          if (text) row += reinterpret_cast<const char*>(text);
        }
      }
      if (rows) rows->push_back(std::move(row));
      ++n;
    }
    sqlite3_reset(st_);
    return rc == SQLITE_DONE ? n : -1;
  }

 private:
  sqlite3_stmt* st_ = nullptr;
};

std::optional<Sample> Timed(Kept& statement) {
  const Mark start;
  if (statement.Run() < 0) return std::nullopt;
  return start.To(Mark());
}

// The toolkit's own limit for a painted action: the same rows, read by a statement prepared once,
// set into a bare QTableWidget of the terminal's grid or panel size and font, and painted.
class BareTable {
 public:
  BareTable(QSize size, const QFont& font) {
    table_.resize(size);
    table_.setFont(font);
    table_.viewport()->installEventFilter(&paints_);
    table_.show();
    QCoreApplication::processEvents();
  }
  std::optional<Sample> Fill(Kept& statement) {
    paints_.paints = 0;
    const Mark start;
    if (statement.RunCells(rows_) < 0) return std::nullopt;
    table_.clearContents();
    table_.setRowCount(int(rows_.size()));
    table_.setColumnCount(rows_.empty() ? 0 : int(rows_.front().size()));
    for (int r = 0; r < int(rows_.size()); ++r)
      for (int c = 0; c < rows_[r].size(); ++c)
        table_.setItem(r, c, new QTableWidgetItem(rows_[r][c]));
    QCoreApplication::processEvents();
    const Sample s = start.To(Mark());
    if (paints_.paints == 0 || rows_.empty()) return std::nullopt;
    return s;
  }

 private:
  PaintCount paints_;
  QTableWidget table_;
  std::vector<QStringList> rows_;
};

// ---- the inquiry --------------------------------------------------------------------------------

// Hand-written forms of the progress inquiry; {DATE} the inquiry date, {CUST} the customer ('' =
// all), {WHERE} the customer's filter. Each is only a candidate: it counts as the best plan if it
// returns the terminal's rows.
QString ProgressPlan(const QString& shipments, const QString& day, const QString& total,
                     const QString& where) {
  return QStringLiteral(
             "SELECT P.COM_CODE, IFNULL(F.SNAME, '') AS CUST_NAME, IFNULL(B.BUY_NAME, '') AS "
             "BUY_NAME, S.STYLE_NO, W.WS_NAME, W.WS_CHASU, IFNULL(W.DELI_DATE, '') AS DELI_DATE, "
             "P.NAME_NO, IFNULL(P.GUBUN_NAME, '') AS GUBUN_NAME, IFNULL(P.ORDER_KG, 0.0) AS "
             "ORDER_KG, IFNULL({DAY}, 0.0) AS DAY_KG, IFNULL({TOTAL}, 0.0) AS TOT_KG, "
             "ROUND(IFNULL(P.ORDER_KG, 0) - IFNULL({TOTAL}, 0), 2) AS JAN_KG, IFNULL(O.SNAME, '') "
             "AS OUT_NAME, IFNULL(W.REMARK, '') AS REMARK, IFNULL(W.SUB_COM, '') AS SUB_COM, "
             "IFNULL(W.OUT_COM, '') AS OUT_COM, W.CHIM_SU, P.PO_NO, P.WS_SERL "
             "FROM MK_WS_PATTERN P "
             "JOIN MK_WORKSHEET W ON W.PO_NO = P.PO_NO AND W.COM_CODE = P.COM_CODE AND "
             "W.WS_SERL = P.WS_SERL "
             "JOIN MK_JSTYLE S ON S.PO_NO = P.PO_NO AND S.COM_CODE = P.COM_CODE "
             "LEFT JOIN TSL15 F ON F.CODE = P.COM_CODE "
             "LEFT JOIN MK_BUYER B ON B.BUY_CODE = W.BUY_CODE "
             "LEFT JOIN TSL15 O ON O.CODE = W.OUT_COM {SHIPMENTS} "
             "WHERE {WHERE} "
             "ORDER BY IFNULL(F.SNAME, ''), P.COM_CODE, S.STYLE_NO, P.PO_NO, W.WS_NAME, "
             "P.WS_SERL, W.WS_CHASU, W.DELI_DATE, P.NAME_NO")
      .replace(QLatin1String("{SHIPMENTS}"), shipments)
      .replace(QLatin1String("{DAY}"), day)
      .replace(QLatin1String("{TOTAL}"), total)
      .replace(QLatin1String("{WHERE}"), where);
}

QStringList ProgressPlans(const QString& date, const QString& customer) {
  const QString grouped = QStringLiteral(
      "LEFT JOIN (SELECT COM_CODE, PO_NO, WS_SERL, NAME_NO, SUM(CASE WHEN OUT_DATE = '{DATE}' "
      "THEN OUT_KG ELSE 0 END) AS DAY_KG, SUM(OUT_KG) AS TOT_KG FROM MK_SHIPMENT WHERE OUT_DATE "
      "<= '{DATE}' {OF} GROUP BY COM_CODE, PO_NO, WS_SERL, NAME_NO) H ON H.COM_CODE = P.COM_CODE "
      "AND H.PO_NO = P.PO_NO AND H.WS_SERL = P.WS_SERL AND H.NAME_NO = P.NAME_NO");
  const QString perRow = QStringLiteral(
      "(SELECT SUM({SUM}) FROM MK_SHIPMENT X WHERE X.COM_CODE = P.COM_CODE AND X.PO_NO = P.PO_NO "
      "AND X.WS_SERL = P.WS_SERL AND X.NAME_NO = P.NAME_NO AND X.OUT_DATE <= '{DATE}')");
  const QString perRowDay = QString(perRow).replace(
      QLatin1String("{SUM}"),
      QStringLiteral("CASE WHEN X.OUT_DATE = '{DATE}' THEN X.OUT_KG ELSE 0 END"));
  const QString perRowTotal =
      QString(perRow).replace(QLatin1String("{SUM}"), QStringLiteral("X.OUT_KG"));
  // The filter as a routine writes it, and for one customer also written plainly, which SQLite
  // can search by (on the pattern's or on the worksheet's customer).
  QStringList filters{QStringLiteral("('{CUST}' = '' OR P.COM_CODE = '{CUST}')")};
  if (!customer.isEmpty())
    filters << QStringLiteral("P.COM_CODE = '{CUST}'")
            << QStringLiteral("W.COM_CODE = '{CUST}' AND P.COM_CODE = '{CUST}'");
  QStringList plans;
  for (const QString& where : filters) {
    plans << ProgressPlan(QString(grouped).replace(QLatin1String("{OF}"), QString()),
                          QStringLiteral("H.DAY_KG"), QStringLiteral("H.TOT_KG"), where)
          << ProgressPlan(QString(), perRowDay, perRowTotal, where);
    if (!customer.isEmpty())
      plans << ProgressPlan(QString(grouped).replace(QLatin1String("{OF}"),
                                                     QStringLiteral("AND COM_CODE = '{CUST}'")),
                            QStringLiteral("H.DAY_KG"), QStringLiteral("H.TOT_KG"), where);
  }
  for (QString& p : plans)
    p.replace(QLatin1String("{DATE}"), date).replace(QLatin1String("{CUST}"), customer);
  return plans;
}

// The fastest candidate that returns the terminal's rows; none when no candidate does. The
// candidates are timed in turn, round after round, so that a moment of load does not pick a
// slower one; a candidate far slower than the best so far drops out after its first round.
std::optional<Kept> BestPlan(BareDb& db, const QStringList& candidates,
                             const std::vector<std::string>& expected, QString* why,
                             int* chosen = nullptr) {
  std::vector<Kept> valid;
  std::vector<int> index;
  for (int i = 0; i < candidates.size(); ++i) {
    if (candidates[i].isEmpty()) continue;
    Kept k(db.handle(), candidates[i].toUtf8());
    std::vector<std::string> rows;
    if (!k.ok() || k.Run(&rows) < 0) {
      *why = db.error();
      continue;
    }
    if (rows == expected) {
      valid.push_back(std::move(k));
      index.push_back(i);
    }
  }
  if (valid.empty()) {
    if (why->isEmpty()) *why = QStringLiteral("no candidate returns the terminal's rows");
    return std::nullopt;
  }
  std::vector<std::vector<double>> cpu(valid.size());
  std::vector<bool> out(valid.size(), false);
  for (int round = 0; round < 9; ++round) {
    double fastest = 1e18;
    for (size_t i = 0; i < valid.size(); ++i) {
      if (out[i]) continue;
      cpu[i].push_back(Timed(valid[i])->cpu);
      fastest = std::min(fastest, cpu[i].back());
    }
    for (size_t i = 0; i < valid.size(); ++i)
      if (!out[i] && round == 0 && cpu[i].back() > 3 * fastest) out[i] = true;
  }
  size_t best = 0;
  for (size_t i = 1; i < valid.size(); ++i)
    if (!out[i] && (out[best] || Median(cpu[i]) < Median(cpu[best]))) best = i;
  if (chosen) *chosen = index[best];
  return std::move(valid[best]);
}

// The terminal's own statement for the conditions, as translated and run bare: what every
// candidate must return.
std::vector<std::string> TerminalRows(kt::DbConnector& connector, BareDb& db,
                                      const kt::ProgressConditions& c) {
  const kt::Translation t = connector.Statements().Translate(kt::ProgressStatement(c).text);
  Kept k(db.handle(), t.sql.toUtf8());
  std::vector<std::string> rows;
  if (t.ok && k.ok()) k.Run(&rows);
  return rows;
}

struct InquiryBench {
  kt::DbConnector connector;
  kt::FixedClock clock;
  std::unique_ptr<kt::DatabaseThread> database;  // holds the connection while the window is open
  std::unique_ptr<kt::InquiryWindow> window;
  std::unique_ptr<BareDb> bare;
  std::optional<Kept> plan;
  PaintCount paints;
  QString error;

  // Rows the terminal's statement gives for the conditions the query runs with.
  int statementRows = 0;

  // `customerName`: the name an operator types for the customer `customer` (none: all).
  InquiryBench(const QString& plant, const QDate& date, const QString& customer,
               const QString& customerName = QString())
      : clock(QDateTime(date, QTime(10, 0))) {
    if (plant.isEmpty() || !kt::bench::Connect(connector, plant)) {
      error = QStringLiteral("no plant");
      return;
    }
    database = std::make_unique<kt::DatabaseThread>(connector);
    window = std::make_unique<kt::InquiryWindow>(*database, clock);
    window->show();
    QCoreApplication::processEvents();
    if (!customer.isEmpty() && !SettleCustomer(customer, customerName)) {
      error = QStringLiteral("the customer box did not take ") + customer;
      return;
    }
    bare = std::make_unique<BareDb>(plant);
    const kt::ProgressConditions c = window->Conditions();
    const std::vector<std::string> expected =
        *database->Ask([&] { return TerminalRows(connector, *bare, c); });
    statementRows = int(expected.size());
    if (expected.empty()) {
      error = QStringLiteral("the inquiry finds no rows");
      return;
    }
    // The terminal's own statement is a candidate too: the best plan is never slower than it.
    plan = BestPlan(
        *bare,
        ProgressPlans(c.nowDate, customer)
            << database
                   ->Ask([&] {
                     return connector.Statements().Translate(kt::ProgressStatement(c).text).sql;
                   })
                   .value(),
        expected, &error);
    qApp->installEventFilter(&paints);
  }
  ~InquiryBench() { qApp->removeEventFilter(&paints); }

  // The customer as an operator gives it: the name typed into the visible box and Enter, which
  // looks its code up. A code put into the hidden box alone is cleared by the query, which then
  // asks for every customer.
  bool SettleCustomer(const QString& code, const QString& name) {
    QLineEdit* box = window->Widgets().txtCust_NAME;
    box->setFocus();
    // Korean comes as the input method's committed text, not as keys.
    QInputMethodEvent typed;
    typed.setCommitString(name);
    QCoreApplication::sendEvent(box, &typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    return window->Widgets().TxtCust_CODE->text() == code;
  }

  std::optional<Sample> Query() {
    return ClickToPaint(paints, [this] { window->Widgets().BTNQUERY->click(); });
  }
};

// The program's memory, kB: resident and peak (the kernel's figures), and what malloc holds in
// use and keeps free in its heaps (free pages it has not given back count as resident).
struct MemoryFigures {
  long rss = -1, peak = -1, inUse = -1, heldFree = -1;
};
MemoryFigures Memory() {
  MemoryFigures m;
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmRSS:")) m.rss = line.mid(6).trimmed().split(' ').value(0).toLong();
      if (line.startsWith("VmHWM:")) m.peak = line.mid(6).trimmed().split(' ').value(0).toLong();
    }
  const struct mallinfo2 heap = mallinfo2();
  m.inUse = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
  m.heldFree = static_cast<long>(heap.fordblks / 1024);
  return m;
}
std::vector<std::pair<std::string, MemoryFigures>> gMemory;

void InquiryAll(benchmark::State& state, bool bareTable) {
  const QString path = kt::bench::InquiryPlantPath();
  if (!kt::bench::EnsureInquiryPlant(path)) return state.SkipWithError("no inquiry plant");
  if (!bareTable) gMemory.push_back({"before the inquiry window", Memory()});
  InquiryBench b(path, QDate(2024, 3, 1), QString());
  const std::string key = bareTable ? "inquiry 10k bare table" : "inquiry 10k";
  if (!b.error.isEmpty()) {
    Fail(key, b.error);
    return state.SkipWithError(qPrintable(b.error));
  }
  b.Query();
  if (!bareTable) gMemory.push_back({"after one 10k-row inquiry", Memory()});
  BareTable table(b.window->Widgets().SS->size(), b.window->Widgets().SS->font());
  Interleave(
      state, key, 15,
      [&](int) -> std::optional<Sample> {
        const auto s = b.Query();
        if (!s || kt::test::ProgressGridCells(b.window->Widgets().SS).rowCount() <
                      kt::bench::kInquiryResultRows)
          return Fail(key, QStringLiteral("the grid was not filled"));
        return s;
      },
      [&](int) -> std::optional<Sample> {
        if (!bareTable) return Timed(*b.plan);
        if (auto s = table.Fill(*b.plan)) return s;
        return Fail(key, QStringLiteral("the bare table was not painted"));
      });
  if (!bareTable) gMemory.push_back({"after 16 10k-row inquiries", Memory()});
}

struct PlantSize {
  const char* label;
  long long rolls;
  QString Path() const { return kt::bench::EnsurePlant(rolls); }
};
const PlantSize kSmall{"10k", 10000}, kLarge{"5M", 5000000};

// The customer with the most worksheet items on a board plant.
QString BusiestCustomer(const QString& plant) {
  BareDb db(plant);
  Kept k(db.handle(),
         "SELECT COM_CODE FROM MK_WS_PATTERN GROUP BY COM_CODE ORDER BY COUNT(*) DESC LIMIT 1");
  std::vector<std::string> rows;
  if (!db.ok() || !k.ok() || k.Run(&rows) != 1) return {};
  return QString::fromStdString(rows.front());
}

// The name of customer `code`, where no other customer bears it (the exact look-up of a typed
// name would ask which one otherwise); empty when none or several do.
QString OnlyNameOf(const QString& plant, const QString& code) {
  BareDb db(plant);
  Kept k(db.handle(), QStringLiteral("SELECT SNAME FROM TSL15 WHERE SNAME = (SELECT SNAME FROM "
                                     "TSL15 WHERE CODE = '%1')")
                          .arg(code)
                          .toUtf8());
  std::vector<std::string> rows;
  if (!db.ok() || !k.ok() || k.Run(&rows) != 1) return {};
  return QString::fromStdString(rows.front());
}

void InquiryOneCustomer(benchmark::State& state, const PlantSize& size) {
  const std::string key = std::string("inquiry one customer ") + size.label;
  const QString plant = size.Path();
  const QString customer = plant.isEmpty() ? QString() : BusiestCustomer(plant);
  const QString name = customer.isEmpty() ? QString() : OnlyNameOf(plant, customer);
  if (!plant.isEmpty() && name.isEmpty()) {
    Fail(key, QStringLiteral("no customer with a name of its own"));
    return state.SkipWithError("no customer with a name of its own");
  }
  InquiryBench b(plant, QDate(2024, 3, 5), customer, name);
  if (!b.error.isEmpty()) {
    Fail(key, b.error);
    return state.SkipWithError(qPrintable(b.error));
  }
  // What the row measures: the rows of one customer, not of all.
  std::printf("%s: customer %s (%s), %d rows from the terminal's statement\n", key.c_str(),
              qPrintable(customer), qPrintable(name), b.statementRows);
  gFigures[key].yardstick = "best plan, prepared once; customer " + customer.toStdString() + ", " +
                            std::to_string(b.statementRows) + " rows";
  state.counters["rows"] = b.statementRows;
  Interleave(
      state, key, 21,
      [&](int) -> std::optional<Sample> {
        const auto s = b.Query();
        if (!s || kt::test::ProgressGridCells(b.window->Widgets().SS).rowCount() < 2)
          return Fail(key, QStringLiteral("the grid was not filled"));
        return s;
      },
      [&](int) { return Timed(*b.plan); });
}

// ---- the board and the history --------------------------------------------------------------

// The board statement with MAKE_JAN worked out once per order row: the terminal's text works it
// out twice (the Title column and the remainder's caption SNAME1). The routine's expansion is
// worked out once in a materialized table of the machine's order rows and looked up twice. Empty
// where the translated text does not have the expected shape.
QString BoardPlanJanOnce(kt::DbConnector& connector, const QString& board,
                         const QString& machineCode) {
  const QString call = QStringLiteral(
      "DBO.MAKE_JAN(A.COM_CODE, A.PO_NO,  A.WS_SERL, A.NAME_NO, ISNULL(B.SMP_NO, ''), "
      "ISNULL(B.BODY_GUBUN, ''))");
  const kt::Translation fragment =
      connector.Statements().Translate(QStringLiteral("SELECT ") + call);
  if (!fragment.ok) return {};
  const QString jan = fragment.sql.trimmed().mid(QStringLiteral("SELECT ").size()).trimmed();
  const qsizetype from = board.indexOf(QLatin1String("From MK_ROLL_ORDER A"));
  const qsizetype styles = board.indexOf(QLatin1String(" INNER JOIN MK_JSTYLE Z"));
  if (jan.isEmpty() || board.count(jan) != 2 || from < 0 || styles < from) return {};
  QString plan = board;
  plan.replace(jan, QStringLiteral("(SELECT MJ.JAN FROM KT_JAN_ONCE MJ WHERE MJ.SERL = A.SERL)"));
  return QStringLiteral(
             "WITH KT_JAN_ONCE AS MATERIALIZED (SELECT A.SERL, %1 AS JAN %2 WHERE "
             "A.MACH_CODE = '%3') ")
             .arg(jan, board.mid(from, styles - from), machineCode) +
         plan;
}

struct FloorBench {
  Terminal t;
  std::unique_ptr<BareDb> bare;
  std::vector<Kept> boards, histories;
  std::vector<QByteArray> historyTexts;
  std::map<int, int> boardPlanChosen;  // candidate index → machines it was best for
  PaintCount paints;
  QString error;

  explicit FloorBench(const QString& plant) {
    if (plant.isEmpty() || !t.Open(plant)) {
      error = QStringLiteral("no plant");
      return;
    }
    t.window->show();
    QCoreApplication::processEvents();
    bare = std::make_unique<BareDb>(plant);
    // The terminal's connection lives on the window's database thread: translated there.
    kt::DatabaseThread& database = t.window->Database();
    auto translated = [&](const QString& text) {
      return *database.Ask([&] { return t.connector.Statements().Translate(text); });
    };
    for (int i = 0; i < kMachinesUsed; ++i) {
      const kt::Translation board =
          translated(kt::BoardStatement(QStringLiteral("01"), MachineCode(i), kJobDate,
                                        QStringLiteral("(Day)"))
                         .text);
      const kt::Translation history =
          translated(kt::RollHistoryStatement(QStringLiteral("01"), MachineCode(i), kJobDate,
                                              QStringLiteral("D"))
                         .text);
      std::vector<std::string> expected;
      Kept own(bare->handle(), board.sql.toUtf8());
      if (!board.ok || !own.ok() || own.Run(&expected) <= 0) {
        error = QStringLiteral("the board statement does not run: ") + bare->error();
        return;
      }
      int chosen = -1;
      std::optional<Kept> best =
          BestPlan(*bare, {board.sql, *database.Ask([&] {
                             return BoardPlanJanOnce(t.connector, board.sql, MachineCode(i));
                           })},
                   expected, &error, &chosen);
      if (!best) return;
      ++boardPlanChosen[chosen];
      boards.push_back(std::move(*best));
      histories.emplace_back(bare->handle(), history.sql.toUtf8());
      historyTexts.push_back(history.sql.toUtf8());
      if (!history.ok || !histories.back().ok())
        error = QStringLiteral("a statement does not prepare: ") + bare->error();
    }
    qApp->installEventFilter(&paints);
  }
  ~FloorBench() { qApp->removeEventFilter(&paints); }
};

// What a painted action of the floor is held against.
enum class Yardstick { kBestPlan, kBareStatement, kPreparedOnce, kBareTable };

void Board(benchmark::State& state, Yardstick yard) {
  const std::string key = yard == Yardstick::kBareTable ? "board bare table" : "board";
  FloorBench b(kSmall.Path());
  if (!b.error.isEmpty()) {
    Fail(key, b.error);
    return state.SkipWithError(qPrintable(b.error));
  }
  std::string plans;
  for (const auto& [candidate, machines] : b.boardPlanChosen)
    plans += std::string(plans.empty() ? "" : ", ") +
             (candidate == 0 ? "the terminal's statement" : "MAKE_JAN once per row") + " on " +
             std::to_string(machines) + " of " + std::to_string(kMachinesUsed) + " machines";
  gFigures[key].yardstick = "best plan: " + plans + ", prepared once";
  kt::TerminalWidgets& w = b.t.window->Widgets();
  BareTable table(w.board.SP3->size(), w.board.BTNORD[1]->font());
  Interleave(
      state, key, 41,
      [&](int r) -> std::optional<Sample> {
        const auto s = ClickToPaint(b.paints, [&] { b.t.Press(r); });
        if (!s || w.board.SPORD[5]->isHidden())
          return Fail(key, QStringLiteral("the board was not filled"));
        return s;
      },
      [&](int r) -> std::optional<Sample> {
        Kept& plan = b.boards[r % kMachinesUsed];
        if (yard == Yardstick::kBestPlan) return Timed(plan);
        if (auto s = table.Fill(plan)) return s;
        return Fail(key, QStringLiteral("the bare table was not painted"));
      });
}

void History(benchmark::State& state, Yardstick yard) {
  const std::string key = yard == Yardstick::kBareTable      ? "history bare table"
                          : yard == Yardstick::kPreparedOnce ? "history prepared once"
                                                             : "history";
  FloorBench b(kSmall.Path());
  if (!b.error.isEmpty()) {
    Fail(key, b.error);
    return state.SkipWithError(qPrintable(b.error));
  }
  kt::TerminalWidgets& w = b.t.window->Widgets();
  BareTable table(w.history.SS1->size(), w.history.SS1->font());
  Interleave(
      state, key, 41,
      [&](int r) -> std::optional<Sample> {
        b.t.Press(r);  // the machine the history is of (not timed)
        QCoreApplication::processEvents();
        const auto s = ClickToPaint(b.paints, [&] { w.board.BTNSNOW->click(); });
        if (!s || w.history.SS1->rowCount() == 0 || w.history.SS1->isHidden())
          return Fail(key, QStringLiteral("the history was not filled"));
        return s;
      },
      [&](int r) -> std::optional<Sample> {
        Kept& kept = b.histories[r % kMachinesUsed];
        if (yard == Yardstick::kPreparedOnce) return Timed(kept);
        if (yard == Yardstick::kBareTable) {
          if (auto s = table.Fill(kept)) return s;
          return Fail(key, QStringLiteral("the bare table was not painted"));
        }
        // The bare statement: its text prepared, stepped to the end and finalized each round,
        // as the sqlite3 shell runs it.
        const Mark start;
        bool ran = false;
        {
          Kept statement(b.bare->handle(), b.historyTexts[r % kMachinesUsed]);
          ran = statement.ok() && statement.Run() >= 0;
        }
        const Mark done;
        if (!ran) return Fail(key, QStringLiteral("the bare statement failed: ") + b.bare->error());
        return start.To(done);
      });
}

// ---- the save -----------------------------------------------------------------------------------

// The moment a transaction of the terminal's connection reaches the write-ahead log.
std::optional<Mark> gCommitted;
int NoteCommit(void*, sqlite3* db, const char* name, int frames) {
  gCommitted = Mark();
  // The hook replaces SQLite's own checkpointing after commits; do what it would do.
  if (frames >= 1000)
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

sqlite3* HandleOf(const kt::DbConnector& c) {
  const QVariant v = QSqlDatabase::database(c.Connection(), false).driver()->handle();
  return qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(v.data()) : nullptr;
}

constexpr int kRollColumns = 13;
const char* kRollSelect =
    "SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, THIS_COUNT, WEIGHT, "
    "REAL_KG, IPT_CODE, MANAGER, PASS_COM FROM MK_DAYMAKE WHERE ROLL_NUM = ?";

// The bare transaction's statements on a connection of its own.
struct BareSave {
  BareDb db;
  Kept begin, check, insert, commit, rollback, read, remove;
  explicit BareSave(const QString& path)
      : db(path),
        begin(db.handle(), "BEGIN IMMEDIATE"),
        check(db.handle(),
              "SELECT COUNT(*) FROM MK_DAYMAKE WHERE MACH_CODE = ? AND JOB_DATE = ? AND "
              "ROLL_NUM = ?"),
        insert(db.handle(),
               "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, "
               "LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, MANAGER, PASS_COM, INS_DATE, "
               "INS_SCODE) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
               "strftime('%Y-%m-%d %H:%M:%S','now','localtime'), ?12)"),
        commit(db.handle(), "COMMIT"),
        rollback(db.handle(), "ROLLBACK"),
        read(db.handle(), kRollSelect),
        remove(db.handle(), "DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = ?") {}
  bool ok() const {
    return begin.ok() && check.ok() && insert.ok() && commit.ok() && read.ok() && remove.ok();
  }

  // The stored row's values, as sqlite3 values kept for binding again.
  std::vector<sqlite3_value*> Read(const QByteArray& roll) {
    std::vector<sqlite3_value*> v;
    sqlite3_bind_text(read.get(), 1, roll.constData(), int(roll.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(read.get()) == SQLITE_ROW)
      for (int c = 0; c < kRollColumns; ++c)
        v.push_back(sqlite3_value_dup(sqlite3_column_value(read.get(), c)));
    sqlite3_reset(read.get());
    return v;
  }
  bool Remove(const QByteArray& roll) {
    sqlite3_bind_text(remove.get(), 1, roll.constData(), int(roll.size()), SQLITE_TRANSIENT);
    return remove.Run() >= 0;
  }
  // BEGIN IMMEDIATE, the check, the INSERT, COMMIT: the timed part.
  bool Save(const std::vector<sqlite3_value*>& v) {
    if (begin.Run() < 0) return false;
    sqlite3_bind_value(check.get(), 1, v[1]);
    sqlite3_bind_value(check.get(), 2, v[0]);
    sqlite3_bind_value(check.get(), 3, v[4]);
    bool free = false;
    if (sqlite3_step(check.get()) == SQLITE_ROW) free = sqlite3_column_int(check.get(), 0) == 0;
    sqlite3_reset(check.get());
    for (int c = 0; c < kRollColumns && free; ++c) sqlite3_bind_value(insert.get(), c + 1, v[c]);
    if (!free || insert.Run() < 0 || commit.Run() < 0) {
      rollback.Run();
      return false;
    }
    // As the terminal's commit is followed by its own: the log brought into the file, emptied.
    return sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                     nullptr) == SQLITE_OK;
  }
};

// The moment the label window shows: the commit and its checkpoint are done on the database
// thread and the outcome is back on the window's; what follows is the label's own wait.
class LabelShown : public QObject {
 public:
  std::optional<Mark> at;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !at && watched->objectName() == QLatin1String("FRMPRT"))
      at = Mark();
    return false;
  }
};

// A finger on `button`: the touch is delivered to the window as the screen sends it, and Qt makes
// the press and release the button answers, as on the floor.
void Touch(QWidget* window, QWidget* button) {
  static QPointingDevice* const finger = QTest::createTouchDevice();
  const QPoint at = button->mapTo(window, button->rect().center());
  QTest::touchEvent(window, finger).press(0, at, window);
  QTest::touchEvent(window, finger).release(0, at, window);
}

// `afterPick` (the row held to its target): the bare transaction too is timed right after the
// press and the order pick that come before the click, so both sides start from the same state,
// as every save on the floor does. Without it the bare transaction runs right after its own
// removal of the roll: the pages, code and file it uses are all still hot, and its commit falls
// in the same tick of the file system's clock as the removal's. On an ext4 without a journal
// (this machine's disk) the first write of a tick dirties the log's inode, which the commit's
// fdatasync then writes too; within the tick it does not. A pause of one millisecond before
// the bare transaction (no CPU spent) raised its CPU by two thirds.
void Save(benchmark::State& state, bool afterPick) {
  const std::string key = afterPick ? "save after pick" : "save";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("save.db"));
  // A copy of the smallest plant: saves must not pile up in the cached one.
  const QString source = kSmall.Path();
  if (source.isEmpty() || !QFile::copy(source, path)) {
    Fail(key, QStringLiteral("no plant"));
    return state.SkipWithError("no plant");
  }
  Terminal t;
  // The label waits as long as the program's own: the touch is timed up to the label window,
  // and the wait that follows it comes before the next round, as on the floor.
  if (!t.Open(path, true)) return state.SkipWithError("no terminal");
  // Asked on the window's database thread, where the connection lives.
  sqlite3* handle = *t.window->Database().Ask([&] { return HandleOf(t.connector); });
  if (!handle) return state.SkipWithError("no SQLite handle");
  BareSave bare(path);
  if (!bare.ok()) return state.SkipWithError(qPrintable(bare.db.error()));
  // Shown, as on the floor: a save repaints the entry panel and shows the label window.
  t.window->show();
  QCoreApplication::processEvents();
  sqlite3_wal_hook(handle, NoteCommit, nullptr);
  kt::test::MessageBoxGuard messages(QMessageBox::Ok);
  kt::TerminalWidgets& w = t.window->Widgets();
  LabelShown label;
  qApp->installEventFilter(&label);
  Interleave(
      state, key, 41,
      [&](int r) -> std::optional<Sample> {
        t.Press(0);
        w.board.BTNORD[1]->click();
        if (w.entry.SP4->isHidden()) return Fail(key, QStringLiteral("order pick failed"));
        // Another weight each round, as on the floor.
        w.entry.LBLWEIGHT->setText(
            QStringLiteral("+  %1kg").arg(18.0 + (r % 900) / 100.0, 0, 'f', 2));
        gCommitted.reset();
        label.at.reset();
        const Mark start;
        Touch(t.window.get(), w.entry.BTNSAVE);
        if (!gCommitted || !label.at || !messages.LastText().isEmpty())
          return Fail(key, QStringLiteral("not saved ") + messages.LastText());
        return start.To(*label.at);
      },
      [&](int) -> std::optional<Sample> {
        // The roll the terminal just saved, taken out again and saved bare with its values.
        const QByteArray roll = w.entry.LBLROLL_NO->text().toUtf8();
        QFile::remove(t.config.filePath(QStringLiteral("labels/")) + w.entry.LBLROLL_NO->text() +
                      QStringLiteral(".pdf"));
        const std::vector<sqlite3_value*> values = bare.Read(roll);
        if (values.size() != kRollColumns || !bare.Remove(roll))
          return Fail(key, QStringLiteral("saved roll not found: ") + bare.db.error());
        if (afterPick) {
          t.Press(0);
          w.board.BTNORD[1]->click();
          if (w.entry.SP4->isHidden()) return Fail(key, QStringLiteral("order pick failed"));
        }
        const Mark start;
        const bool saved = bare.Save(values);
        const Mark done;
        for (sqlite3_value* v : values) sqlite3_value_free(v);
        if (!saved || !bare.Remove(roll))
          return Fail(key, QStringLiteral("bare save failed: ") + bare.db.error());
        return start.To(done);
      });
  qApp->removeEventFilter(&label);
  sqlite3_wal_hook(handle, nullptr, nullptr);
}

// ---- cold start ---------------------------------------------------------------------------------

// A terminal leaving the floor removes its lock file. A child ended right after its first paint
// leaves it behind, and every start after the first would find a stale lock, which on the floor
// only a crash leaves, and take it over (about 0.6 ms of CPU and two disk flushes).
void ReleaseLock() {
  const QByteArray lock = qgetenv("KT_LOCK_FILE");
  if (!lock.isEmpty()) unlink(lock.constData());
}

// The child's side: start as the program does, show, and end right after the first paint.
int FirstPaintChild(int argc, char** argv) {
  alarm(60);  // a start-up that waits on a message box ends here, as a failure
  QApplication app(argc, argv);
  if (QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 11));
  kt::InstallQtKorean(app);  // as the program does before its window
  kt::TerminalStartup startup;
  QWidget* shown = startup.Start();
  if (!shown) return 3;
  struct FirstPaint : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::Paint) return false;
      QTimer::singleShot(0, [] {
        ReleaseLock();
        std::_Exit(0);
      });
      return false;
    }
  } watch;
  shown->installEventFilter(&watch);
  shown->show();
  return app.exec() == 0 ? 4 : 5;
}

// One cold start of a program, wall and CPU of the child.
std::optional<Sample> ColdStart(const std::string& program, std::vector<std::string> arguments) {
  std::vector<char*> args{const_cast<char*>(program.c_str())};
  for (std::string& a : arguments) args.push_back(a.data());
  args.push_back(nullptr);
  const Steady::time_point start = Steady::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0)
    return std::nullopt;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  const double wall = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return Sample{wall, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

void ColdStartBench(benchmark::State& state) {
  const std::string key = "cold start";
  // An empty plant database and a configuration naming it, for the child started as terminal.
  QTemporaryDir dir;
  QString error;
  if (!kt::CreateEmbeddedDatabase(dir.filePath(QStringLiteral("plant.db")), &error)) {
    Fail(key, error);
    return state.SkipWithError(qPrintable(error));
  }
  kt::bench::UseConfigFolder(dir, dir.filePath(QStringLiteral("labels")));
  if (!kt::WriteConfigRecord(dir.path(), {"sqlite", "demo", "demo", "plant.db"}))
    return state.SkipWithError("the configuration record cannot be written");
  qputenv("KT_LOCK_FILE", dir.filePath(QStringLiteral("terminal.lock")).toUtf8());
  const std::string bare =
      (QCoreApplication::applicationDirPath() + QStringLiteral("/bare-qt-window")).toStdString();
  Interleave(
      state, key, 15,
      [&](int) -> std::optional<Sample> {
        if (auto s = ColdStart("/proc/self/exe", {"--first-paint"})) return s;
        return Fail(key, QStringLiteral("the terminal did not start"));
      },
      [&](int) -> std::optional<Sample> {
        if (auto s = ColdStart(bare, {})) return s;
        return Fail(
            key, QStringLiteral("the bare window did not start: ") + QString::fromStdString(bare));
      });
}

// ---- the table ----------------------------------------------------------------------------------

std::string LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toStdString() : "?";
}
std::string gLoadBefore;

void PrintTable() {
  auto cell = [](double v) {
    char buf[32];
    if (v < 0) return std::string("—");
    std::snprintf(buf, sizeof buf, v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : "%.2f", v);
    return std::string(buf);
  };
  static constexpr const char* kInquiryPlan =
      "best plan: fastest correct of the terminal's statement and hand plans, prepared once";
  struct Row {
    const char* key;
    const char* action;
    const char* yardstick;
    double limit;  // on CPU (the save's on wall time); 0 where the row has no target of its own
    const char* target;
  };
  const Row rows[] = {
      {"inquiry 10k", "inquiry, 10,000 result rows, BTNQUERY → painted grid", kInquiryPlan, 2.0,
       "≤ 2× CPU"},
      {"inquiry one customer 5M", "inquiry, one customer, 5M-roll plant", kInquiryPlan, 2.0,
       "≤ 2× CPU"},
      // The base of the growth figure below; held to nothing by itself.
      {"inquiry one customer 10k", "inquiry, one customer, 10k-roll plant", kInquiryPlan, 0,
       "(growth base)"},
      // Both sides timed after the same press and pick, as an operator's save comes.
      {"save after pick",
       "save touch → checkpoint done, label window showing (10k plant, label wait as the "
       "program's)",
       "bare transaction and TRUNCATE checkpoint, after the same press and pick", 1.3,
       "≤ 1.3× wall"},
      // The same, the bare transaction timed right after its own removal of the roll: see Save.
      {"save",
       "save touch → checkpoint done, label window showing (10k plant, label wait as the "
       "program's)",
       "bare transaction and TRUNCATE checkpoint, right after its own DELETE", 0,
       "(no target: hot start)"},
      {"inquiry 10k bare table", "inquiry, 10,000 result rows, BTNQUERY → painted grid",
       "bare Qt table: best plan's rows set and painted", 0, "(toolkit's limit)"},
      {"board", "machine press → painted board (10k plant)",
       "best plan (fastest correct of the terminal's statement and MAKE_JAN once per row), "
       "prepared once",
       2.5, "≤ 2.5× CPU"},
      {"board bare table", "machine press → painted board (10k plant)",
       "bare Qt table: best plan's rows set and painted", 0, "(toolkit's limit)"},
      {"history", "BTNSNOW → painted history (10k plant)",
       "bare statement, prepared and finalized each round", 3.0, "≤ 3× CPU"},
      {"history prepared once", "BTNSNOW → painted history (10k plant)",
       "the same statement prepared once", 0, ""},
      {"history bare table", "BTNSNOW → painted history (10k plant)",
       "bare Qt table: the statement's rows set and painted", 0, "(toolkit's limit)"},
      {"cold start", "cold start → first paint (empty db)",
       "bare Qt window (a program of its own, QtWidgets only)", 2.0, "≤ 2× CPU"},
  };
  std::printf("\nMachine load (1, 5, 15 min, running/all, last pid): before %s, after %s\n",
              gLoadBefore.c_str(), LoadAverage().c_str());
  if (IdlePauseMs() > 0)
    std::printf("Each side of every round after an idle pause of %d ms (KT_BENCH_IDLE_MS)\n",
                IdlePauseMs());
  else
    std::printf("Rounds back to back (KT_BENCH_IDLE_MS=N for an idle pause before each side)\n");
  std::printf(
      "\n| action | measured (wall / CPU ms) | yardstick | yardstick (wall / CPU ms) | ratio "
      "(wall / CPU) | target | rounds | |\n|---|---|---|---|---|---|---|---|\n");
  for (const Row& r : rows) {
    const Figures& f = gFigures[r.key];
    const double aw = f.Wall(true), ac = f.Cpu(true), yw = f.Wall(false), yc = f.Cpu(false);
    const double rw = aw > 0 && yw > 0 ? aw / yw : -1, rc = ac > 0 && yc > 0 ? ac / yc : -1;
    // The save is held on its wall time, from the click to the committed row, as it was measured
    // when the target was set; its CPU is printed beside it.
    const double held = std::string(r.key).starts_with("save") ? rw : rc;
    std::printf("| %s | %s / %s | %s | %s / %s | %s× / %s× | %s | %zu | %s |\n", r.action,
                cell(aw).c_str(), cell(ac).c_str(),
                f.yardstick.empty() ? r.yardstick : f.yardstick.c_str(), cell(yw).c_str(),
                cell(yc).c_str(), cell(rw).c_str(), cell(rc).c_str(), r.target, f.action.size(),
                !f.error.empty()  ? ("FAILED: " + f.error).c_str()
                : held < 0        ? "NOT MEASURED"
                : r.limit <= 0    ? ""
                : held <= r.limit ? "met"
                                  : "MISSED");
  }
  const double small = gFigures["inquiry one customer 10k"].Cpu(true);
  const double large = gFigures["inquiry one customer 5M"].Cpu(true);
  const double growth = small > 0 && large > 0 ? large / small : -1;
  std::printf(
      "| inquiry one customer, growth 10k → 5M (CPU) | %s ms → %s ms | | | %s× | ≤ 2× | | %s |\n",
      cell(small).c_str(), cell(large).c_str(), cell(growth).c_str(),
      growth < 0    ? "NOT MEASURED"
      : growth <= 2 ? "met"
                    : "MISSED");
  std::printf(
      "\nMemory of this program (kB: resident / peak; malloc in use / held free in its heaps):\n");
  for (const auto& [when, m] : gMemory)
    std::printf("  %-32s %8ld / %8ld; %8ld / %8ld\n", when.c_str(), m.rss, m.peak, m.inUse,
                m.heldFree);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1 && qstrcmp(argv[1], "--first-paint") == 0) return FirstPaintChild(argc, argv);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  gLoadBefore = LoadAverage();
  auto reg = [](const char* name, auto fn) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
  };
  reg("inquiry_10k", [](benchmark::State& s) { InquiryAll(s, false); });
  reg("inquiry_10k_bare_table", [](benchmark::State& s) { InquiryAll(s, true); });
  reg("inquiry_one_customer_10k", [](benchmark::State& s) { InquiryOneCustomer(s, kSmall); });
  reg("inquiry_one_customer_5M", [](benchmark::State& s) { InquiryOneCustomer(s, kLarge); });
  reg("save", [](benchmark::State& s) { Save(s, false); });
  reg("save_after_pick", [](benchmark::State& s) { Save(s, true); });
  reg("board", [](benchmark::State& s) { Board(s, Yardstick::kBestPlan); });
  reg("board_bare_table", [](benchmark::State& s) { Board(s, Yardstick::kBareTable); });
  reg("history", [](benchmark::State& s) { History(s, Yardstick::kBareStatement); });
  reg("history_prepared_once", [](benchmark::State& s) { History(s, Yardstick::kPreparedOnce); });
  reg("history_bare_table", [](benchmark::State& s) { History(s, Yardstick::kBareTable); });
  reg("cold_start", ColdStartBench);
  benchmark::RunSpecifiedBenchmarks();
  PrintTable();
  benchmark::Shutdown();
  return 0;
}

#include "offline/RollJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <initializer_list>

#include "config/StateDir.h"
#include "offline/LostRollNumbers.h"

namespace kt {

namespace {

// The first 16 bytes of every SQLite file.
const QByteArray kSqliteHeader("SQLite format 3\0", 16);
// The header up to its file change counter (bytes 24..27, big-endian), which SQLite moves on with
// every commit that changed the file (in the journal's DELETE mode).
constexpr int kHeadBytes = 28;

// Assembles bytes 24..27 most significant first; for example 00 00 01 02 gives 258. Each byte is
// widened to 32 bits unsigned, so the result is never negative, and -1, returned for a head
// shorter than 28 bytes, cannot be mistaken for a counter.
qint64 ChangeCounter(const QByteArray& head) {
  if (head.size() < kHeadBytes) return -1;
  const auto byte = [&head](int i) { return static_cast<quint32>(static_cast<uchar>(head[i])); };
  return (byte(24) << 24) | (byte(25) << 16) | (byte(26) << 8) | byte(27);
}

// Read through a handle of its own, closed again: never while a transaction of this process is
// open on the file, since closing any handle on it drops the locks SQLite holds there.
qint64 FileChangeCounter(const QString& path) {
  // -1 when the file cannot be opened or is shorter than the head; StillTheFileOpened compares
  // against a stored -1 only when it is not negative.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return ChangeCounter(file.read(kHeadBytes));
}

// Run in this order by Prepare at every Open. IF NOT EXISTS and INSERT OR IGNORE make a rerun
// change nothing, so an existing count row keeps its value. The keys make each write below a
// replace: one maximum per machine and job date, one board per machine, one machine list per
// department.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS KT_JOURNAL_ROLL ("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT, STATE TEXT NOT NULL, KEPT_AT TEXT NOT NULL,"
    " JOB_DATE TEXT, MACH_CODE TEXT, ORD_SERL TEXT, DAY_GUBUN TEXT, ROLL_NUM TEXT, LOT_NO TEXT,"
    " RPM TEXT, THIS_COUNT TEXT, WEIGHT TEXT, REAL_KG TEXT, IPT_CODE TEXT, WORK_ID TEXT,"
    " PASS_COM TEXT, PRT_JOB_DATE TEXT, PRT_STYLE_NO TEXT, PRT_CUST_NAME TEXT, PRT_LOT_NO TEXT,"
    " PRT_PASS_COM TEXT, PRT_WS_NAME TEXT, PRT_GUBUN_NAME TEXT, PRT_NET_KG TEXT, PRT_CHIM_SU TEXT,"
    " SENT_ROLL_NUM TEXT, SENT_AT TEXT, REASON TEXT, RELABELLED INTEGER NOT NULL DEFAULT 0,"
    " INS_DATE TEXT)",
    "CREATE TABLE IF NOT EXISTS KT_JOURNAL_MAX ("
    " MACH_CODE TEXT NOT NULL, JOB_DATE TEXT NOT NULL, MAX_ROLL_NUM TEXT,"
    " PRIMARY KEY (MACH_CODE, JOB_DATE))",
    "CREATE TABLE IF NOT EXISTS KT_JOURNAL_BOARD ("
    " MACH_CODE TEXT PRIMARY KEY, JOB_DATE TEXT, SHIFT TEXT, ROWS TEXT)",
    "CREATE TABLE IF NOT EXISTS KT_JOURNAL_MACHINES (DEPT TEXT PRIMARY KEY, ROWS TEXT)",
    // The count of changes written (JournalGeneration): one row, moved on by every write.
    "CREATE TABLE IF NOT EXISTS KT_JOURNAL_GENERATION ("
    " ID INTEGER PRIMARY KEY CHECK (ID = 1), GEN INTEGER NOT NULL)",
    "INSERT OR IGNORE INTO KT_JOURNAL_GENERATION (ID, GEN) VALUES (1, 0)",
};

// Why a journal whose count of changes is not the one written last is lost.
const QLatin1String kOtherContent("overwritten with other content (an older copy?)");

// RollFrom reads by position, so this order must match its reads: ID, then STATE and KEPT_AT, the
// 22 row and label fields, SENT_ROLL_NUM, SENT_AT, REASON, RELABELLED and INS_DATE last (30
// columns).
const char* const kRollColumns =
    "ID, STATE, KEPT_AT, JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM,"
    " THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, WORK_ID, PASS_COM, PRT_JOB_DATE, PRT_STYLE_NO,"
    " PRT_CUST_NAME, PRT_LOT_NO, PRT_PASS_COM, PRT_WS_NAME, PRT_GUBUN_NAME, PRT_NET_KG,"
    " PRT_CHIM_SU, SENT_ROLL_NUM, SENT_AT, REASON, RELABELLED, INS_DATE";

// These words are what STATE holds and what the SQL filters in Unsent, Kept, KeptCount,
// LabelsToReplace and DropSentBefore name literally; a change here must be made there too and
// leaves rows already written behind.
QString StateText(JournalRollState s) {
  switch (s) {
    case JournalRollState::Waiting:
      return QStringLiteral("waiting");
    case JournalRollState::Sending:
      return QStringLiteral("sending");
    case JournalRollState::Sent:
      return QStringLiteral("sent");
    case JournalRollState::Refused:
      return QStringLiteral("refused");
  }
  return QString();
}

// Any other text, empty included, reads as Waiting, so such a roll is handed out again as unsent.
JournalRollState StateFrom(const QString& text) {
  if (text == QLatin1String("sending")) return JournalRollState::Sending;
  if (text == QLatin1String("sent")) return JournalRollState::Sent;
  if (text == QLatin1String("refused")) return JournalRollState::Refused;
  return JournalRollState::Waiting;
}

// DropSentBefore compares SENT_AT with its cutoff as text, so both are written in this one format.
QString TimeText(const QDateTime& t) { return t.toString(Qt::ISODateWithMs); }

// `c` steps through the columns one read at a time: ID as an integer, every text through `next`,
// RELABELLED as an integer; the 22 fields of the loop take columns 3 to 24.
JournalRoll RollFrom(const QSqlQuery& q) {
  JournalRoll r;
  int c = 0;
  auto next = [&q, &c] { return q.value(c++).toString(); };
  r.id = q.value(c++).toLongLong();
  r.state = StateFrom(next());
  r.keptAt = QDateTime::fromString(next(), Qt::ISODateWithMs);
  for (QString* v :
       {&r.row.jobDate,    &r.row.machCode,     &r.row.ordSerl,      &r.row.dayGubun,
        &r.row.rollNo,     &r.row.lotNo,        &r.row.rpm,          &r.row.rollCount,
        &r.row.netKg,      &r.row.realKg,       &r.row.iptCode,      &r.row.workId,
        &r.row.passCom,    &r.label.PrtJobDate, &r.label.PrtStyleNo, &r.label.PrtCustName,
        &r.label.PrtLotNo, &r.label.PrtPassCom, &r.label.PrtWsName,  &r.label.PrtGubunName,
        &r.label.PrtNetKg, &r.label.PrtChimSu})
    *v = next();
  // The label's roll number is not stored apart: it is the number the roll was kept with, not the
  // one it may have been sent with.
  r.label.PrtRollNo = r.row.rollNo;
  // Empty, not NULL, for a roll kept without a live try, since Run binds Keep's null text as an
  // empty one.
  r.sentRollNo = next();
  r.sentAt = QDateTime::fromString(next(), Qt::ISODateWithMs);
  r.reason = next();
  r.relabelled = q.value(c++).toInt() != 0;
  // NULL in a roll kept before the weigh time was: the replay's own time is all there is.
  r.row.insDate = next();
  return r;
}

// The cells of each row become a JSON array of strings, the rows an array of those, in compact
// form.
QString RowsText(const std::vector<QStringList>& rows) {
  QJsonArray all;
  for (const QStringList& row : rows) all.append(QJsonArray::fromStringList(row));
  return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}

// Reverses RowsText; text that is not a JSON array gives no rows, and a cell that is not a string
// reads as empty.
std::vector<QStringList> RowsFrom(const QString& text) {
  std::vector<QStringList> rows;
  for (const QJsonValue& row : QJsonDocument::fromJson(text.toUtf8()).array()) {
    QStringList cells;
    for (const QJsonValue& cell : row.toArray()) cells << cell.toString();
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace

QString RollJournalPath() {
  return QDir(TerminalStateDir()).filePath(QStringLiteral("roll-journal.db"));
}

// The connection name is new for every handle, so two handles on one path (the window's and the
// worker's) never share a Qt connection. Without a generation the handle gets one of its own,
// shared with no other handle.
RollJournal::RollJournal(QString path, std::shared_ptr<JournalGeneration> generation)
    : path_(std::move(path)),
      name_(QStringLiteral("kt-journal-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      generation_(generation ? std::move(generation) : std::make_shared<JournalGeneration>()) {}

RollJournal::~RollJournal() {
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isValid()) db.close();
  }
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

// Can run again on the same handle: an existing connection of this name is reused instead of added
// a second time.
Status RollJournal::Open() {
  const QFileInfo file(path_);
  if (!QDir().mkpath(file.absolutePath()))
    return Status::Failure(QStringLiteral("cannot make the folder %1").arg(file.absolutePath()));
  QSqlDatabase db = QSqlDatabase::contains(name_)
                        ? QSqlDatabase::database(name_, false)
                        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  db.setDatabaseName(path_);
  // A file locked by another connection is waited on up to 5000 ms before a statement fails as
  // busy; with URI off the path is taken as a plain file name.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI=0"));
  if (!db.open())
    return Status::Failure(QStringLiteral("journal %1: %2").arg(path_, db.lastError().text()));
  const Status prepared = Prepare();
  if (!prepared) {
    db.close();
    return prepared;
  }
  // The tables are made: the file stands on disk with its header from here on.
  identity_ = FileIdentity(path_);
  // Compare in StillTheFileOpened reports Deleted, Replaced or Same against what is noted here.
  identity_.Note();
  open_ = true;
  QString changed;
  {
    // Held while the count row and the header are read, so no write of another handle of the
    // terminal falls between the two readings.
    QMutexLocker lock(&generation_->mutex);
    qint64 count = 0;
    QString error;
    // An unreadable count fails Open without losing the journal: the connection is closed and the
    // handle stays unopened.
    if (ReadGeneration(&count, &error) != CountRead::Read) {
      db.close();
      open_ = false;
      return Status::Failure(QStringLiteral("journal %1: %2").arg(path_, error));
    }
    // The first handle learns the counts; another one of the same terminal must find them.
    const qint64 fileCount = FileChangeCounter(path_);
    // A negative shared value means no handle has read the counts yet. For example, the window's
    // handle reads count 12 and counter 40 first; the worker's handle, opened later, must read the
    // same 12 and 40, and a file swapped for an older copy with count 9 is lost at once.
    if (generation_->value < 0) {
      generation_->value = count;
      generation_->fileCount = fileCount;
    } else if (generation_->value != count || generation_->fileCount != fileCount) {
      changed = kOtherContent;
    }
  }
  // Lose is called after the lock's block has ended, so the lost handler runs without the mutex
  // held.
  if (!changed.isEmpty()) return Lose(QStringLiteral("journal %1 %2").arg(path_, changed));
  return Status::Ok();
}

// Order of checks: the file's identity, then its header, then the stored count. A handle that was
// never opened passes here and is stopped by Write's own check of open_.
Status RollJournal::StillTheFileOpened() {
  // A lost handle stays lost: nothing shown clears lost_, and every later check returns the same
  // reason.
  if (!lost_.isEmpty()) return Status::Failure(lost_);
  if (!open_) return Status::Ok();
  QString why;
  bool counterMoved = false;
  {
    // No write of the terminal's handles is under way while the file is looked at (FileChange-
    // Counter) and the counts compared.
    QMutexLocker lock(&generation_->mutex);
    switch (identity_.Compare()) {
      case FileIdentity::Change::Deleted:
        why = QStringLiteral("deleted");
        break;
      case FileIdentity::Change::Replaced:
        why = QStringLiteral("replaced by another file");
        break;
      case FileIdentity::Change::Same: {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) {
          why = QStringLiteral("cannot be read: ") + file.errorString();
          break;
        }
        const QByteArray head = file.read(kHeadBytes);
        // A header cut short or not SQLite's own means the content under the path is no longer a
        // journal.
        if (!head.startsWith(kSqliteHeader) || head.size() < kHeadBytes)
          why = QStringLiteral("emptied or overwritten (no journal header)");
        else
          counterMoved =
              generation_->fileCount >= 0 && ChangeCounter(head) != generation_->fileCount;
        break;
      }
    }
    if (why.isEmpty()) {
      const Result<QString> change = GenerationChange();
      if (!change)
        return Status::Failure(QStringLiteral("journal %1: %2").arg(path_, change.error()));
      // A damaged file moves the counter too: the damage is the truer reason.
      why = change.value().isEmpty() && counterMoved ? QString(kOtherContent) : change.value();
    }
  }
  if (why.isEmpty()) return Status::Ok();
  return Lose(QStringLiteral("journal %1 %2").arg(path_, why));
}

// Keeps the reason, closes the connection and tells the lost handler once; the failure it returns
// carries the same reason.
Status RollJournal::Lose(const QString& why) {
  lost_ = why;
  // Nothing more goes into a file that is not the journal, or not one any more.
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isValid()) db.close();
  }
  open_ = false;
  if (onLost_) onLost_(lost_);
  return Status::Failure(lost_);
}

Status RollJournal::Prepare() {
  QSqlQuery q(QSqlDatabase::database(name_, false));
  // A roll is in the journal only once the file on disk holds it: FULL waits for the disk.
  for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"})
    if (!q.exec(QLatin1String(sql)))
      return Status::Failure(QStringLiteral("journal %1: %2").arg(path_, q.lastError().text()));
  for (const char* sql : kSchema)
    if (!q.exec(QLatin1String(sql)))
      return Status::Failure(QStringLiteral("journal %1: %2").arg(path_, q.lastError().text()));
  // A journal written by an earlier version, its rolls perhaps still waiting: the weigh time is
  // added beside them, empty for those.
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('KT_JOURNAL_ROLL')"
                             " WHERE name = 'INS_DATE'")) ||
      !q.next())
    return Status::Failure(QStringLiteral("journal %1: %2").arg(path_, q.lastError().text()));
  const bool hasWeighTime = q.value(0).toInt() > 0;
  q.finish();
  if (!hasWeighTime &&
      !q.exec(QStringLiteral("ALTER TABLE KT_JOURNAL_ROLL ADD COLUMN INS_DATE TEXT")))
    return Status::Failure(QStringLiteral("journal %1: %2").arg(path_, q.lastError().text()));
  return Status::Ok();
}

namespace {

// Runs a prepared statement with its values bound in order. An empty text is bound as one, not
// as NULL (an order without a schedule has an empty job date, and it is a key all the same).
bool Run(QSqlQuery& q, const QString& sql, std::initializer_list<QVariant> values, QString* error) {
  if (!q.prepare(sql)) {
    *error = q.lastError().text();
    return false;
  }
  // Values that are not text, such as ids, are bound as they are; a null text in a QVariant, as
  // Keep passes for a roll not tried live, is bound as an empty text too.
  for (const QVariant& v : values)
    q.addBindValue(v.typeId() == QMetaType::QString && v.toString().isNull()
                       ? QVariant(QLatin1String(""))
                       : v);
  if (!q.exec()) {
    *error = q.lastError().text();
    return false;
  }
  return true;
}

// SQLite's word for a file it cannot read as a database (SQLITE_CORRUPT, SQLITE_NOTADB).
bool IsDamage(const QSqlError& error) {
  // The text check also catches a malformed file reported with another code.
  const QString code = error.nativeErrorCode();
  return code == QLatin1String("11") || code == QLatin1String("26") ||
         error.text().contains(QLatin1String("malformed"));
}

}  // namespace

// Four outcomes: Read fills `count`; Damaged and Missing lead to losing the journal; Unreadable
// leaves the content unjudged. `error` is set on every failed statement.
RollJournal::CountRead RollJournal::ReadGeneration(qint64* count, QString* error) {
  QSqlQuery q(QSqlDatabase::database(name_, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT GEN FROM KT_JOURNAL_GENERATION WHERE ID = 1"))) {
    *error = q.lastError().text();
    // Checked before the missing table, so a damaged file is named damaged whatever its text says.
    if (IsDamage(q.lastError())) return CountRead::Damaged;
    // Another SQLite file under the journal's name, with the header and without the count.
    if (error->contains(QLatin1String("no such table"))) return CountRead::Missing;
    return CountRead::Unreadable;
  }
  // The table is there without its single row: the file is not the journal as written.
  if (!q.next()) return CountRead::Missing;
  *count = q.value(0).toLongLong();
  return CountRead::Read;
}

// An empty text means the count is the one written last; a non-empty text is the reason to lose
// the file; a failure means the count could not be read and nothing is lost.
Result<QString> RollJournal::GenerationChange() {
  qint64 count = 0;
  QString error;
  switch (ReadGeneration(&count, &error)) {
    case CountRead::Read:
      return count == generation_->value ? QString() : QString(kOtherContent);
    case CountRead::Missing:
      return QString(kOtherContent);
    case CountRead::Damaged:
      return QStringLiteral("damaged: ") + error;
    case CountRead::Unreadable:
      break;
  }
  // Busy past the wait, or the disk failing: nothing says the content changed.
  return Result<QString>::Failure(error);
}

// The sequence: the check outside the lock, BEGIN IMMEDIATE, the count check, the statement, the
// count step and COMMIT, all under the shared mutex; any failure after BEGIN is rolled back.
Result<RollJournal::Written> RollJournal::Write(const QString& sql,
                                                std::initializer_list<QVariant> values) {
  using R = Result<Written>;
  // The lock is taken again only below, so another handle may write in between; the count is
  // checked once more inside the transaction for that reason.
  if (const Status held = StillTheFileOpened(); !held) return R::Failure(held.error());
  if (!open_) return R::Failure(QStringLiteral("journal not open: %1").arg(path_));
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  Written done;
  bool committed = false;
  QString error;
  QString lostWhy;
  {
    QMutexLocker lock(&generation_->mutex);
    QSqlQuery t(db);
    QSqlQuery q(db);
    const auto failed = [&error, &lostWhy](const QSqlQuery& query) {
      error = query.lastError().text();
      // A damaged file refuses every write alike: it is lost once, not on every touch.
      if (IsDamage(query.lastError())) lostWhy = QStringLiteral("damaged: ") + error;
    };
    // IMMEDIATE: the file is this transaction's from the start, so the count checked is the one
    // the write moves on, whichever handle of the terminal wrote before.
    if (!t.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
      failed(t);
    } else {
      const Result<QString> change = GenerationChange();
      if (!change) {
        error = change.error();
      } else if (!change.value().isEmpty()) {
        lostWhy = change.value();
      } else if (!Run(q, sql, values, &error)) {
        failed(q);
      } else {
        // Read before finish frees the statement; lastId means something only for an INSERT, rows
        // for an UPDATE or DELETE.
        done = {q.lastInsertId().toLongLong(), q.numRowsAffected()};
        q.finish();
        // The count moves on in the same transaction as the change, so both are committed or
        // neither is.
        if (!t.exec(
                QStringLiteral("UPDATE KT_JOURNAL_GENERATION SET GEN = GEN + 1 WHERE ID = 1")) ||
            !t.exec(QStringLiteral("COMMIT"))) {
          failed(t);
        } else {
          // Still under the mutex and after COMMIT: for example count 12 becomes 13 both in the
          // file and in the shared value, and the counter reread (say 40 to 41) is the one the
          // next check expects.
          ++generation_->value;
          generation_->fileCount = FileChangeCounter(path_);
          committed = true;
        }
      }
      // Undoes a statement that ran but whose count step or COMMIT failed, so the file never holds
      // a change without its count.
      if (!committed) t.exec(QStringLiteral("ROLLBACK"));
    }
  }
  if (committed) return done;
  // Only damage or a changed count loses the journal; a busy file or another failure is returned
  // with the journal still open.
  if (!lostWhy.isEmpty())
    return R::Failure(Lose(QStringLiteral("journal %1 %2").arg(path_, lostWhy)).error());
  return R::Failure(QStringLiteral("journal %1: %2").arg(path_, error));
}

// A roll tried live is kept as sending with its trimmed roll number as the sent one; otherwise it
// waits with an empty sent number. Returns the new row's id.
Result<qint64> RollJournal::Keep(const RollInsertValues& row, const LabelRecord& label,
                                 const QDateTime& now, bool triedLive) {
  const Result<Written> written = Write(
      QStringLiteral(
          "INSERT INTO KT_JOURNAL_ROLL (STATE, KEPT_AT, JOB_DATE, MACH_CODE, ORD_SERL,"
          " DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, WORK_ID,"
          " PASS_COM, PRT_JOB_DATE, PRT_STYLE_NO, PRT_CUST_NAME, PRT_LOT_NO, PRT_PASS_COM,"
          " PRT_WS_NAME, PRT_GUBUN_NAME, PRT_NET_KG, PRT_CHIM_SU, SENT_ROLL_NUM, INS_DATE)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {StateText(triedLive ? JournalRollState::Sending : JournalRollState::Waiting),
       TimeText(now),
       row.jobDate,
       row.machCode,
       row.ordSerl,
       row.dayGubun,
       row.rollNo,
       row.lotNo,
       row.rpm,
       row.rollCount,
       row.netKg,
       row.realKg,
       row.iptCode,
       row.workId,
       row.passCom,
       label.PrtJobDate,
       label.PrtStyleNo,
       label.PrtCustName,
       label.PrtLotNo,
       label.PrtPassCom,
       label.PrtWsName,
       label.PrtGubunName,
       label.PrtNetKg,
       label.PrtChimSu,
       triedLive ? QVariant(row.rollNo.trimmed()) : QVariant(QString()),
       row.insDate});
  if (!written) return Result<qint64>::Failure(written.error());
  return written->lastId;
}

namespace {

// `where` is pasted into the statement as it stands; rows come in the order they were kept. A
// failure carries the query's error text without the path.
Result<std::vector<JournalRoll>> Rolls(const QString& connection, const QString& where) {
  QSqlQuery q(QSqlDatabase::database(connection, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT %1 FROM KT_JOURNAL_ROLL %2 ORDER BY ID")
                  .arg(QLatin1String(kRollColumns), where)))
    return Result<std::vector<JournalRoll>>::Failure(q.lastError().text());
  std::vector<JournalRoll> rolls;
  while (q.next()) rolls.push_back(RollFrom(q));
  return rolls;
}

}  // namespace

// A roll marked sending comes back with the waiting ones.
Result<std::vector<JournalRoll>> RollJournal::Unsent() {
  if (const Status held = StillTheFileOpened(); !held)
    return Result<std::vector<JournalRoll>>::Failure(held.error());
  return Rolls(name_, QStringLiteral("WHERE STATE IN ('waiting', 'sending')"));
}

Result<std::vector<JournalRoll>> RollJournal::All() {
  if (const Status held = StillTheFileOpened(); !held)
    return Result<std::vector<JournalRoll>>::Failure(held.error());
  return Rolls(name_, QString());
}

// Every roll not sent, refused ones included.
Result<std::vector<JournalRoll>> RollJournal::Kept() {
  if (const Status held = StillTheFileOpened(); !held)
    return Result<std::vector<JournalRoll>>::Failure(held.error());
  return Rolls(name_, QStringLiteral("WHERE STATE <> 'sent'"));
}

// Sent rolls whose sent number differs from the kept one and whose new label is not printed yet.
// No StillTheFileOpened check is made here.
Result<std::vector<JournalRoll>> RollJournal::LabelsToReplace() {
  return Rolls(name_, QStringLiteral(
                          "WHERE STATE = 'sent' AND SENT_ROLL_NUM <> ROLL_NUM AND RELABELLED = 0"));
}

// Counts the same rolls Kept returns.
Result<int> RollJournal::KeptCount() {
  if (const Status held = StillTheFileOpened(); !held) return Result<int>::Failure(held.error());
  QSqlQuery q(QSqlDatabase::database(name_, false));
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM KT_JOURNAL_ROLL WHERE STATE <> 'sent'")) ||
      !q.next())
    return Result<int>::Failure(q.lastError().text());
  return q.value(0).toInt();
}

// Zero rows affected, for example an id already dropped by DropSentBefore, is a failure, though
// Write has committed and the count has still moved on.
Status RollJournal::Update(const QString& sql, std::initializer_list<QVariant> values) {
  const Result<Written> written = Write(sql, values);
  if (!written) return Status::Failure(written.error());
  if (written->rows == 0) return Status::Failure(QStringLiteral("no such journal roll"));
  return Status::Ok();
}

// Each Mark method sets its fields by id whatever state the roll is in; no earlier state is
// required.
Status RollJournal::MarkSending(qint64 id, const QString& rollNo) {
  return Update(QStringLiteral("UPDATE KT_JOURNAL_ROLL SET STATE = 'sending', SENT_ROLL_NUM = ?"
                               " WHERE ID = ?"),
                {rollNo, id});
}

Status RollJournal::MarkSent(qint64 id, const QString& rollNo, const QDateTime& now) {
  return Update(QStringLiteral("UPDATE KT_JOURNAL_ROLL SET STATE = 'sent', SENT_ROLL_NUM = ?,"
                               " SENT_AT = ? WHERE ID = ?"),
                {rollNo, TimeText(now), id});
}

Status RollJournal::MarkRefused(qint64 id, const QString& reason) {
  return Update(
      QStringLiteral("UPDATE KT_JOURNAL_ROLL SET STATE = 'refused', REASON = ? WHERE ID = ?"),
      {reason, id});
}

Status RollJournal::MarkRelabelled(qint64 id) {
  return Update(QStringLiteral("UPDATE KT_JOURNAL_ROLL SET RELABELLED = 1 WHERE ID = ?"), {id});
}

// The numbers are kept in memory before the side file is written, so NumbersOf sees them even when
// that write fails.
Status RollJournal::KeepLostNumbers(const std::vector<LostRollNumber>& numbers) {
  if (numbers.empty()) return Status::Ok();
  lostNumbers_.insert(lostNumbers_.end(), numbers.begin(), numbers.end());
  return AddLostRollNumbers(LostRollNumbersPath(path_), numbers);
}

// Gathers every roll number this terminal gave for a machine and job date: the lost numbers of the
// side file and of memory, then the kept and sent numbers of the journal's rolls.
Result<QStringList> RollJournal::NumbersOf(const QString& machCode, const QString& jobDate) {
  // Checked first: a journal found lost here hands the numbers of its rolls over before they
  // are read (the lost handler keeps them).
  const Status held = StillTheFileOpened();
  // A lost journal goes on to return its lost numbers; any other failed check fails the call.
  if (!held && !IsLost()) return Result<QStringList>::Failure(held.error());
  const Result<std::vector<LostRollNumber>> lostBefore =
      ReadLostRollNumbers(LostRollNumbersPath(path_));
  if (!lostBefore) return Result<QStringList>::Failure(lostBefore.error());
  std::vector<LostRollNumber> lost = lostBefore.value();
  lost.insert(lost.end(), lostNumbers_.begin(), lostNumbers_.end());
  QStringList numbers;
  for (const LostRollNumber& n : lost)
    if (n.machCode.trimmed() == machCode.trimmed() && n.jobDate.trimmed() == jobDate.trimmed())
      numbers << n.rollNo.trimmed();
  numbers.removeDuplicates();
  // A lost journal's connection is closed, so its lost numbers are all there is.
  if (IsLost()) return numbers;
  QSqlQuery q(QSqlDatabase::database(name_, false));
  QString error;
  if (!Run(q,
           QStringLiteral("SELECT ROLL_NUM, IFNULL(SENT_ROLL_NUM, '') FROM KT_JOURNAL_ROLL"
                          " WHERE MACH_CODE = ? AND JOB_DATE = ?"),
           {machCode.trimmed(), jobDate.trimmed()}, &error))
    return Result<QStringList>::Failure(error);
  // Both the kept and the sent number of each roll count, empty ones skipped: a roll kept as 0005
  // and sent as 0007 adds both.
  while (q.next())
    for (int c = 0; c < 2; ++c)
      if (!q.value(c).toString().isEmpty()) numbers << q.value(c).toString();
  return numbers;
}

// Returns how many rolls were deleted; only sent rolls with a SENT_AT before the cutoff qualify.
Result<int> RollJournal::DropSentBefore(const QDateTime& cutoff) {
  // A renumbered roll whose new label was never printed stays on the list until it is.
  const Result<Written> written =
      Write(QStringLiteral("DELETE FROM KT_JOURNAL_ROLL WHERE STATE = 'sent' AND SENT_AT < ?"
                           " AND (SENT_ROLL_NUM = ROLL_NUM OR RELABELLED = 1)"),
            {TimeText(cutoff)});
  if (!written) return Result<int>::Failure(written.error());
  return written->rows;
}

// One row per trimmed machine and job date: a later maximum replaces the one kept before.
Status RollJournal::KeepStoredMax(const QString& machCode, const QString& jobDate,
                                  const QString& maxRollNo) {
  return Done(Write(
      QStringLiteral("INSERT OR REPLACE INTO KT_JOURNAL_MAX (MACH_CODE, JOB_DATE, MAX_ROLL_NUM)"
                     " VALUES (?, ?, ?)"),
      {machCode.trimmed(), jobDate.trimmed(), maxRollNo}));
}

// A failure when the query fails; nullopt when nothing was kept for the pair; otherwise the kept
// text, which may be empty.
Result<std::optional<QString>> RollJournal::StoredMax(const QString& machCode,
                                                      const QString& jobDate) {
  using R = Result<std::optional<QString>>;
  QSqlQuery q(QSqlDatabase::database(name_, false));
  QString error;
  if (!Run(q,
           QStringLiteral(
               "SELECT MAX_ROLL_NUM FROM KT_JOURNAL_MAX WHERE MACH_CODE = ? AND JOB_DATE = ?"),
           {machCode.trimmed(), jobDate.trimmed()}, &error))
    return R::Failure(error);
  if (!q.next()) return std::optional<QString>();
  return std::optional<QString>(q.value(0).toString());
}

// Each row is kept as its cells, all rows as one JSON text; one board per machine, replacing the
// one before.
Status RollJournal::KeepBoard(const JournalBoard& board) {
  std::vector<QStringList> rows;
  for (const BoardRow& r : board.rows) rows.push_back(r.cells());
  return Done(Write(QStringLiteral("INSERT OR REPLACE INTO KT_JOURNAL_BOARD (MACH_CODE, JOB_DATE,"
                                   " SHIFT, ROWS) VALUES (?, ?, ?, ?)"),
                    {board.machCode, board.jobDate, board.shift, RowsText(rows)}));
}

// The rows are rebuilt from their cells; nullopt when no board was kept for the machine.
Result<std::optional<JournalBoard>> RollJournal::Board(const QString& machCode) {
  using R = Result<std::optional<JournalBoard>>;
  QSqlQuery q(QSqlDatabase::database(name_, false));
  QString error;
  if (!Run(q,
           QStringLiteral("SELECT JOB_DATE, SHIFT, ROWS FROM KT_JOURNAL_BOARD WHERE MACH_CODE = ?"),
           {machCode}, &error))
    return R::Failure(error);
  if (!q.next()) return std::optional<JournalBoard>();
  JournalBoard board{machCode, q.value(0).toString(), q.value(1).toString(), {}};
  for (const QStringList& cells : RowsFrom(q.value(2).toString())) board.rows.emplace_back(cells);
  return std::optional<JournalBoard>(board);
}

// When the query ran but gave no row, the error comes from the query, since Run set none.
Result<int> RollJournal::BoardCount(const QString& jobDate, const QString& shift) {
  QSqlQuery q(QSqlDatabase::database(name_, false));
  QString error;
  if (!Run(q,
           QStringLiteral("SELECT COUNT(*) FROM KT_JOURNAL_BOARD WHERE JOB_DATE = ? AND SHIFT = ?"),
           {jobDate, shift}, &error) ||
      !q.next())
    return Result<int>::Failure(error.isEmpty() ? q.lastError().text() : error);
  return q.value(0).toInt();
}

// One list per department, replacing the one before.
Status RollJournal::KeepMachines(const QString& deptNumber,
                                 const std::vector<QStringList>& machines) {
  return Done(
      Write(QStringLiteral("INSERT OR REPLACE INTO KT_JOURNAL_MACHINES (DEPT, ROWS) VALUES (?, ?)"),
            {deptNumber, RowsText(machines)}));
}

// nullopt when the department's machines were never kept.
Result<std::optional<std::vector<QStringList>>> RollJournal::Machines(const QString& deptNumber) {
  using R = Result<std::optional<std::vector<QStringList>>>;
  QSqlQuery q(QSqlDatabase::database(name_, false));
  QString error;
  if (!Run(q, QStringLiteral("SELECT ROWS FROM KT_JOURNAL_MACHINES WHERE DEPT = ?"), {deptNumber},
           &error))
    return R::Failure(error);
  if (!q.next()) return std::optional<std::vector<QStringList>>();
  return std::optional<std::vector<QStringList>>(RowsFrom(q.value(0).toString()));
}

}  // namespace kt

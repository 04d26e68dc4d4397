/*
 * Defines the terminal's logging categories and builds each operations-log line as an event phrase
 * followed by key=value pairs. LogPair escapes and, when needed, quotes a value so a line can be
 * split back into pairs. RollPairs and OrderPairs set the field order of roll and order lines, and
 * Reason appends reason=. Each Log function hands its finished text to one of three macros that
 * choose info, warning or critical on its category. JournalStream then maps those levels, and the
 * kt.journal and kt.exit categories, to journal priorities.
 */
#include "base/OperationsLog.h"

#include <QStringList>

#include "base/JournalStream.h"

namespace kt {

// The last two categories take their names from JournalStream's constants, so the priority
// overrides there match them by string.
Q_LOGGING_CATEGORY(lcRoll, "kt.roll")
Q_LOGGING_CATEGORY(lcOrder, "kt.order")
Q_LOGGING_CATEGORY(lcScale, "kt.scale")
Q_LOGGING_CATEGORY(lcDb, "kt.db")
Q_LOGGING_CATEGORY(lcPrint, "kt.print")
Q_LOGGING_CATEGORY(lcTerminal, "kt.terminal")
Q_LOGGING_CATEGORY(lcJournal, kCriticalCategory)
Q_LOGGING_CATEGORY(lcExit, kNoticeCategory)

void InstallOperationsLogFormat() {
  // QT_MESSAGE_PATTERN, when set, still wins over this.
  qSetMessagePattern(
      QStringLiteral("%{time yyyy-MM-dd HH:mm:ss.zzz} %{if-category}%{category} %{endif}"
                     "%{if-warning}warning: %{endif}%{if-critical}error: %{endif}%{message}"));
}

// Starts as plain only for a non-empty value, so an empty value comes out as key=""; a quote,
// backslash, CR, LF, tab, blank or equals sign forces quoting. Examples: "a b" gives key="a b",
// x"y gives key="x\"y", and M103 stays key=M103.
QString LogPair(const QString& key, const QString& value) {
  bool plain = !value.isEmpty();
  QString escaped;
  escaped.reserve(value.size());
  for (QChar c : value) {
    switch (c.unicode()) {
      case '"':
        escaped += QStringLiteral("\\\"");
        plain = false;
        break;
      case '\\':
        escaped += QStringLiteral("\\\\");
        plain = false;
        break;
      // Carriage return, line feed and tab become two-character escapes, so one event never spans
      // two lines of the log.
      case '\r':
        escaped += QStringLiteral("\\r");
        plain = false;
        break;
      case '\n':
        escaped += QStringLiteral("\\n");
        plain = false;
        break;
      case '\t':
        escaped += QStringLiteral("\\t");
        plain = false;
        break;
      // Blank and equals sign are kept as they are; only the surrounding quotes stop them from
      // splitting the pair.
      case ' ':
      case '=':
        escaped += c;
        plain = false;
        break;
      default:
        escaped += c;
    }
  }
  // The key is written as given, unescaped; every caller here passes a constant plain word.
  return key + QLatin1Char('=') + (plain ? escaped : QLatin1Char('"') + escaped + QLatin1Char('"'));
}

// Example: "  Lot missing \n\n Scan it again " becomes "Lot missing / Scan it again"; a box
// holding only blank lines gives an empty text.
QString ShownText(const QString& boxText) {
  QStringList lines;
  for (const QString& line : boxText.split(QLatin1Char('\n'))) {
    const QString t = line.trimmed();
    if (!t.isEmpty()) lines << t;
  }
  return lines.join(QStringLiteral(" / "));
}

namespace {

// This order is the order on every roll line; the weights are logged as the texts given, not
// reformatted.
QString RollPairs(const RollLogFields& r) {
  return QStringList{
      LogPair(QStringLiteral("machine"), r.machine),  LogPair(QStringLiteral("roll"), r.rollNo),
      LogPair(QStringLiteral("scale_kg"), r.scaleKg), LogPair(QStringLiteral("net_kg"), r.netKg),
      LogPair(QStringLiteral("lot"), r.lot),          LogPair(QStringLiteral("worker"), r.worker)}
      .join(QLatin1Char(' '));
}

// Seven order fields in a set order; an empty field still appears, as key="".
QString OrderPairs(const OrderLogFields& o) {
  return QStringList{
      LogPair(QStringLiteral("machine"), o.machine), LogPair(QStringLiteral("po"), o.poNo),
      LogPair(QStringLiteral("company"), o.comCode), LogPair(QStringLiteral("ws_serl"), o.wsSerl),
      LogPair(QStringLiteral("name_no"), o.nameNo),  LogPair(QStringLiteral("smp_no"), o.smpNo),
      LogPair(QStringLiteral("body"), o.bodyGubun)}
      .join(QLatin1Char(' '));
}

// Includes its leading blank, so callers append it straight after the pairs.
QString Reason(const QString& reason) {
  return QLatin1Char(' ') + LogPair(QStringLiteral("reason"), reason);
}

}  // namespace

// The message text goes through "%s" so that a percent sign in plant data stays as it is.
#define KT_INFO(cat, text) qCInfo(cat, "%s", qUtf8Printable(text))
// KT_WARN and KT_ERROR differ only in level; errors go through qCCritical, which the journal
// prefix turns into <3>.
#define KT_WARN(cat, text) qCWarning(cat, "%s", qUtf8Printable(text))
#define KT_ERROR(cat, text) qCCritical(cat, "%s", qUtf8Printable(text))

void LogRollSaved(const RollLogFields& r) {
  KT_INFO(lcRoll, QStringLiteral("roll save ok ") + RollPairs(r));
}
// The detail pair is appended only when non-empty, so a refusal with no findings carries no
// detail= at all.
void LogRollSaveRefused(const RollLogFields& r, const QString& reason, const QString& detail) {
  KT_WARN(lcRoll,
          QStringLiteral("roll save refused ") + RollPairs(r) + Reason(reason) +
              (detail.isEmpty() ? QString()
                                : QLatin1Char(' ') + LogPair(QStringLiteral("detail"), detail)));
}
void LogRollSaveFailed(const RollLogFields& r, const QString& reason) {
  KT_ERROR(lcRoll, QStringLiteral("roll save failed ") + RollPairs(r) + Reason(reason));
}
void LogRollModified(const RollLogFields& r) {
  KT_INFO(lcRoll, QStringLiteral("roll modify ok ") + RollPairs(r));
}
void LogRollModifyFailed(const RollLogFields& r, const QString& reason) {
  KT_ERROR(lcRoll, QStringLiteral("roll modify failed ") + RollPairs(r) + Reason(reason));
}
void LogRollDeleted(const RollLogFields& r) {
  KT_INFO(lcRoll, QStringLiteral("roll delete ok ") + RollPairs(r));
}
void LogRollDeleteFailed(const RollLogFields& r, const QString& reason) {
  KT_ERROR(lcRoll, QStringLiteral("roll delete failed ") + RollPairs(r) + Reason(reason));
}
void LogRollJournalled(const RollLogFields& r, const QString& reason) {
  KT_WARN(lcRoll, QStringLiteral("roll save journalled ") + RollPairs(r) + Reason(reason));
}
// Both outcomes of a replay log at warning, one word apart: found-stored means an earlier send had
// already reached the database.
void LogRollReplayed(const RollLogFields& r, bool alreadyStored) {
  KT_WARN(lcRoll, (alreadyStored ? QStringLiteral("roll replay found-stored ")
                                 : QStringLiteral("roll replay ok ")) +
                      RollPairs(r));
}
// Unlike other roll lines, this one names only the machine and both numbers, with an arrow between
// the two roll pairs.
void LogRollRenumbered(const QString& machine, const QString& oldRollNo, const QString& newRollNo) {
  KT_WARN(lcRoll, QStringLiteral("roll replay renumbered ") +
                      LogPair(QStringLiteral("machine"), machine) + QLatin1Char(' ') +
                      LogPair(QStringLiteral("roll"), oldRollNo) + QStringLiteral(" → ") +
                      LogPair(QStringLiteral("new_roll"), newRollNo));
}
void LogRollReplayRefused(const RollLogFields& r, const QString& reason) {
  KT_ERROR(lcRoll, QStringLiteral("roll replay refused ") + RollPairs(r) + Reason(reason));
}
void LogJournalReplayStopped(int waiting, const QString& reason) {
  KT_WARN(lcRoll, QStringLiteral("roll replay stopped ") +
                      LogPair(QStringLiteral("waiting"), QString::number(waiting)) +
                      Reason(reason));
}
// Goes to kt.journal at critical level, which JournalPriorityPrefix raises to <2>. Each held roll
// is summed up as machine, number and weight, e.g. "M103 A-03-1 12.35kg", and the summaries are
// joined by commas into one quoted not_kept value; with no rolls the line reads rolls=0
// not_kept="".
void LogRollJournalLost(const QString& why, const std::vector<RollLogFields>& rolls) {
  QStringList held;
  for (const RollLogFields& r : rolls)
    held << QStringLiteral("%1 %2 %3kg").arg(r.machine, r.rollNo, r.scaleKg);
  KT_ERROR(lcJournal,
           QStringLiteral("roll journal lost ") +
               LogPair(QStringLiteral("rolls"), QString::number(rolls.size())) + QLatin1Char(' ') +
               LogPair(QStringLiteral("not_kept"), held.join(QStringLiteral(", "))) + Reason(why));
}
void LogLostRollNumbersNotKept(const QString& why) {
  KT_ERROR(lcJournal, QStringLiteral("roll journal lost numbers not kept") + Reason(why));
}
void LogDatabaseFileDamaged(const QString& path, const QString& reason) {
  KT_ERROR(lcJournal, QStringLiteral("database file damaged ") +
                          LogPair(QStringLiteral("path"), path) + Reason(reason));
}
void LogLabelReprinted(const RollLogFields& r) {
  KT_INFO(lcRoll, QStringLiteral("roll reprint ok ") + RollPairs(r));
}
void LogLabelReprintFailed(const RollLogFields& r, const QString& reason) {
  KT_ERROR(lcRoll, QStringLiteral("roll reprint failed ") + RollPairs(r) + Reason(reason));
}
// The reason text is a constant here, since the only case logged is a commit that landed without
// its label.
void LogRollLabelOwed(const RollLogFields& r) {
  KT_WARN(lcRoll, QStringLiteral("roll label owed ") + RollPairs(r) +
                      Reason(QStringLiteral("stored, the terminal stopped before its label")));
}
void LogRollLabelOwedNotStored(const RollLogFields& r) {
  KT_INFO(lcRoll, QStringLiteral("roll label owed cleared ") + RollPairs(r) +
                      Reason(QStringLiteral("not stored, the terminal stopped before its commit")));
}
void LogLabelsOwedNotKept(const QString& reason) {
  KT_WARN(lcRoll, QStringLiteral("roll label owed not kept") + Reason(reason));
}

// Order lines use kt.order; a refused pick is a warning, and so is a failed close below, whereas
// failed roll actions are errors.
void LogOrderPickRefused(const OrderLogFields& o, const QString& reason) {
  KT_WARN(lcOrder, QStringLiteral("order pick refused ") + OrderPairs(o) + Reason(reason));
}
void LogOrderClosed(const OrderLogFields& o) {
  KT_INFO(lcOrder, QStringLiteral("order close ok ") + OrderPairs(o));
}
void LogOrderCloseFailed(const OrderLogFields& o, const QString& reason) {
  KT_WARN(lcOrder, QStringLiteral("order close failed ") + OrderPairs(o) + Reason(reason));
}

void LogLabelPrinted(const QString& rollNo, const QString& destination) {
  KT_INFO(lcPrint, QStringLiteral("label print ok ") + LogPair(QStringLiteral("roll"), rollNo) +
                       QLatin1Char(' ') + LogPair(QStringLiteral("to"), destination));
}
void LogLabelPrintFailed(const QString& rollNo, const QString& reason) {
  KT_ERROR(lcPrint, QStringLiteral("label print failed ") +
                        LogPair(QStringLiteral("roll"), rollNo) + Reason(reason));
}

// Logged on kt.terminal at info with a constant text, so nothing the operator typed reaches the
// line.
void LogExitByCode() {
  KT_INFO(lcTerminal, QStringLiteral("terminal exit ok by the exit panel's code"));
}

// kt.exit at info, which JournalPriorityPrefix raises to <5>, notice.
void LogExitCodeRefused() { KT_INFO(lcExit, QStringLiteral("exit code refused")); }

void LogTerminalStartedOnline() {
  KT_INFO(lcTerminal, QStringLiteral("terminal start ok mode=online"));
}
// An offline start is a warning giving how many machines' boards the journal kept, the journal
// path, and why the database was out of reach.
void LogTerminalStartedOffline(int machinesKept, const QString& journal, const QString& reason) {
  KT_WARN(lcTerminal, QStringLiteral("terminal start ok mode=offline ") +
                          LogPair(QStringLiteral("machines_kept"), QString::number(machinesKept)) +
                          QLatin1Char(' ') + LogPair(QStringLiteral("journal"), journal) +
                          Reason(reason));
}

void LogStopBySignal(const QString& signalName) {
  KT_INFO(lcTerminal,
          QStringLiteral("terminal stop ok ") + LogPair(QStringLiteral("signal"), signalName));
}
void LogMetricsWriteFailed(const QString& reason) {
  KT_WARN(lcTerminal, QStringLiteral("metrics write failed") + Reason(reason));
}
void LogReportDsnFailed(const QString& reason) {
  KT_WARN(lcTerminal, QStringLiteral("report data source not registered") + Reason(reason));
}

// Silence and recovery form a warning and info pair on kt.scale; both name the port so the two
// lines can be matched.
void LogScaleSilent(const QString& port, qint64 seconds) {
  KT_WARN(lcScale, QStringLiteral("scale silent ") + LogPair(QStringLiteral("port"), port) +
                       QLatin1Char(' ') +
                       LogPair(QStringLiteral("seconds"), QString::number(seconds)));
}
void LogScaleTalking(const QString& port, qint64 silentSeconds) {
  KT_INFO(lcScale, QStringLiteral("scale talking again ") + LogPair(QStringLiteral("port"), port) +
                       QLatin1Char(' ') +
                       LogPair(QStringLiteral("silent_seconds"), QString::number(silentSeconds)));
}
void LogScaleConnected(const QString& port) {
  KT_INFO(lcScale, QStringLiteral("scale connect ok ") + LogPair(QStringLiteral("port"), port));
}
void LogScaleOpenFailed(const QString& port, const QString& reason) {
  KT_WARN(lcScale, QStringLiteral("scale connect failed ") + LogPair(QStringLiteral("port"), port) +
                       Reason(reason));
}
void LogScaleLost(const QString& port, const QString& reason) {
  KT_WARN(lcScale,
          QStringLiteral("scale lost ") + LogPair(QStringLiteral("port"), port) + Reason(reason));
}

void LogDatabaseConnected(const QString& server, const QString& database) {
  KT_INFO(lcDb, QStringLiteral("database connect ok ") + LogPair(QStringLiteral("server"), server) +
                    QLatin1Char(' ') + LogPair(QStringLiteral("database"), database));
}
void LogDatabaseConnectFailed(const QString& server, const QString& database,
                              const QString& reason) {
  KT_ERROR(lcDb, QStringLiteral("database connect failed ") +
                     LogPair(QStringLiteral("server"), server) + QLatin1Char(' ') +
                     LogPair(QStringLiteral("database"), database) + Reason(reason));
}
// Only the driver's message is logged, with no statement pairs; a message of several lines stays
// on one line because LogPair escapes its line feeds.
void LogDatabaseFailure(const QString& reason) {
  KT_ERROR(lcDb, QStringLiteral("database statement failed") + Reason(reason));
}
// The title and text are both escaped values, so the line breaks of a box appear as backslash-n.
void LogDatabaseErrorShown(const QString& title, const QString& text) {
  KT_ERROR(lcDb, QStringLiteral("database error shown ") + LogPair(QStringLiteral("title"), title) +
                     QLatin1Char(' ') + LogPair(QStringLiteral("text"), text));
}

}  // namespace kt

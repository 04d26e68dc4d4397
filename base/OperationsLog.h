#pragma once
// The operations log: one line on standard error per thing that happened on the floor (a roll
// saved, corrected, deleted or reprinted, an order closed, a label printed, the scale or the
// database coming and going) and per failure the operator was shown. Under systemd the lines land
// in the journal. Each category can be switched with QT_LOGGING_RULES, e.g. "kt.scale=false".
//
// A line names what happened and how it ended, then the facts as key=value pairs:
//   roll save ok machine=M103 roll=A-03-24030105 scale_kg=12.35 net_kg=12.4 lot=L24001-02
//   worker=E3011001
// Never a password, never a whole statement (KT_SQL_TRACE is the tool for statements).
//
// Levels, which the journal keeps as priorities (base/JournalStream.h): what failed (a save, a
// correction, a label, the database) is an error (qCCritical, "<3>"); what was refused by a rule
// or went away on its own (a refused save or close, a lost scale) is a warning ("<4>"); what went
// well is info ("<6>").

#include <QLoggingCategory>
#include <QString>
#include <vector>

namespace kt {

Q_DECLARE_LOGGING_CATEGORY(lcRoll)      // kt.roll
Q_DECLARE_LOGGING_CATEGORY(lcOrder)     // kt.order
Q_DECLARE_LOGGING_CATEGORY(lcScale)     // kt.scale
Q_DECLARE_LOGGING_CATEGORY(lcDb)        // kt.db
Q_DECLARE_LOGGING_CATEGORY(lcPrint)     // kt.print
Q_DECLARE_LOGGING_CATEGORY(lcTerminal)  // kt.terminal

// The time, the category and the message on each line, unless QT_MESSAGE_PATTERN says otherwise;
// warnings say "warning: " and errors "error: " before the message.
void InstallOperationsLogFormat();

// What a roll line tells about the roll.
struct RollLogFields {
  QString machine;  // MACH_CODE
  QString rollNo;
  QString scaleKg;  // the scale's weight (REAL_KG), or the weight caption when it was refused
  QString netKg;    // the booked weight (WEIGHT)
  QString lot;
  QString worker;
};

void LogRollSaved(const RollLogFields& roll);
// Refused before anything was written (no lot, no usable weight). `reason` is what the operator
// was shown (ShownText of the box); `detail`, when given, what the terminal found.
void LogRollSaveRefused(const RollLogFields& roll, const QString& reason,
                        const QString& detail = {});
void LogRollSaveFailed(const RollLogFields& roll, const QString& reason);
void LogRollModified(const RollLogFields& roll);
void LogRollModifyFailed(const RollLogFields& roll, const QString& reason);
void LogRollDeleted(const RollLogFields& roll);
void LogRollDeleteFailed(const RollLogFields& roll, const QString& reason);
// A roll the database could not take, kept in this terminal's journal; its label printed.
void LogRollJournalled(const RollLogFields& roll, const QString& reason);
// A journalled roll stored in the database; `alreadyStored`: found there from an earlier send.
void LogRollReplayed(const RollLogFields& roll, bool alreadyStored);
// A journalled roll whose number another terminal took: stored under newRollNo.
void LogRollRenumbered(const QString& machine, const QString& oldRollNo, const QString& newRollNo);
// The replay stopped; the rest of the journal waits for the next try.
void LogJournalReplayStopped(int waiting, const QString& reason);
// A journalled roll the database can take under no number: an error, someone must book it by hand.
void LogRollReplayRefused(const RollLogFields& r, const QString& reason);
// The roll journal vanished, was replaced, emptied or damaged under the terminal: the rolls it
// held (as last read) are in no file and not in the database. Category kt.journal, at the
// journal's critical priority (base/JournalStream.h).
void LogRollJournalLost(const QString& why, const std::vector<RollLogFields>& rolls);
// The numbers of rolls a lost journal held could not be written to their file, or the file
// cannot be read back: they may be given again. kt.journal, critical priority.
void LogLostRollNumbersNotKept(const QString& why);
void LogLabelReprinted(const RollLogFields& roll);
void LogLabelReprintFailed(const RollLogFields& roll, const QString& reason);
// At start-up: a roll stored while its label was owed (the terminal stopped between the commit and
// the label), a warning; one owed but not stored (stopped before the commit), whose note is
// dropped; and the note itself not written or not read, a warning: a roll may go unsaid.
void LogRollLabelOwed(const RollLogFields& roll);
void LogRollLabelOwedNotStored(const RollLogFields& roll);
void LogLabelsOwedNotKept(const QString& reason);

// The work order a close names.
struct OrderLogFields {
  QString machine;  // MACH_CODE
  QString poNo;
  QString comCode;
  QString wsSerl;
  QString nameNo;
  QString smpNo;
  QString bodyGubun;
};

// An order the operator touched and could not take (over-produced, roll numbers used up).
void LogOrderPickRefused(const OrderLogFields& order, const QString& reason);
void LogOrderClosed(const OrderLogFields& order);
// Refused (shift-end rule, terminal rule) or failed and rolled back.
void LogOrderCloseFailed(const OrderLogFields& order, const QString& reason);

// `destination` is the printer or the PDF file.
void LogLabelPrinted(const QString& rollNo, const QString& destination);
void LogLabelPrintFailed(const QString& rollNo, const QString& reason);

void LogScaleConnected(const QString& port);
void LogScaleOpenFailed(const QString& port, const QString& reason);
void LogScaleLost(const QString& port, const QString& reason);
// The port stays open but the scale has sent nothing for `seconds`; and when it talks again.
void LogScaleSilent(const QString& port, qint64 seconds);
void LogScaleTalking(const QString& port, qint64 silentSeconds);

void LogDatabaseConnected(const QString& server, const QString& database);
void LogDatabaseConnectFailed(const QString& server, const QString& database,
                              const QString& reason);
// A statement the server did not run; `reason` is the driver's message, never the statement.
void LogDatabaseFailure(const QString& reason);
// The embedded database file failed its check when it was opened (rolls may be gone from it, and
// none is saved into it). kt.journal, critical priority: rolls are at stake.
void LogDatabaseFileDamaged(const QString& path, const QString& reason);
// A database failure shown to the operator in a message box.
void LogDatabaseErrorShown(const QString& title, const QString& text);

// Which way the terminal started: with its database, or without it on the boards the roll journal
// kept (`reason`: why the database could not be reached).
void LogTerminalStartedOnline();
void LogTerminalStartedOffline(int machinesKept, const QString& journal, const QString& reason);

// The exit panel's code was accepted and the program ends (the code itself is never logged): a
// terminal that stopped on purpose is told apart from one that crashed or was stopped.
void LogExitByCode();
// A wrong code on the exit panel: someone tried to leave the kiosk. Written at notice priority
// (kt.exit), never with the code typed, which may be one digit off the right one.
void LogExitCodeRefused();
// A stop asked for from outside (systemctl stop, an upgrade's restart): the terminal ends cleanly.
void LogStopBySignal(const QString& signalName);

// The metrics file could not be written; logged once per run of failures.
void LogMetricsWriteFailed(const QString& reason);
// The report data source could not be registered; the terminal works without it.
void LogReportDsnFailed(const QString& reason);

// A message box's text as one log value: its lines trimmed, blank ones dropped, joined by " / ".
QString ShownText(const QString& boxText);

// key=value, the value quoted when it is empty or holds blanks, quotes or "=".
QString LogPair(const QString& key, const QString& value);

}  // namespace kt

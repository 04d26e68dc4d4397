#pragma once
// Sending the journal to the database once it answers again: oldest roll first, each through the
// same save transaction as a live save (the roll number re-checked inside it). A roll whose number
// another terminal stored meanwhile gets the next free number; the old and new numbers are
// reported so that its label can be replaced.

#include <QDateTime>
#include <QString>
#include <vector>

#include "base/Result.h"
#include "database/SqlBuilder.h"
#include "rolls/RollInsertStatement.h"

namespace kt {

class DbRecordset;
class RollJournal;

// How many rows of MK_DAYMAKE are this very roll: same machine, job date and number and the same
// order, shift, lot, weights, count and worker. Finds a roll whose commit reached the database
// though its answer never came back.
SqlStatement StoredRollCountStatement(const RollInsertValues& row);

struct RenumberedRoll {
  qint64 id = 0;
  QString machCode;
  QString oldRollNo;
  QString newRollNo;
};

// A roll the database cannot take under any number of its machine and job date (all 99 are used):
// it stays in the journal, marked refused, for someone to book by hand.
struct RefusedRoll {
  RollInsertValues row;
  QString why;
};

struct ReplayedRoll {
  RollInsertValues row;        // as stored, with the number it is stored under
  bool alreadyStored = false;  // found stored: a send whose mark a crash or a lost answer cut off
};

struct ReplayOutcome {
  std::vector<ReplayedRoll> stored;  // in the order they were kept
  std::vector<RefusedRoll> refused;  // no free number left: kept in the journal, marked refused
  std::vector<RenumberedRoll> renumbered;
  // Empty when every unsent roll went; otherwise why the replay stopped (the database went away
  // again, the journal could not be written). The rolls not sent stay waiting, in order.
  QString stoppedBy;
};

// Sends the journal's unsent rolls with rs. A roll is marked "sending" with its number in the
// journal before its transaction begins and "sent" after the commit; a roll found "sending" is
// first looked for in the database and marked sent when it is there, so nothing goes twice.
ReplayOutcome ReplayJournal(RollJournal& journal, DbRecordset& rs, const QDateTime& now);

}  // namespace kt

/*
 * Decides, for each load a window handler needs, whether the answer comes from the server or from
 * the copy the offline journal's store kept for an outage. The machine list and the board refresh
 * that copy each time the server answers, then pass through LoadedElseKept, which returns the
 * loaded rows, else the kept copy, else nothing after telling the operator why. The next roll
 * number takes the stored maximum and lets the journal's store have its say. With no journal,
 * every function goes straight to the database.
 */
#include "offline/gui/ServerOrKept.h"

#include <QStringList>

#include "database/DbRecordset.h"
#include "offline/OfflineJournal.h"
#include "offline/OfflineTexts.h"
#include "offline/OutageOrders.h"
#include "orders/OrderBoardLoad.h"
#include "widgets/MessageBoxes.h"

namespace kt {

namespace {

// The loaded rows, else (the server away) the kept copy, else the reason neither is there: the
// one answer the machine list and the board share.
template <typename Rows>
std::optional<Rows> LoadedElseKept(TerminalHost& host, Result<Rows> loaded,
                                   const std::function<std::optional<Rows>()>& kept,
                                   const QString& notKeptText,
                                   const std::function<void()>& beforeMessage) {
  OfflineJournal* journal = host.Journal();
  // The order of the test matters: DatabaseAway() is called only when a journal exists and the
  // load failed, and only a true answer from it sends the handler to the kept copy instead of the
  // server error.
  if (journal && !loaded && journal->DatabaseAway()) {
    std::optional<Rows> copy = kept();
    // No kept copy: beforeMessage runs first, then the message names the journal's lost reason
    // when the journal is lost, else the caller's text; the empty optional still goes back.
    if (!copy) {
      beforeMessage();
      ShowMessage(host.Screen(), kNotKeptTitle,
                  journal->IsLost() ? JournalLostText(journal->Store().LostReason()) : notKeptText,
                  QMessageBox::Warning);
    }
    return copy;
  }
  // Reached with no journal, or when DatabaseAway() answered false: a failed load is then a plain
  // server error.
  if (!loaded) {
    beforeMessage();
    ShowServerError(host.Screen());
    return std::nullopt;
  }
  return std::move(loaded).value();
}

}  // namespace

bool IsServerAway(const TerminalHost& host) { return IsOffline(host.Journal()); }

QString ServerAwayReason() { return kOfflineReason; }

// Not away: nothing is shown and false comes back, so the caller goes on; away: the message is
// shown before true, and the caller only has to return.
bool RefusedOffline(TerminalHost& host) {
  if (!IsServerAway(host)) return false;
  ShowServerNeeded(host.Screen());
  return true;
}

std::optional<std::vector<MachineEntry>> MachinesOrKept(
    TerminalHost& host, const QString& deptNumber, const std::function<void()>& beforeMessage) {
  using Machines = std::vector<MachineEntry>;
  // When offline, AskServer fails at once without touching the database, so loaded is a failure
  // and nothing below is kept.
  const Result<Machines> loaded =
      AskServer(host, [&rs = host.DbRs(), deptNumber] { return LoadMachineList(rs, deptNumber); });
  OfflineJournal* journal = host.Journal();
  // The kept list is replaced only by a successful load, so a failure never overwrites the copy an
  // outage will need.
  if (journal && loaded) KeepMachinesForOutage(journal->Store(), deptNumber, loaded.value());
  return LoadedElseKept<Machines>(
      host, loaded,
      [journal, deptNumber] { return MachinesKeptForOutage(journal->Store(), deptNumber); },
      kMachinesNotKeptText, beforeMessage);
}

std::optional<std::vector<BoardRow>> BoardOrKept(TerminalHost& host, const QString& deptCode,
                                                 const QString& machCode,
                                                 const QString& jobDateCaption,
                                                 const QString& shiftCaption,
                                                 const std::function<void()>& beforeMessage) {
  using Rows = std::vector<BoardRow>;
  OfflineJournal* journal = host.Journal();
  // Starts as a failure with the offline reason; when the journal is offline neither branch below
  // runs, and this failure leads LoadedElseKept to the kept board.
  Result<Rows> rows = Result<Rows>::Failure(kOfflineReason);
  if (!journal) {
    rows = OnDatabase(
        host.Database(), [&rs = host.DbRs(), deptCode, machCode, jobDateCaption, shiftCaption] {
          return LoadOrderBoardRows(rs, deptCode, machCode, jobDateCaption, shiftCaption);
        });
  } else if (!journal->IsOffline()) {
    // The board and the roll numbers its machine reached, kept for an outage: one wait for both.
    std::optional<BoardWithMaxima> loaded =
        host.Database().Ask([&rs = host.DbRs(), deptCode, machCode, jobDateCaption, shiftCaption] {
          return LoadBoardWithMaxima(rs, deptCode, machCode, jobDateCaption, shiftCaption);
        });
    // An empty answer from Ask becomes a failure carrying the database's wait-ran-out text.
    rows =
        loaded ? std::move(loaded->rows) : Result<Rows>::Failure(host.Database().WaitRanOutText());
    // rows can only succeed when loaded holds a value, so loaded->maxima is there whenever the
    // board is kept.
    if (rows)
      KeepBoardForOutage(journal->Store(), machCode, jobDateCaption, shiftCaption, rows.value(),
                         loaded->maxima);
  }
  return LoadedElseKept<Rows>(
      host, rows,
      [journal, machCode, jobDateCaption, shiftCaption] {
        // Runs only inside LoadedElseKept after the journal was found non-null, so the captured
        // pointer is valid here.
        return BoardKeptForOutage(journal->Store(), machCode, jobDateCaption, shiftCaption);
      },
      kBoardNotKeptText, beforeMessage);
}

Result<NextRollNo> NextRollNoOrKept(TerminalHost& host, const BoardRow& row,
                                    const QString& jobDateCaption) {
  OfflineJournal* journal = host.Journal();
  if (!journal)
    return OnDatabase(host.Database(), [&rs = host.DbRs(), row, jobDateCaption] {
      return SetNextRollNo(rs, row, jobDateCaption);
    });
  // Offline the database is not asked: the kept maximum serves.
  const Result<QString> stored = AskServer(
      host, [&rs = host.DbRs(), mach = row.trimmed(kColMachCode),
             date = row.trimmed(kColOrderDate)] { return StoredRollMax(rs, mach, date); });
  // A maximum the database did not give in time means it is away: offline from now.
  if (!stored && !journal->IsOffline()) journal->DatabaseAway();
  // stored is the database's maximum, or a failure: the offline reason when AskServer did not ask,
  // else the database's error; NextRollNoWithJournal gets either, with the journal's store.
  return NextRollNoWithJournal(stored, journal->Store(), row, jobDateCaption);
}

void OnRollsReplayed(TerminalHost& host, QObject* context,
                     std::function<void(const QStringList& machCodes)> stored) {
  // Without a journal nothing is connected and stored never runs; with Qt's context form, the
  // connection goes when context is destroyed.
  if (OfflineJournal* journal = host.Journal())
    QObject::connect(journal, &OfflineJournal::rollsStored, context, std::move(stored));
}

}  // namespace kt

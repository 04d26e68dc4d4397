#pragma once
// What a window's handler has to do with a server outage, in one place: ask the server unless the
// terminal is offline, take what it loads or else the copy kept for an outage, refuse what cannot
// be done without it. Handlers include this and nothing else of the journal, so the outage's
// rules change here and not in every panel.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "database/DatabaseThread.h"
#include "orders/MachineList.h"
#include "orders/RollNumber.h"
#include "terminal/BoardColumns.h"
#include "terminal/TerminalHost.h"

class QObject;

namespace kt {

// Offline: the database was found away and the journal serves until it answers again.
bool IsServerAway(const TerminalHost& host);
// Why an operation that was not asked, being offline, has no outcome.
QString ServerAwayReason();

// An operation that needs the server: offline, the operator is told so and true comes back.
bool RefusedOffline(TerminalHost& host);

// `work` run on the database thread, or, offline, a failure at once: a hung server would only
// make the touch wait out its time limit before the same server error.
template <typename F>
std::invoke_result_t<F&> AskServer(TerminalHost& host, F work) {
  using Outcome = std::invoke_result_t<F&>;
  if (IsServerAway(host)) return Outcome::Failure(ServerAwayReason());
  return OnDatabase(host.Database(), std::move(work));
}

// A department's machine list: asked of the server unless offline and kept for an outage; the
// kept list when the server is away. nullopt when there is neither: the operator was told why,
// after `beforeMessage` ran.
std::optional<std::vector<MachineEntry>> MachinesOrKept(TerminalHost& host,
                                                        const QString& deptNumber,
                                                        const std::function<void()>& beforeMessage);

// A machine's order board for the job date and shift the top bar shows, the same way. With the
// journal on, the board comes with the highest roll numbers its machine reached, kept beside it.
std::optional<std::vector<BoardRow>> BoardOrKept(TerminalHost& host, const QString& deptCode,
                                                 const QString& machCode,
                                                 const QString& jobDateCaption,
                                                 const QString& shiftCaption,
                                                 const std::function<void()>& beforeMessage);

// The next roll number of the picked order: the database's, and with the journal on the higher of
// the database's (or, offline, the kept) maximum and the numbers the journal gave.
Result<NextRollNo> NextRollNoOrKept(TerminalHost& host, const BoardRow& row,
                                    const QString& jobDateCaption);

// Rolls a replay has stored since, by machine code: `stored` runs with them. Nothing without the
// journal.
void OnRollsReplayed(TerminalHost& host, QObject* context,
                     std::function<void(const QStringList& machCodes)> stored);

}  // namespace kt

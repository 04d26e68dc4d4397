#pragma once
// A pause between a roll's INSERT and the COMMIT of its save, so that the kill loop can aim a kill
// inside the transaction itself. The stress plant has a trigger that calls
// kt_stress_in_transaction(ROLL_NUM) after every insert into MK_DAYMAKE; every connection this
// process opens knows the function. It does nothing until a terminal turns the pause on.

#include <QString>
#include <functional>

namespace kt::stress {

// Makes kt_stress_in_transaction known to every SQLite connection opened from now on.
void RegisterTransactionPause();

// From now on, each insert first calls `said(roll)` (the terminal writes it to the run's log)
// and then sleeps 1 to maxMs milliseconds before the save goes on to its COMMIT.
void PauseInsideTransactions(int maxMs, std::function<void(const QString& roll)> said);

// The trigger the stress plant carries.
inline constexpr char kTransactionPauseTriggerSql[] =
    "CREATE TRIGGER KT_STRESS_IN_TRANSACTION AFTER INSERT ON MK_DAYMAKE "
    "BEGIN SELECT kt_stress_in_transaction(NEW.ROLL_NUM); END;\n";

}  // namespace kt::stress

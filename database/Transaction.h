#pragma once
// One write, one transaction: the step every write operation goes through. It begins on the
// record set's connection, runs the body, commits when the body succeeded and rolls back
// otherwise. The failure keeps the first reason: why the begin failed, the body's own reason, or
// why the commit failed. A body that throws is rolled back before the exception goes on, so no
// transaction is ever left open on the terminal's one connection.

#include <type_traits>
#include <utility>

#include "base/Result.h"

namespace kt {

class DbRecordset;

namespace transaction_step {
// Why a transaction could not begin, or Ok.
Status Begin(DbRecordset& rs);
// Commits; when the commit fails the transaction is rolled back and the failure says why.
Status Commit(DbRecordset& rs);
void RollBack(DbRecordset& rs);
}  // namespace transaction_step

// `body` returns kt::Status or kt::Result<T>; InTransaction returns what the body returned, or
// the failure of the begin or the commit.
template <typename Body>
std::invoke_result_t<Body&> InTransaction(DbRecordset& rs, Body&& body) {
  using Outcome = std::invoke_result_t<Body&>;
  if (Status begun = transaction_step::Begin(rs); !begun) return Outcome::Failure(begun.error());
  Outcome outcome = [&]() -> Outcome {
    try {
      return body();
    } catch (...) {
      transaction_step::RollBack(rs);
      throw;
    }
  }();
  if (!outcome) {
    transaction_step::RollBack(rs);
    return outcome;
  }
  if (Status committed = transaction_step::Commit(rs); !committed)
    return Outcome::Failure(committed.error());
  return outcome;
}

}  // namespace kt

#pragma once
// A read position in a token list for a one-pass translation, and the first fault met on the
// way: later faults are usually consequences of the first, so only that one is reported.

#include "database/tsql/TSqlTokens.h"

#include <QString>
#include <vector>

namespace kt::tsql {

class TokenCursor {
 protected:
  explicit TokenCursor(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  bool AtEnd() const { return pos_ >= t_.size(); }
  // The token at the cursor; past the end an empty whitespace token, so look-ups need no guard.
  const Token& Cur() const;
  // Whitespace and comments at the cursor, consumed.
  QString TakeSpace();
  // The next significant token after the cursor's whitespace (skipping `skip` more), without
  // moving.
  const Token& PeekSig(size_t skip = 0) const;

  bool Failed() const { return !error_.isEmpty(); }
  void Fail(const QString& message) {
    if (error_.isEmpty()) error_ = message;
  }
  // Skips whitespace and consumes a token of the given kind, or fails naming what was wanted.
  bool Expect(Tk kind, const char* what);

  std::vector<Token> t_;
  size_t pos_ = 0;
  QString error_;
};

}  // namespace kt::tsql

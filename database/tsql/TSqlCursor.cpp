/*
 * Each read past the end yields one shared, empty whitespace token, and each look-ahead skips
 * whitespace without moving pos_.
 */
#include "database/tsql/TSqlCursor.h"

namespace kt::tsql {

namespace {
const Token& EndToken() {
  static const Token end{Tk::Space, QString()};
  return end;
}
}  // namespace

const Token& TokenCursor::Cur() const { return AtEnd() ? EndToken() : t_[pos_]; }

QString TokenCursor::TakeSpace() {
  QString out;
  while (!AtEnd() && IsSpace(t_[pos_])) out += t_[pos_++].text;
  return out;
}

const Token& TokenCursor::PeekSig(size_t skip) const {
  size_t k = pos_;
  for (;;) {
    while (k < t_.size() && IsSpace(t_[k])) ++k;
    if (k >= t_.size()) return EndToken();
    if (skip == 0) return t_[k];
    --skip;
    ++k;
  }
}

bool TokenCursor::Expect(Tk kind, const char* what) {
  TakeSpace();
  if (AtEnd() || t_[pos_].kind != kind) {
    Fail(QStringLiteral("expected %1 near \"%2\"").arg(QLatin1String(what), Cur().text));
    return false;
  }
  ++pos_;
  return true;
}

}  // namespace kt::tsql

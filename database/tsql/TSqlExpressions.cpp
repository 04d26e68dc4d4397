/*
 * Translates T-SQL expressions by recursive descent. Chain parses + and - over Operand, Operand
 * parses *, / and % over Primary, and Primary reaches Name, Case or a bracketed Sequence. Each
 * Piece carries its SQLite text, whether its value is text, and whether it is compound. Text
 * operands turn '+' into '||', and compound pieces are bracketed to keep T-SQL's grouping. Every
 * step reads the shared cursor and stops at the first Fail.
 */
#include "database/tsql/TSqlTranslator.h"
#include "database/tsql/TSqlVocabulary.h"

namespace kt::tsql {

namespace {

// dbo.TABLE: SQLite has no schema of that name.
void DropDbo(QStringList& parts) {
  // Only the second-to-last part is checked, so dbo.T becomes T and dbo.T.C becomes T.C, while a
  // lone name stays.
  if (parts.size() >= 2 &&
      parts[parts.size() - 2].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0)
    parts.removeAt(parts.size() - 2);
}

}  // namespace

bool Translator::StartsPrimary() const {
  const Token& tok = Cur();
  switch (tok.kind) {
    case Tk::Str:
    case Tk::Num:
    case Tk::QIdent:
    case Tk::LParen:
    case Tk::Var:
      return true;
    case Tk::Op:
      return tok.text == QLatin1String("-") || tok.text == QLatin1String("+") ||
             tok.text == QLatin1String("~");
    case Tk::Ident: {
      // CASE and NULL are keywords that still begin a value, and LEFT and RIGHT do so only as
      // calls before '('. Any other keyword ends the expression.
      if (IsWord(tok, "CASE") || IsWord(tok, "NULL")) return true;
      if ((IsWord(tok, "LEFT") || IsWord(tok, "RIGHT")) && PeekSig(1).kind == Tk::LParen)
        return true;
      return !IsKeyword(tok);
    }
    default:
      return false;
  }
}

// True with the cursor on the operator when the next significant token is one of ops;
// otherwise the cursor stays where it was.
bool Translator::NextOperator(std::initializer_list<const char*> ops, QString& before) {
  // On a miss the whitespace is put back, so that the caller's own TakeSpace copies it into the
  // output.
  const size_t save = pos_;
  before = TakeSpace();
  for (const char* op : ops)
    if (IsOp(Cur(), op)) return true;
  pos_ = save;
  return false;
}

// operand { (+|-) operand }: where any operand is text, every '+' joins texts.
Piece Translator::Chain() {
  std::vector<Piece> operands{Operand()};
  QStringList ops, gaps;  // gaps: whitespace before and after each operator
  QString before;
  while (!Failed() && NextOperator({"+", "-"}, before)) {
    ops << Cur().text;
    ++pos_;
    gaps << before << TakeSpace();
    operands.push_back(Operand());
  }
  Piece result;
  if (operands.size() == 1) return operands.front();
  result.compound = true;
  // A single text operand makes the whole chain text, so 'A' + B + C becomes 'A' || B || C.
  for (const Piece& p : operands) result.text = result.text || p.text;
  for (size_t k = 0; k < operands.size(); ++k) {
    const Piece& p = operands[k];
    if (k > 0) {
      const QString& op = ops[int(k - 1)];
      QString joined = op;
      if (result.text) {
        if (op == QLatin1String("-")) {
          Fail(QStringLiteral("'-' between text values cannot be translated"));
          return result;
        }
        joined = QStringLiteral("||");
      }
      // gaps holds two entries per operator, so operator k-1 takes gaps 2(k-1) before it and
      // 2(k-1)+1 after it.
      result.sql += gaps[int(2 * (k - 1))] + joined + gaps[int(2 * (k - 1) + 1)];
    }
    // SQLite binds || tighter than * and /, T-SQL binds + looser: keep T-SQL's grouping.
    result.sql += (result.text && p.compound) ? QLatin1Char('(') + p.sql + QLatin1Char(')') : p.sql;
  }
  return result;
}

// primary { (*|/|%) primary }
Piece Translator::Operand() {
  Piece result = Primary();
  QString before;
  while (!Failed() && NextOperator({"*", "/", "%"}, before)) {
    const QString op = Cur().text;
    ++pos_;
    const QString after = TakeSpace();
    const Piece next = Primary();
    result.sql += before + op + after + next.sql;
    // A product is never text, so a text column times a number does not by itself turn the chain's
    // '+' into '||'.
    result.text = false;
    result.compound = true;
  }
  return result;
}

Piece Translator::Primary() {
  TakeSpace();
  if (AtEnd()) {
    Fail(QStringLiteral("the statement ends in the middle of an expression"));
    return {};
  }
  const Token tok = Cur();
  switch (tok.kind) {
    case Tk::Str:
      ++pos_;
      return {tok.text, true, false};
    case Tk::Num:
      ++pos_;
      return {tok.text, false, false};
    case Tk::Var:
      Fail(QStringLiteral("variable %1 cannot be translated").arg(tok.text));
      return {};
    case Tk::Op:
      if (tok.text == QLatin1String("-") || tok.text == QLatin1String("+") ||
          tok.text == QLatin1String("~")) {
        ++pos_;
        const QString space = TakeSpace();
        const Piece inner = Primary();
        // A signed value counts as non-text even when its operand is a string.
        return {tok.text + space + inner.sql, false, false};
      }
      break;
    case Tk::LParen: {
      // A hint such as (NOLOCK), met where a value would stand, is dropped and yields an empty
      // piece.
      if (TableHint()) return {};
      ++pos_;
      SeqInfo info;
      const QString inner = Sequence([](const Token& t) { return t.kind == Tk::RParen; }, info);
      if (!Expect(Tk::RParen, "')'")) return {};
      // The bracketed group counts as text only when SeqInfo judges it a single text value.
      return {QLatin1Char('(') + inner + QLatin1Char(')'), info.SingleText(), false};
    }
    case Tk::QIdent:
    case Tk::Ident:
      if (IsWord(tok, "CASE")) return Case();
      if (IsWord(tok, "NULL")) {
        ++pos_;
        return {tok.text, false, false};
      }
      // Other keywords cannot begin a value, so they fall through to the failure below.
      if (tok.kind == Tk::Ident && IsKeyword(tok) && !IsWord(tok, "LEFT") && !IsWord(tok, "RIGHT"))
        break;
      return Name();
    default:
      break;
  }
  Fail(QStringLiteral("unexpected \"%1\" in an expression").arg(tok.text));
  return {};
}

Piece Translator::Case() {
  ++pos_;  // CASE
  SeqInfo info;
  const QString inner = Sequence([](const Token& t) { return IsWord(t, "END"); }, info);
  if (Failed()) return {};
  if (!IsWord(Cur(), "END")) {
    Fail(QStringLiteral("CASE without END"));
    return {};
  }
  const QString end = Cur().text;
  ++pos_;
  bool text = false;
  // Only the values after THEN or ELSE decide the result type; a text compared in WHEN leaves the
  // CASE non-text.
  for (const auto& c : info.chains)
    if (c.after == QLatin1String("THEN") || c.after == QLatin1String("ELSE")) text = text || c.text;
  return {QStringLiteral("CASE") + inner + end, text, false};
}

// ident { . ident }: a column, a table, or with '(' a function.
bool Translator::NameParts(QStringList& parts) {
  for (;;) {
    const Token& tok = Cur();
    if (tok.kind != Tk::Ident && tok.kind != Tk::QIdent) {
      Fail(QStringLiteral("expected a name near \"%1\"").arg(tok.text));
      return false;
    }
    parts << tok.text;
    ++pos_;
    if (Cur().kind != Tk::Dot) return true;
    ++pos_;
    // t.* ends the name at once, and Name then never treats it as a function call.
    if (IsOp(Cur(), "*")) {
      parts << QStringLiteral("*");
      ++pos_;
      return true;
    }
  }
}

QString Translator::Table() {
  QStringList parts;
  if (!NameParts(parts)) return {};
  DropDbo(parts);
  const size_t save = pos_;
  TakeSpace();
  // When no hint follows, the cursor goes back so that Sequence still copies the whitespace.
  if (!TableHint()) pos_ = save;
  return parts.join(QLatin1Char('.'));
}

Piece Translator::Name() {
  QStringList parts;
  if (!NameParts(parts)) return {};
  // A '(' after the name makes it a function call, handed over with any dbo still among its parts.
  if (PeekSig().kind == Tk::LParen && parts.last() != QLatin1String("*")) return Function(parts);
  DropDbo(parts);
  // Once dbo is dropped, more than table.column is refused, so X.T.C fails.
  if (parts.size() > 2) {
    Fail(QStringLiteral("the name %1 cannot be translated").arg(parts.join(QLatin1Char('.'))));
    return {};
  }
  QString bare = parts.last();
  // Only the TextColumns look-up sees the name without its double quotes; the output keeps them.
  if (bare.startsWith(QLatin1Char('"'))) bare = bare.mid(1, bare.size() - 2);
  return {parts.join(QLatin1Char('.')), TextColumns().contains(bare.toUpper()), false};
}

}  // namespace kt::tsql

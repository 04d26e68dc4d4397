#include "database/tsql/TSqlDialect.h"

#include "database/RecentCache.h"
#include "database/tsql/TSqlPlans.h"
#include "database/tsql/TSqlTranslator.h"
#include "database/tsql/TSqlVocabulary.h"

#include <QSet>

namespace kt {

namespace tsql {

namespace {

// A LIKE pattern literal ('...', apostrophes still doubled) as SQLite reads it the same way:
// SQLite's LIKE knows no brackets, so T-SQL's [%], [_] and [[] become the character after an
// escape, with ESCAPE '\' added. A pattern without brackets stays exactly as it was. False for
// any other bracket form (a range or a set of characters), which SQLite cannot match.
bool SqliteLikePattern(const QString& literal, QString& out) {
  const QString inner = literal.mid(1, literal.size() - 2);
  if (!inner.contains(QLatin1Char('['))) {
    out = literal;
    return true;
  }
  static const QString kBracketed = QStringLiteral("%_[");
  QString pattern;
  for (int i = 0; i < inner.size(); ++i) {
    const QChar c = inner[i];
    if (c == QLatin1Char('[')) {
      if (i + 2 >= inner.size() || inner[i + 2] != QLatin1Char(']') ||
          !kBracketed.contains(inner[i + 1]))
        return false;
      pattern += QLatin1Char('\\');
      pattern += inner[i + 1];
      i += 2;
    } else if (c == QLatin1Char('\\')) {
      pattern += QStringLiteral("\\\\");
    } else {
      pattern += c;
    }
  }
  out = QLatin1Char('\'') + pattern + QStringLiteral("' ESCAPE '\\'");
  return true;
}

}  // namespace

Translation Translator::Run() {
  Translation result;
  DropNoCount();
  if (IsWord(PeekSig(), "SET")) {
    // Only UPDATE ... SET reaches SQLite; session options have no counterpart there.
    Fail(QStringLiteral("SET %1 cannot be translated").arg(PeekSig(1).text.toUpper()));
  } else if (IsWord(PeekSig(), "EXEC") || IsWord(PeekSig(), "EXECUTE")) {
    TakeSpace();
    result.sql = Exec(result.before, result.noCount);
  } else {
    SeqInfo info;
    result.sql = Sequence([](const Token&) { return false; }, info, true);
  }
  if (Failed()) {
    result.error = error_;
    return result;
  }
  result.ok = true;
  return result;
}

// SET NOCOUNT ON / OFF is a session option; the connection keeps it (NoCountSetBy), SQLite never
// sees it.
void Translator::DropNoCount() {
  for (;;) {
    const size_t save = pos_;
    TakeSpace();
    if (IsWord(Cur(), "SET") && IsWord(PeekSig(1), "NOCOUNT") &&
        (IsWord(PeekSig(2), "ON") || IsWord(PeekSig(2), "OFF"))) {
      ++pos_;
      TakeSpace(), ++pos_;
      TakeSpace(), ++pos_;
      if (PeekSig().kind == Tk::Semi) TakeSpace(), ++pos_;
      continue;
    }
    pos_ = save;
    return;
  }
}

// Translates tokens up to (not including) a significant token for which stop() holds.
QString Translator::Sequence(Stop stop, SeqInfo& info, bool topLevel) {
  QString out;
  QString lastKeyword;
  QString limit;
  while (!Failed()) {
    out += TakeSpace();
    if (AtEnd() || stop(Cur())) break;
    const Token& tok = Cur();
    const QString upper = tok.kind == Tk::Ident ? tok.text.toUpper() : QString();
    if ((tok.kind == Tk::Ident || tok.kind == Tk::QIdent) && !IsKeyword(tok) &&
        (lastKeyword == QLatin1String("INTO") || lastKeyword == QLatin1String("FROM") ||
         lastKeyword == QLatin1String("JOIN") || lastKeyword == QLatin1String("UPDATE"))) {
      // A table: a '(' after it opens the column list of INSERT INTO or a table hint, never
      // a function call.
      info.other = true;
      out += Table();
      lastKeyword.clear();
      continue;
    }
    if (StartsPrimary()) {
      const Piece p = Chain();
      info.chains.push_back({lastKeyword, p.text});
      out += p.sql;
      lastKeyword.clear();
      continue;
    }
    info.other = true;
    if (tok.kind == Tk::Ident) {
      if (upper == QLatin1String("SET") && IsWord(PeekSig(1), "NOCOUNT")) {
        const size_t save = pos_;
        DropNoCount();
        if (pos_ == save)
          Fail(QStringLiteral("SET NOCOUNT without ON or OFF cannot be translated"));
        continue;
      }
      if (upper == QLatin1String("WITH") && PeekSig(1).kind == Tk::LParen) {
        ++pos_;
        TakeSpace();
        if (!TableHint()) Fail(QStringLiteral("WITH ( ... ) cannot be translated"));
        continue;
      }
      if (Unsupported().contains(upper) || upper == QLatin1String("WITH")) {
        Fail(QStringLiteral("%1 cannot be translated for the embedded database").arg(upper));
        break;
      }
      if (upper == QLatin1String("END")) {
        Fail(QStringLiteral("END without CASE"));
        break;
      }
      out += tok.text;
      ++pos_;
      lastKeyword = upper;
      if (upper == QLatin1String("LIKE") && PeekSig().kind == Tk::Str && !IsOp(PeekSig(1), "+") &&
          !IsWord(PeekSig(1), "ESCAPE")) {
        out += TakeSpace();
        QString pattern;
        if (!SqliteLikePattern(Cur().text, pattern)) {
          Fail(QStringLiteral("LIKE pattern %1 cannot be translated: only [%], [_] and [[] "
                              "stand in brackets")
                   .arg(Cur().text));
          break;
        }
        out += pattern;
        ++pos_;
        info.chains.push_back({upper, true});
        lastKeyword.clear();
        continue;
      }
      if (upper == QLatin1String("SELECT")) {
        if (IsWord(PeekSig(), "DISTINCT") || IsWord(PeekSig(), "ALL")) {
          // Two statements: the operands of '+' may be evaluated in either order.
          out += TakeSpace();
          out += Cur().text;
          ++pos_;
        }
        if (IsWord(PeekSig(), "TOP")) {
          if (!limit.isEmpty()) {
            Fail(QStringLiteral("TOP in more than one SELECT of one query cannot be translated"));
            break;
          }
          limit = Top();
        }
      }
      continue;
    }
    // Variables, literals and names all start a primary and never get here.
    switch (tok.kind) {
      case Tk::Comma:
        out += tok.text;
        ++pos_;
        lastKeyword = QStringLiteral(",");
        continue;
      case Tk::Op:
        if (tok.text == QLatin1String("!<") || tok.text == QLatin1String("!>") ||
            tok.text == QLatin1String("^") || tok.text == QLatin1String("&") ||
            tok.text == QLatin1String("|") || tok.text == QLatin1String("||")) {
          Fail(QStringLiteral("operator %1 cannot be translated").arg(tok.text));
          break;
        }
        out += tok.text;  // comparisons, and '*' of SELECT * and COUNT(*)
        ++pos_;
        lastKeyword = tok.text;
        continue;
      case Tk::Semi: {
        ++pos_;
        TakeSpace();
        if (!AtEnd() || !topLevel)
          Fail(QStringLiteral("more than one statement in one text cannot be translated"));
        continue;
      }
      case Tk::RParen:
        Fail(QStringLiteral("unbalanced ')' in the statement"));
        break;
      default:
        Fail(QStringLiteral("unexpected \"%1\" in the statement").arg(tok.text));
        break;
    }
    break;
  }
  if (!limit.isEmpty()) {
    int keep = out.size();
    while (keep > 0 && out[keep - 1].isSpace()) --keep;
    out.insert(keep, QStringLiteral(" LIMIT ") + limit);
  }
  return out;
}

// TOP n / TOP (n) right after SELECT; becomes LIMIT n at the end of that query.
QString Translator::Top() {
  TakeSpace();
  ++pos_;  // TOP
  TakeSpace();
  bool paren = false;
  if (Cur().kind == Tk::LParen) {
    paren = true;
    ++pos_;
    TakeSpace();
  }
  if (Cur().kind != Tk::Num) {
    Fail(QStringLiteral("TOP without a plain number cannot be translated"));
    return {};
  }
  const QString n = Cur().text;
  ++pos_;
  if (paren && !Expect(Tk::RParen, "')' after TOP (n")) return {};
  if (IsWord(PeekSig(), "PERCENT") || (IsWord(PeekSig(), "WITH") && IsWord(PeekSig(1), "TIES")))
    Fail(QStringLiteral("TOP ... %1 cannot be translated").arg(PeekSig().text.toUpper()));
  return n;
}

// Cursor on '(' of a table hint: (NOLOCK), (NOLOCK, READUNCOMMITTED) ... dropped, since
// SQLite readers never block. Returns false (cursor unchanged) when it is no hint.
bool Translator::TableHint() {
  static const QSet<QString> hints = {"NOLOCK",  "READUNCOMMITTED", "READPAST", "ROWLOCK",
                                      "UPDLOCK", "HOLDLOCK",        "NOWAIT"};
  const size_t save = pos_;
  if (Cur().kind != Tk::LParen) return false;
  ++pos_;
  for (;;) {
    TakeSpace();
    if (Cur().kind != Tk::Ident || !hints.contains(Cur().text.toUpper())) break;
    ++pos_;
    TakeSpace();
    if (Cur().kind == Tk::Comma) {
      ++pos_;
      continue;
    }
    if (Cur().kind == Tk::RParen) {
      ++pos_;
      return true;
    }
    break;
  }
  pos_ = save;
  return false;
}

}  // namespace tsql

namespace {

// Whether "NOCOUNT" stands anywhere in the text, in any case, as QString::contains would find it
// case-insensitively, but in one plain pass: every statement is looked at. No character outside
// ASCII folds to one of these letters, so comparing ASCII letters alone finds the same.
bool MayHoldNoCount(const QString& text) {
  static constexpr char16_t kWord[] = u"nocount";
  constexpr qsizetype kLength = 7;
  const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
  for (qsizetype i = 0, last = text.size() - kLength; i <= last; ++i) {
    qsizetype k = 0;
    while (k < kLength && (c[i + k] | 0x20) == kWord[k]) ++k;
    if (k == kLength) return true;
  }
  return false;
}

std::optional<bool> NoCountSetByTokens(const QString& tsql) {
  std::vector<tsql::Token> tokens;
  QString error;
  if (!tsql::Tokenize(tsql, tokens, error)) return std::nullopt;
  std::vector<const tsql::Token*> words;
  for (const tsql::Token& t : tokens)
    if (!tsql::IsSpace(t)) words.push_back(&t);
  std::optional<bool> state;
  for (size_t i = 0; i + 2 < words.size(); ++i) {
    if (!tsql::IsWord(*words[i], "SET") || !tsql::IsWord(*words[i + 1], "NOCOUNT")) continue;
    if (tsql::IsWord(*words[i + 2], "ON")) state = true;
    if (tsql::IsWord(*words[i + 2], "OFF")) state = false;
  }
  return state;
}

}  // namespace

std::optional<bool> NoCountSetBy(const QString& tsql) {
  // The batches that set it are few and sent again and again (the roll history's list on every
  // touch), and tokenizing a whole list statement cost a tenth of the touch: the answer for a
  // text is kept.
  thread_local RecentCache<std::optional<bool>> answers(16);
  // Every statement is asked, and most never name the option: those are answered before the
  // look-up, which would hash the whole text.
  if (!MayHoldNoCount(tsql)) return std::nullopt;
  if (const std::optional<bool>* kept = answers.Find(tsql)) return *kept;
  return answers.Insert(tsql, NoCountSetByTokens(tsql));
}

Translation TranslateTSqlForSqlite(const QString& statement, const RoutineLookup& routines,
                                   const TranslationOptions& options) {
  std::vector<tsql::Token> tokens;
  QString error;
  if (!tsql::Tokenize(statement, tokens, error)) {
    Translation refused;
    refused.error = error;
    return refused;
  }
  Translation t = tsql::Translator(std::move(tokens), routines, options.plans).Run();
  if (t.ok && options.plans)
    t.sql = tsql::DropSettledAlternatives(tsql::RewriteGroupedJoins(t.sql));
  return t;
}

}  // namespace kt

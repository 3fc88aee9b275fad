// Expressions and conditions of the Oracle dialect, with Oracle's precedence: OR, AND, NOT,
// comparisons and predicates, then + - || (one level, left to right), * /, unary signs.
#include "Parser.h"

#include "Errors.h"

#include <QSet>

namespace db::sqlite::translator {

namespace {

using K = Token::Kind;

// Oracle's reserved words: never an alias, never a bare name.
const QSet<QString>& reservedWords() {
  // The words are upper case like the lexer's Word tokens, and the set is built once, on first
  // use.
  static const QSet<QString> words = [] {
    QSet<QString> s;
    for (const char* w :
         {"ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY",
          "CHAR", "CHECK", "CLUSTER", "COLUMN", "COMMENT", "COMPRESS", "CONNECT", "CREATE",
          "CURRENT", "DATE", "DECIMAL", "DEFAULT", "DELETE", "DESC", "DISTINCT", "DROP", "ELSE",
          "EXCLUSIVE", "EXISTS", "FILE", "FLOAT", "FOR", "FROM", "GRANT", "GROUP", "HAVING",
          "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL", "INSERT", "INTEGER",
          "INTERSECT", "INTO", "IS", "LEVEL", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS",
          "MLSLABEL", "MODE", "MODIFY", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER",
          "OF", "OFFLINE", "ON", "ONLINE", "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR",
          "PRIVILEGES", "PUBLIC", "RAW", "RENAME", "RESOURCE", "REVOKE", "ROW", "ROWID", "ROWNUM",
          "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE", "SMALLINT", "START", "SUCCESSFUL",
          "SYNONYM", "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER", "UID", "UNION", "UNIQUE",
          "UPDATE", "USER", "VALIDATE", "VALUES", "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER",
          "WHERE", "WITH",
          // keywords of the grammar that Oracle does not list but cannot take as names here
          "CASE", "WHEN", "END", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS",
          "NATURAL", "USING", "EXCEPT", "RETURNING", "OVER"})
      s.insert(QString::fromLatin1(w));
    return s;
  }();
  return words;
}

// Reserved words that are still values in an expression.
bool isPseudoColumn(const QString& w) {
  // These words are in the reserved set too; parsePrimary uses this test to let them through as
  // names. LEVEL never gets that far, since parsePrimary refuses it first.
  return w == QLatin1String("USER") || w == QLatin1String("SYSDATE") ||
         w == QLatin1String("ROWNUM") || w == QLatin1String("ROWID") ||
         w == QLatin1String("LEVEL") || w == QLatin1String("UID");
}

// Leaves out => and :=, which are symbols of the dialect but do not compare anything.
bool isComparison(const Token& t) {
  if (t.kind != K::Symbol) return false;
  for (const char* op : {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="})
    if (t.text == QLatin1String(op)) return true;
  return false;
}

}  // namespace

// Expects an upper-case word. A quoted name should not be tested here, since quoting is what lets
// a reserved word serve as a name.
bool Parser::isReserved(const QString& upperWord) {
  return reservedWords().contains(upperWord);
}

// Rebuilds the text of the half-open token range that `finish` records on an expression. Blanks
// and comments are already gone and unquoted words are upper case, so nvl( x, 'it''s' ) gives
// NVL(X,'it''s'). Strings and quoted names get their quotes back, and a range reaching past the
// tokens is cut short.
QString headingOf(const QVector<Token>& tokens, int begin, int end) {
  QString out;
  for (int i = begin; i < end && i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    switch (t.kind) {
      case K::QuotedIdent:
        out += QLatin1Char('"') + t.text + QLatin1Char('"');
        break;
      case K::String:
        // The replace works in place, so it is done on a copy of the token's text; it doubles
        // again the quotes that the lexer had undoubled.
        out += QLatin1Char('\'') + QString(t.text).replace(QLatin1Char('\''), QLatin1String("''")) +
               QLatin1Char('\'');
        break;
      case K::Param:
        out += QLatin1Char(':') + t.text.toUpper();
        break;
      case K::End:
        break;
      default:
        out += t.text;
    }
  }
  return out;
}

// Moves on only when the word matches; on false the position is unchanged, so callers can try one
// alternative after another.
bool Parser::acceptWord(const char* w) {
  if (!peek().isWord(w)) return false;
  next();
  return true;
}

bool Parser::acceptSymbol(const char* s) {
  if (!peek().isSymbol(s)) return false;
  next();
  return true;
}

// The caller supplies the number and text because Oracle reports the same missing word differently
// from place to place.
void Parser::expectWord(const char* w, int code, const char* text) {
  if (!acceptWord(w)) fail(code, QString::fromLatin1(text));
}

void Parser::expectSymbol(const char* s, int code, const char* text) {
  if (!acceptSymbol(s)) fail(code, QString::fromLatin1(text));
}

// One closing semicolon is optional; a second one, like any other leftover token, raises
// ORA-00933.
void Parser::expectEnd() {
  acceptSymbol(";");
  if (!atEnd()) fail(933, QStringLiteral("SQL command not properly ended"));
}

// `what` only selects the error: "table" gives ORA-00903, anything else ORA-00904. The quoted flag
// travels with the name, because only an unquoted one has been upper-cased.
Ident Parser::parseIdent(const char* what) {
  const Token& t = peek();
  if (t.kind == K::QuotedIdent || (t.kind == K::Word && !isReserved(t.text))) {
    next();
    return {t.text, t.kind == K::QuotedIdent};
  }
  if (QLatin1String(what) == QLatin1String("table"))
    fail(903, QStringLiteral("invalid table name"));
  fail(904, QStringLiteral("invalid identifier"));
}

// Only the first part is checked against the reserved words; after a dot any word will do. A dot
// followed by something else is not consumed, so s.t.* returns S and T and leaves .* to the
// caller.
std::vector<Ident> Parser::parseDottedName() {
  std::vector<Ident> parts{parseIdent("name")};
  while (peek().isSymbol(".") && (peek(1).kind == K::Word || peek(1).kind == K::QuotedIdent)) {
    next();
    parts.push_back({peek().text, peek().kind == K::QuotedIdent});
    next();
  }
  return parts;
}

// Records the tokens from `begin` up to the current position, so call it only after the last token
// of the expression has been consumed. The end is exclusive, as headingOf expects.
ExprPtr Parser::finish(ExprPtr e, int begin) {
  e->tokBegin = begin;
  e->tokEnd = pos_;
  return e;
}

// Binds are numbered from 1 in order of first appearance, and names match without regard to case:
// :a, :B, :A get 1, 2, 1, while params_ keeps just a and B, as first written.
ExprPtr Parser::param(const Token& tok) {
  auto e = makeExpr(ExprKind::Param, tok.text);
  const QString key = tok.text.toUpper();
  auto it = paramIndex_.constFind(key);
  if (it == paramIndex_.constEnd()) {
    params_.append(tok.text);
    it = paramIndex_.insert(key, int(params_.size()));
  }
  e->index = it.value();
  return e;
}

// The test comes before the increment because a constructor that throws gets no destructor call,
// so a count raised earlier would not be undone.
Parser::Nesting::Nesting(Parser& parser) : parser_(parser) {
  if (parser_.depth_ >= kMaxNesting)
    unsupported(QStringLiteral("nesting deeper than %1 levels").arg(kMaxNesting));
  ++parser_.depth_;
}

// Entry point for a full expression, conditions included. Parentheses, call arguments and CASE
// branches come back through here, so each level of them counts toward the nesting limit.
ExprPtr Parser::parseExpr() {
  const Nesting level(*this);
  return parseOr();
}

// The loop builds the tree to the left: a OR b OR c becomes (a OR b) OR c. All the nodes share
// `begin`, so each one's token range starts at the first operand.
ExprPtr Parser::parseOr() {
  const int begin = pos_;
  ExprPtr left = parseAnd();
  while (acceptWord("OR")) {
    auto e = makeExpr(ExprKind::Binary, QStringLiteral("OR"));
    e->args.push_back(std::move(left));
    e->args.push_back(parseAnd());
    left = finish(std::move(e), begin);
  }
  return left;
}

// The AND of a BETWEEN never reaches this loop, since parseCondition has consumed it by then.
ExprPtr Parser::parseAnd() {
  const int begin = pos_;
  ExprPtr left = parseNot();
  while (acceptWord("AND")) {
    auto e = makeExpr(ExprKind::Binary, QStringLiteral("AND"));
    e->args.push_back(std::move(left));
    e->args.push_back(parseNot());
    left = finish(std::move(e), begin);
  }
  return left;
}

// NOT covers a whole predicate, so NOT a = b means NOT (a = b). The recursion does not pass
// through parseExpr, so it has to count its own nesting level for chains of NOT.
ExprPtr Parser::parseNot() {
  const int begin = pos_;
  if (acceptWord("NOT")) {
    const Nesting level(*this);
    auto e = makeExpr(ExprKind::Unary, QStringLiteral("NOT"));
    e->args.push_back(parseNot());
    return finish(std::move(e), begin);
  }
  return parseCondition();
}

// Reads one value and at most one predicate on it; without a predicate the value itself is
// returned. Comparisons do not chain: in a = b = c the second = is left for the caller, which does
// not expect it.
ExprPtr Parser::parseCondition() {
  const int begin = pos_;
  if (peek().isWord("EXISTS")) {
    next();
    expectSymbol("(", 906, "missing left parenthesis");
    auto e = makeExpr(ExprKind::Exists);
    e->query = parseQuery();
    expectSymbol(")", 907, "missing right parenthesis");
    return finish(std::move(e), begin);
  }
  ExprPtr left = parseAdditive();
  const Token& t = peek();
  if (t.isWord("IS")) {
    next();
    auto e = makeExpr(ExprKind::IsNull);
    e->negated = acceptWord("NOT");
    expectWord("NULL", 908, "missing NULL keyword");
    e->args.push_back(std::move(left));
    return finish(std::move(e), begin);
  }
  // Needs two tokens of lookahead: NOT is consumed only as part of NOT BETWEEN, NOT LIKE or NOT
  // IN. Any other NOT after a value, as in 0 NOT NULL, stays for the caller.
  const bool negated = t.isWord("NOT") && (peek(1).isWord("BETWEEN") || peek(1).isWord("LIKE") ||
                                           peek(1).isWord("IN"));
  if (negated) next();
  if (acceptWord("BETWEEN")) {
    auto e = makeExpr(ExprKind::Between);
    e->negated = negated;
    e->args.push_back(std::move(left));
    // Both bounds stop below the level of AND. In x BETWEEN 1 AND 5 AND y = 2 the first AND
    // separates the bounds and the second goes back to parseAnd.
    e->args.push_back(parseAdditive());
    expectWord("AND", 905, "missing keyword");
    e->args.push_back(parseAdditive());
    return finish(std::move(e), begin);
  }
  if (acceptWord("LIKE")) {
    auto e = makeExpr(ExprKind::Like);
    e->negated = negated;
    e->args.push_back(std::move(left));
    e->args.push_back(parseAdditive());
    // A third argument is present only when ESCAPE was written.
    if (acceptWord("ESCAPE")) e->args.push_back(parseAdditive());
    return finish(std::move(e), begin);
  }
  if (acceptWord("IN")) {
    expectSymbol("(", 906, "missing left parenthesis");
    ExprPtr e;
    // Both forms keep the tested value in args[0]. A list adds its candidates after it, so x IN
    // (1, 2) has the arguments x, 1, 2; a subquery goes into `query` instead.
    if (peek().isWord("SELECT") || peek().isWord("WITH")) {
      e = makeExpr(ExprKind::InQuery);
      e->query = parseQuery();
      e->args.push_back(std::move(left));
    } else {
      e = makeExpr(ExprKind::InList);
      e->args.push_back(std::move(left));
      do e->args.push_back(parseAdditive());
      while (acceptSymbol(","));
    }
    expectSymbol(")", 907, "missing right parenthesis");
    e->negated = negated;
    return finish(std::move(e), begin);
  }
  if (isComparison(t)) {
    QString op = next().text;
    // All spellings of "not equal" become <>, so later passes meet just one. The column heading is
    // not affected, as it is built from the tokens.
    if (op == QLatin1String("!=") || op == QLatin1String("^=") || op == QLatin1String("~="))
      op = QStringLiteral("<>");
    // SQLite has no ANY, SOME or ALL comparison, so these are refused here, before the right side
    // is read as a value.
    if (peek().isWord("ANY") || peek().isWord("SOME") || peek().isWord("ALL"))
      unsupported(QStringLiteral("comparison with %1").arg(peek().text));
    auto e = makeExpr(ExprKind::Binary, op);
    e->args.push_back(std::move(left));
    e->args.push_back(parseAdditive());
    return finish(std::move(e), begin);
  }
  return left;
}

// The three operators share one level, so a || b + c is (a || b) + c. SQLite binds || tighter than
// the arithmetic operators, so the grouping has to be taken from this tree and not from the order
// of the text.
ExprPtr Parser::parseAdditive() {
  const int begin = pos_;
  ExprPtr left = parseMultiplicative();
  while (peek().isSymbol("+") || peek().isSymbol("-") || peek().isSymbol("||")) {
    auto e = makeExpr(ExprKind::Binary, next().text);
    e->args.push_back(std::move(left));
    e->args.push_back(parseMultiplicative());
    left = finish(std::move(e), begin);
  }
  return left;
}

ExprPtr Parser::parseMultiplicative() {
  const int begin = pos_;
  ExprPtr left = parseUnary();
  while (peek().isSymbol("*") || peek().isSymbol("/")) {
    auto e = makeExpr(ExprKind::Binary, next().text);
    e->args.push_back(std::move(left));
    e->args.push_back(parseUnary());
    left = finish(std::move(e), begin);
  }
  return left;
}

// A sign binds tighter than * and /, so -a * b is (-a) * b. Like NOT, the recursion bypasses
// parseExpr and counts its own nesting level.
ExprPtr Parser::parseUnary() {
  const int begin = pos_;
  if (peek().isSymbol("-") || peek().isSymbol("+")) {
    const Nesting level(*this);
    auto e = makeExpr(ExprKind::Unary, next().text);
    e->args.push_back(parseUnary());
    return finish(std::move(e), begin);
  }
  if (peek().isWord("PRIOR")) unsupported(QStringLiteral("PRIOR"));
  return parsePrimary();
}

// Reads one operand. A case that breaks out of the switch, such as a reserved word or an
// unexpected symbol, ends in "missing expression".
ExprPtr Parser::parsePrimary() {
  const int begin = pos_;
  const Token& t = peek();
  switch (t.kind) {
    case K::Number:
      next();
      return finish(makeExpr(ExprKind::Number, t.text), begin);
    case K::String:
      next();
      return finish(makeExpr(ExprKind::String, t.text), begin);
    case K::Param:
      next();
      return finish(param(t), begin);
    case K::QuotedIdent:
      return parseNameOrCall();
    case K::Symbol:
      if (t.isSymbol("(")) return parseParenthesized();
      break;
    case K::Word: {
      const QString& w = t.text;
      if (w == QLatin1String("NULL")) {
        next();
        return finish(makeExpr(ExprKind::Null), begin);
      }
      // Only a string right after the word makes a literal. Otherwise TIMESTAMP is read as an
      // ordinary name, while DATE is reserved and ends in the error. `index` is 1 for TIMESTAMP
      // and 0 for DATE.
      if ((w == QLatin1String("DATE") || w == QLatin1String("TIMESTAMP")) &&
          peek(1).kind == K::String) {
        next();
        auto e = makeExpr(ExprKind::DateLiteral, next().text);
        e->index = w == QLatin1String("TIMESTAMP");
        return finish(std::move(e), begin);
      }
      if (w == QLatin1String("CASE")) return parseCase();
      if (w == QLatin1String("INTERVAL")) unsupported(QStringLiteral("INTERVAL"));
      if (w == QLatin1String("CURSOR")) unsupported(QStringLiteral("CURSOR"));
      // Must stand before the next test, which would accept LEVEL as a pseudo-column.
      if (w == QLatin1String("LEVEL")) unsupported(QStringLiteral("CONNECT BY (LEVEL)"));
      if (!isReserved(w) || isPseudoColumn(w)) return parseNameOrCall();
      break;
    }
    default:
      break;
  }
  fail(936, QStringLiteral("missing expression"));
}

// An opening parenthesis can start a subquery, a list of values or a plain group; the token after
// it, and then a comma after the first expression, decide which.
ExprPtr Parser::parseParenthesized() {
  const int begin = pos_;
  next();  // (
  if (peek().isWord("SELECT") || peek().isWord("WITH")) {
    auto e = makeExpr(ExprKind::Subquery);
    e->query = parseQuery();
    expectSymbol(")", 907, "missing right parenthesis");
    return finish(std::move(e), begin);
  }
  ExprPtr first = parseExpr();
  if (peek().isSymbol(",")) {
    auto row = makeExpr(ExprKind::Row);
    row->args.push_back(std::move(first));
    while (acceptSymbol(",")) row->args.push_back(parseExpr());
    expectSymbol(")", 907, "missing right parenthesis");
    // A list such as (a, b) is accepted only as the left side of IN or NOT IN, so the following
    // tokens are checked while the list is still at hand.
    if (!peek().isWord("IN") && !(peek().isWord("NOT") && peek(1).isWord("IN")))
      unsupported(QStringLiteral("a list of values outside IN"));
    return finish(std::move(row), begin);
  }
  expectSymbol(")", 907, "missing right parenthesis");
  // The parentheses only group: the tree keeps the grouping, the heading keeps the text.
  first->tokBegin = begin;
  first->tokEnd = pos_;
  return first;
}

// With an operand, CASE x WHEN 1 THEN 'a' ELSE 'b' END gives operand x, args 1 and 'a', and
// elseExpr 'b'. Without one, the first of each pair in `args` is a condition. At least one WHEN is
// required, and a missing ELSE leaves elseExpr unset.
ExprPtr Parser::parseCase() {
  const int begin = pos_;
  next();  // CASE
  auto e = makeExpr(ExprKind::Case);
  if (!peek().isWord("WHEN")) e->operand = parseExpr();
  if (!peek().isWord("WHEN")) fail(905, QStringLiteral("missing keyword"));
  while (acceptWord("WHEN")) {
    e->args.push_back(parseExpr());
    expectWord("THEN", 905, "missing keyword");
    e->args.push_back(parseExpr());
  }
  if (acceptWord("ELSE")) e->elseExpr = parseExpr();
  expectWord("END", 905, "missing keyword");
  return finish(std::move(e), begin);
}

// Reads a dotted name first, then decides from the next token whether it is t.*, a call or a plain
// name. The caller has checked the first part; parts after a dot may be reserved words, as in
// t.ROWID.
ExprPtr Parser::parseNameOrCall() {
  const int begin = pos_;
  std::vector<Ident> parts;
  parts.push_back({peek().text, peek().kind == K::QuotedIdent});
  next();
  while (peek().isSymbol(".")) {
    const Token& after = peek(1);
    if (after.isSymbol("*")) {
      next();
      next();
      auto star = makeExpr(ExprKind::Star);
      star->parts = std::move(parts);
      return finish(std::move(star), begin);
    }
    if (after.kind != K::Word && after.kind != K::QuotedIdent)
      fail(904, QStringLiteral("invalid identifier"));
    next();
    parts.push_back({after.text, after.kind == K::QuotedIdent});
    next();
  }
  if (peek().isSymbol("@")) unsupported(QStringLiteral("a database link"));
  if (peek().isSymbol("(")) {
    auto call = makeExpr(ExprKind::Call);
    call->parts = std::move(parts);
    // Read from the call, because `parts` has just been moved into it. A quoted or qualified TRIM
    // is treated as an ordinary call.
    const bool trim = call->parts.size() == 1 && !call->parts[0].quoted &&
                      call->parts[0].text == QLatin1String("TRIM");
    next();  // (
    if (trim)
      parseTrimArguments(*call);
    else
      parseCallArguments(*call);
    // The window comes after the closing parenthesis of the arguments, so it can be read only now.
    if (peek().isWord("OVER")) {
      next();
      call->over = parseOver();
    } else if (peek().isWord("WITHIN") || peek().isWord("KEEP")) {
      unsupported(peek().text + QStringLiteral(" GROUP"));
    }
    return finish(std::move(call), begin);
  }
  auto name = makeExpr(ExprKind::Name);
  name->parts = std::move(parts);
  // The mark is accepted only after a plain name: UPPER(a(+)) is read, but a mark after the call's
  // own parenthesis is left unconsumed.
  if (peek().kind == K::OuterMark) {
    next();
    name->outerMark = true;
  }
  return finish(std::move(name), begin);
}

void Parser::parseCallArguments(Expr& call) {
  // Empty for a dotted name, so a package function that happens to be called CAST or EXTRACT is
  // not refused.
  const QString fn = call.parts.size() == 1 ? call.parts[0].text : QString();
  if (fn == QLatin1String("CAST")) unsupported(QStringLiteral("CAST"));
  if (fn == QLatin1String("EXTRACT")) unsupported(QStringLiteral("EXTRACT"));
  if (acceptSymbol(")")) return;
  if (peek().isSymbol("*")) {
    next();
    call.starArg = true;
    expectSymbol(")", 907, "missing right parenthesis");
    return;
  }
  // ALL is the default, so it is consumed without a trace; only DISTINCT or its synonym UNIQUE
  // sets the flag.
  if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
    call.distinct = true;
  else
    acceptWord("ALL");
  do {
    QString name;
    // The second token tells a named argument from an expression that begins with a name. Once a
    // name has been used, each later argument needs one too: f(1, b => 2) passes, f(b => 2, 1)
    // raises ORA-06550.
    if ((peek().kind == K::Word || peek().kind == K::QuotedIdent) && peek(1).isSymbol("=>")) {
      name = peek().text;
      next();
      next();
    } else if (!call.argNames.empty() && !call.argNames.back().isEmpty()) {
      fail(6550, QStringLiteral("PLS-00312: a positional parameter association may not follow a "
                                "named association"));
    }
    // `args` and `argNames` grow together, with an empty name for a positional argument, so the
    // same index fits both.
    call.args.push_back(parseExpr());
    call.argNames.push_back(name);
  } while (acceptSymbol(","));
  expectSymbol(")", 907, "missing right parenthesis");
}

// TRIM([LEADING|TRAILING|BOTH] [set FROM] text): args become {text, set} and `text` of the
// call says which end.
void Parser::parseTrimArguments(Expr& call) {
  QString side = QStringLiteral("BOTH");
  if (peek().isWord("LEADING") || peek().isWord("TRAILING") || peek().isWord("BOTH"))
    side = next().text;
  ExprPtr first;
  // FROM directly after the side means no set was given, as in TRIM(LEADING FROM x).
  if (!peek().isWord("FROM")) first = parseExpr();
  // Only FROM shows that the first expression was the set and not the text. The text is put first,
  // so TRIM(LEADING '0' FROM x) gives the arguments x and '0', the same order as in LTRIM(x, '0').
  if (acceptWord("FROM")) {
    ExprPtr text = parseExpr();
    call.args.push_back(std::move(text));
    if (first) call.args.push_back(std::move(first));
  } else {
    if (!first) fail(936, QStringLiteral("missing expression"));
    call.args.push_back(std::move(first));
  }
  // Keeps the names as long as the arguments, as parseCallArguments does.
  call.argNames.assign(call.args.size(), QString());
  call.text = side;
  expectSymbol(")", 907, "missing right parenthesis");
}

// Called with OVER already consumed. Both clauses are optional, so OVER () gives an empty window.
std::unique_ptr<Window> Parser::parseOver() {
  expectSymbol("(", 906, "missing left parenthesis");
  auto w = std::make_unique<Window>();
  if (acceptWord("PARTITION")) {
    expectWord("BY", 924, "missing BY keyword");
    do w->partitionBy.push_back(parseExpr());
    while (acceptSymbol(","));
  }
  if (acceptWord("ORDER")) {
    expectWord("BY", 924, "missing BY keyword");
    w->orderBy = parseOrderBy();
  }
  if (peek().isWord("ROWS") || peek().isWord("RANGE"))
    unsupported(QStringLiteral("a window frame (%1)").arg(peek().text));
  expectSymbol(")", 907, "missing right parenthesis");
  return w;
}

// The caller has consumed ORDER BY. Without a NULLS clause `nulls` keeps its initial value, so an
// unstated placement can be told from a written one; ASC is the default and is not recorded.
std::vector<OrderItem> Parser::parseOrderBy() {
  std::vector<OrderItem> items;
  do {
    OrderItem item;
    item.expr = parseExpr();
    if (acceptWord("DESC"))
      item.desc = true;
    else
      acceptWord("ASC");
    if (acceptWord("NULLS")) {
      if (acceptWord("FIRST"))
        item.nulls = OrderItem::Nulls::First;
      else if (acceptWord("LAST"))
        item.nulls = OrderItem::Nulls::Last;
      else
        fail(905, QStringLiteral("missing keyword"));
    }
    items.push_back(std::move(item));
  } while (acceptSymbol(","));
  return items;
}

}  // namespace db::sqlite::translator

// Queries, DML, anonymous blocks and the other statements the screens send.
#include "Parser.h"

#include "Errors.h"

namespace db::sqlite::translator {

namespace {

using K = Token::Kind;

// Reads SELECT queries, DML, role changes, COMMIT, ROLLBACK, CALL and BEGIN ... END blocks from
// the token list and builds the statement tree. parseStatement picks a branch by the first word;
// queries then run through parseQuery, parseQueryTerm and parseSelect, which come back to
// parseQuery for subqueries and to parseExpr for conditions and values. The methods share one
// token position, so each must leave it just behind what it has read. Known Oracle syntax outside
// the supported subset goes to unsupported, wrong syntax to fail with an Oracle error number; the
// code relies on neither returning.
bool startsJoin(const Token& t) {
  for (const char* w : {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL"})
    if (t.isWord(w)) return true;
  return false;
}

}  // namespace

// The token range stays unset; a caller that builds a node outside parseExpr fills in tokBegin and
// tokEnd, as parseSelectItem does for a bare *.
ExprPtr makeExpr(ExprKind kind, const QString& text) {
  auto e = std::make_unique<Expr>();
  e->kind = kind;
  e->text = text;
  return e;
}

// Goes down one level; a visitor that wants the whole tree calls this again on each child. It
// receives the owning pointer by reference, so it may put a new node in the slot, but it must not
// add or remove entries of the list being walked. A nested query in e.query is not visited.
void forEachChild(Expr& e, const std::function<void(ExprPtr&)>& visit) {
  if (e.operand) visit(e.operand);
  for (ExprPtr& a : e.args)
    if (a) visit(a);
  if (e.elseExpr) visit(e.elseExpr);
  if (e.over) {
    for (ExprPtr& p : e.over->partitionBy) visit(p);
    for (OrderItem& o : e.over->orderBy) visit(o.expr);
  }
}

// Set operators have equal rank and group to the left: A UNION B MINUS C becomes a node EXCEPT
// whose left side is the node UNION of A and B. A trailing ORDER BY is stored on the outermost
// node and so sorts the combined rows, not those of the last SELECT.
QueryPtr Parser::parseQuery() {
  // Subqueries and parentheses come back here, so each takes one level; the destructor gives it
  // back on errors too.
  const Nesting level(*this);
  if (peek().isWord("WITH")) unsupported(QStringLiteral("WITH"));
  QueryPtr left = parseQueryTerm();
  for (;;) {
    QString op;
    if (acceptWord("UNION"))
      op = acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
    else if (acceptWord("INTERSECT"))
      op = QStringLiteral("INTERSECT");
    else if (acceptWord("MINUS"))
      op = QStringLiteral("EXCEPT");
    else
      break;
    auto q = std::make_unique<Query>();
    q->setOp = op;
    // The tree built so far becomes the left side of the new node, which gives the grouping to the
    // left.
    q->left = std::move(left);
    q->right = parseQueryTerm();
    left = std::move(q);
  }
  if (peek().isWord("ORDER")) {
    next();
    if (acceptWord("SIBLINGS")) unsupported(QStringLiteral("ORDER SIBLINGS BY"));
    expectWord("BY", 924, "missing BY keyword");
    // A parenthesized query comes back as the same node, with its own ordering. For (SELECT ...
    // ORDER BY A) ORDER BY B the second list would overwrite the first, so it is refused.
    if (!left->orderBy.empty()) fail(933, QStringLiteral("SQL command not properly ended"));
    left->orderBy = parseOrderBy();
  }
  if (peek().isWord("FOR") && peek(1).isWord("UPDATE")) unsupported(QStringLiteral("FOR UPDATE"));
  if (peek().isWord("OFFSET") || peek().isWord("FETCH"))
    unsupported(QStringLiteral("%1 (row limiting clause)").arg(peek().text));
  return left;
}

// Parentheses leave no node of their own: the inner query is returned as it is, and its place in
// the tree keeps the grouping. A MINUS (B UNION C) has the UNION node on the right side, and the
// printer restores the grouping from that.
QueryPtr Parser::parseQueryTerm() {
  if (acceptSymbol("(")) {
    QueryPtr inner = parseQuery();
    expectSymbol(")", 907, "missing right parenthesis");
    return inner;
  }
  if (!peek().isWord("SELECT")) fail(928, QStringLiteral("missing SELECT keyword"));
  auto q = std::make_unique<Query>();
  q->select = parseSelect();
  return q;
}

// The caller has already checked that the current token is SELECT. ORDER BY is left for
// parseQuery, because it may belong to a whole set operation.
std::unique_ptr<Select> Parser::parseSelect() {
  next();  // SELECT
  auto s = std::make_unique<Select>();
  if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
    s->distinct = true;
  else
    acceptWord("ALL");
  do parseSelectItem(*s);
  while (acceptSymbol(","));
  if (peek().isWord("INTO")) unsupported(QStringLiteral("SELECT INTO"));
  if (peek().isWord("BULK")) unsupported(QStringLiteral("BULK COLLECT"));
  expectWord("FROM", 923, "FROM keyword not found where expected");
  parseFrom(*s);
  if (acceptWord("WHERE")) s->where = parseExpr();
  // GROUP BY and HAVING may come in either order, but once each; a second one ends in error 933. A
  // GROUP without BY is not consumed and stays for the caller.
  for (;;) {
    if (peek().isWord("CONNECT") || peek().isWord("START"))
      unsupported(QStringLiteral("CONNECT BY"));
    if (peek().isWord("GROUP") && peek(1).isWord("BY")) {
      if (!s->groupBy.empty()) fail(933, QStringLiteral("SQL command not properly ended"));
      next();
      next();
      if (peek().isWord("ROLLUP") || peek().isWord("CUBE") || peek().isWord("GROUPING"))
        unsupported(QStringLiteral("GROUP BY %1").arg(peek().text));
      do s->groupBy.push_back(parseExpr());
      while (acceptSymbol(","));
      continue;
    }
    if (peek().isWord("HAVING")) {
      if (s->having) fail(933, QStringLiteral("SQL command not properly ended"));
      next();
      s->having = parseExpr();
      continue;
    }
    break;
  }
  if (peek().isWord("MODEL")) unsupported(QStringLiteral("MODEL"));
  return s;
}

void Parser::parseSelectItem(Select& s) {
  SelectItem item;
  // Start of the item's tokens. The heading is cut from here to the end of the expression, so it
  // has to be taken before parseAlias moves on: for a + b total it is A+B, without the alias.
  const int begin = position();
  if (peek().isSymbol("*")) {
    next();
    item.expr = makeExpr(ExprKind::Star);
    item.expr->tokBegin = begin;
    item.expr->tokEnd = position();
    s.items.push_back(std::move(item));
    return;
  }
  item.expr = parseExpr();
  item.heading = headingOf(tokens(), begin, position());
  // A qualified star such as T.* arrives from parseExpr as a Star node and takes no alias; a word
  // behind it is left for the caller.
  if (item.expr->kind != ExprKind::Star) item.hasAlias = parseAlias(item.alias, false);
  s.items.push_back(std::move(item));
}

// [AS] alias. Reserved words never start an alias; in FROM, join keywords do not either.
bool Parser::parseAlias(Ident& alias, bool table) {
  // AS is consumed in the select list alone. Once it has been read an alias must follow, which is
  // why its absence is an error below and not merely "no alias".
  const bool as = !table && acceptWord("AS");
  const Token& t = peek();
  // A quoted name counts as an alias whatever it spells. The join words are excluded because in
  // FROM a LEFT JOIN b the word LEFT would otherwise become the alias of a, and the remaining JOIN
  // would be read as an inner join.
  if (t.kind == K::QuotedIdent ||
      (t.kind == K::Word && !isReserved(t.text) &&
       !(table && (startsJoin(t) || t.isWord("PARTITION") || t.isWord("SAMPLE"))))) {
    alias = {t.text, t.kind == K::QuotedIdent};
    next();
    return true;
  }
  if (as) fail(923, QStringLiteral("FROM keyword not found where expected"));
  return false;
}

// Builds one flat list: each joined table is appended with its join type and condition, which
// refer to what stands before it. FROM a, b LEFT JOIN c ON ... gives the three items a, b and c,
// with the condition on c. An item after a comma keeps the default join type of FromItem.
void Parser::parseFrom(Select& s) {
  do {
    s.from.push_back(parseTableRef());
    while (startsJoin(peek())) {
      const bool natural = acceptWord("NATURAL");
      JoinType type = JoinType::Inner;
      if (acceptWord("INNER"))
        type = JoinType::Inner;
      else if (acceptWord("LEFT"))
        type = JoinType::Left;
      else if (acceptWord("RIGHT"))
        type = JoinType::Right;
      else if (acceptWord("FULL"))
        type = JoinType::Full;
      else if (acceptWord("CROSS"))
        type = JoinType::Cross;
      if (type == JoinType::Left || type == JoinType::Right || type == JoinType::Full)
        acceptWord("OUTER");
      expectWord("JOIN", 905, "missing keyword");
      FromItem item = parseTableRef();
      item.join = type;
      item.natural = natural;
      // CROSS and NATURAL joins carry no condition, so an ON behind them is not read here; the
      // other joins must have ON or USING.
      if (type != JoinType::Cross && !natural) {
        if (acceptWord("ON")) {
          item.on = parseExpr();
        } else if (acceptWord("USING")) {
          expectSymbol("(", 906, "missing left parenthesis");
          do item.usingColumns.push_back(parseIdent("column"));
          while (acceptSymbol(","));
          expectSymbol(")", 907, "missing right parenthesis");
        } else {
          fail(905, QStringLiteral("missing keyword"));
        }
      }
      s.from.push_back(std::move(item));
    }
  } while (acceptSymbol(","));
}

FromItem Parser::parseTableRef() {
  FromItem item;
  if (acceptSymbol("(")) {
    // WITH is let through so that parseQuery refuses it by its own name. A further parenthesis may
    // open a nested query, as in ((SELECT ...)).
    if (!peek().isWord("SELECT") && !peek().isWord("WITH") && !peek().isSymbol("("))
      unsupported(QStringLiteral("a parenthesized join"));
    item.subquery = parseQuery();
    expectSymbol(")", 907, "missing right parenthesis");
  } else {
    if (peek().isWord("TABLE") || peek().isWord("LATERAL") || peek().isWord("ONLY"))
      unsupported(peek().text + QStringLiteral(" in FROM"));
    if (peek().kind != K::Word && peek().kind != K::QuotedIdent)
      fail(903, QStringLiteral("invalid table name"));
    item.table = parseDottedName();
    if (peek().isSymbol("@")) unsupported(QStringLiteral("a database link"));
    // Must come before parseAlias, so that these words are reported as unsupported syntax and not
    // left over to cause a less exact error.
    if (peek().isWord("PARTITION") || peek().isWord("SAMPLE") || peek().isWord("AS"))
      unsupported(peek().text + QStringLiteral(" in FROM"));
  }
  item.hasAlias = parseAlias(item.alias, true);
  return item;
}

Statement Parser::parseStatement() {
  const Token& t = peek();
  // An empty text and a lone semicolon are both refused here, before any branch looks at the first
  // word.
  if (t.kind == K::End || (t.isSymbol(";") && peek(1).kind == K::End))
    fail(900, QStringLiteral("invalid SQL statement"));
  if (t.isWord("SELECT") || t.isWord("WITH") || t.isSymbol("(")) {
    Statement s;
    s.kind = Statement::Kind::Query;
    s.query = parseQuery();
    expectEnd();
    return s;
  }
  // parseDml stops before the terminator, since a block needs a semicolon there while a single
  // statement may simply end.
  if (t.isWord("INSERT") || t.isWord("UPDATE") || t.isWord("DELETE")) {
    Statement s = parseDml();
    expectEnd();
    return s;
  }
  if (t.isWord("BEGIN")) return parseBlock();
  if (t.isWord("DECLARE")) unsupported(QStringLiteral("DECLARE (PL/SQL beyond BEGIN ... END)"));
  if (t.isWord("CALL")) {
    next();
    return parseCall(true);
  }
  if (t.isWord("COMMIT") || t.isWord("ROLLBACK")) {
    Statement s;
    // t refers to an element of the token list, not to the current position, so it still means the
    // first word after next().
    s.kind = t.isWord("COMMIT") ? Statement::Kind::Commit : Statement::Kind::Rollback;
    next();
    acceptWord("WORK");
    if (peek().isWord("TO")) unsupported(QStringLiteral("ROLLBACK TO SAVEPOINT"));
    expectEnd();
    return s;
  }
  if (t.isWord("SET")) return parseSetRole();
  // An unknown leading word is named in the message as unsupported; a leading symbol or number is
  // plain invalid SQL.
  if (t.kind == K::Word) unsupported(t.text);
  fail(900, QStringLiteral("invalid SQL statement"));
}

Statement Parser::parseSetRole() {
  next();  // SET
  if (!acceptWord("ROLE")) unsupported(QStringLiteral("SET %1").arg(peek().text));
  if (peek().isWord("NONE") || peek().isWord("ALL"))
    unsupported(QStringLiteral("SET ROLE %1").arg(peek().text));
  Statement s;
  s.kind = Statement::Kind::SetRole;
  s.roleName = parseIdent("role").text;
  expectWord("IDENTIFIED", 905, "missing keyword");
  expectWord("BY", 924, "missing BY keyword");
  // The password is kept as written; it never appears in an error message. A bind variable
  // keeps it out of the statement text altogether.
  const Token& pw = peek();
  if (pw.kind == K::Param)
    s.rolePasswordParam = param(pw)->index;
  else if (pw.kind != K::Word && pw.kind != K::QuotedIdent && pw.kind != K::Number)
    fail(988, QStringLiteral("missing or invalid password(s)"));
  else
    s.rolePassword = pw.kind == K::Word ? sql_.mid(pw.offset, pw.length) : pw.text;
  next();
  if (peek().isSymbol(",")) unsupported(QStringLiteral("SET ROLE with several roles"));
  expectEnd();
  return s;
}

// Handles all three verbs for single statements and for blocks, and leaves the terminator to the
// caller.
Statement Parser::parseDml() {
  Statement s;
  s.kind = Statement::Kind::Dml;
  auto dml = std::make_unique<Dml>();
  const QString verb = next().text;
  auto parseTarget = [&] {
    if (peek().isSymbol("(")) unsupported(QStringLiteral("%1 into a subquery").arg(verb));
    if (peek().kind != K::Word && peek().kind != K::QuotedIdent)
      fail(903, QStringLiteral("invalid table name"));
    dml->target.table = parseDottedName();
    if (peek().isSymbol("@")) unsupported(QStringLiteral("a database link"));
    // An unreserved word after the table is taken as its alias. VALUES, SET and WHERE therefore
    // have to count as reserved in isReserved, or they would be swallowed here.
    dml->target.hasAlias = parseAlias(dml->target.alias, true);
  };
  if (verb == QLatin1String("INSERT")) {
    dml->kind = Dml::Kind::Insert;
    if (peek().isWord("ALL") || peek().isWord("FIRST")) unsupported(QStringLiteral("INSERT ALL"));
    expectWord("INTO", 925, "missing INTO keyword");
    parseTarget();
    // Looks one token ahead, because a parenthesis after the table opens either a column list or a
    // query, as in INSERT INTO t (SELECT ...).
    if (peek().isSymbol("(") && !peek(1).isWord("SELECT")) {
      next();
      do {
        std::vector<Ident> name = parseDottedName();
        // A qualifier is dropped: t.a in the column list is stored as a. The SET columns of an
        // UPDATE are treated the same way.
        dml->columns.push_back(name.back());
      } while (acceptSymbol(","));
      expectSymbol(")", 907, "missing right parenthesis");
    }
    if (acceptWord("VALUES")) {
      expectSymbol("(", 906, "missing left parenthesis");
      do dml->values.push_back(parseExpr());
      while (acceptSymbol(","));
      expectSymbol(")", 907, "missing right parenthesis");
    } else if (peek().isWord("SELECT") || peek().isWord("WITH") || peek().isSymbol("(")) {
      dml->query = parseQuery();
    } else {
      fail(926, QStringLiteral("missing VALUES keyword"));
    }
  } else if (verb == QLatin1String("UPDATE")) {
    dml->kind = Dml::Kind::Update;
    parseTarget();
    expectWord("SET", 971, "missing SET keyword");
    do {
      Assignment a;
      if (acceptSymbol("(")) {
        do a.columns.push_back(parseDottedName().back());
        while (acceptSymbol(","));
        expectSymbol(")", 907, "missing right parenthesis");
        expectSymbol("=", 927, "missing equal sign");
        // A parenthesized column list takes its values from one subquery: (a, b) = (SELECT x, y
        // ...) becomes a single assignment with two columns and one value.
        if (!peek().isSymbol("(") || !peek(1).isWord("SELECT"))
          fail(907, QStringLiteral("missing right parenthesis"));
        a.value = parseExpr();
      } else {
        a.columns.push_back(parseDottedName().back());
        expectSymbol("=", 927, "missing equal sign");
        a.value = parseExpr();
      }
      dml->sets.push_back(std::move(a));
    } while (acceptSymbol(","));
    if (acceptWord("WHERE")) dml->where = parseExpr();
  } else {
    dml->kind = Dml::Kind::Delete;
    // FROM is optional, so DELETE t and DELETE FROM t give the same tree.
    acceptWord("FROM");
    parseTarget();
    if (acceptWord("WHERE")) dml->where = parseExpr();
  }
  if (peek().isWord("RETURNING") || peek().isWord("RETURN"))
    unsupported(QStringLiteral("RETURNING"));
  if (peek().isWord("LOG")) unsupported(QStringLiteral("LOG ERRORS"));
  s.dml = std::move(dml);
  return s;
}

Statement Parser::parseBlock() {
  next();  // BEGIN
  Statement s;
  s.kind = Statement::Kind::Block;
  while (!peek().isWord("END")) {
    // next() does not move past the end token, so a missing END has to be caught explicitly.
    if (atEnd()) fail(6550, QStringLiteral("PLS-00103: Encountered the symbol \"end-of-file\""));
    if (peek().isWord("EXCEPTION")) unsupported(QStringLiteral("EXCEPTION handlers"));
    s.block.push_back(parseBlockStatement());
  }
  // A block needs at least one statement; BEGIN NULL; END; is the smallest.
  if (s.block.empty()) fail(6550, QStringLiteral("PLS-00103: Encountered the symbol \"END\""));
  next();  // END
  // END, END; and END; / are accepted. The slash counts only behind a semicolon.
  if (!atEnd() && !peek().isSymbol(";"))
    fail(6550, QStringLiteral("PLS-00103: Encountered the symbol after END"));
  acceptSymbol(";");
  acceptSymbol("/");
  if (!atEnd()) fail(6550, QStringLiteral("PLS-00103: Encountered the symbol after END"));
  return s;
}

// Reads one statement of a block together with its semicolon. The branches for supported words
// come before the test for reserved words, which refuses whatever is left of them.
Statement Parser::parseBlockStatement() {
  const Token& t = peek();
  Statement s;
  if (t.isWord("INSERT") || t.isWord("UPDATE") || t.isWord("DELETE")) {
    s = parseDml();
  } else if (t.isWord("COMMIT") || t.isWord("ROLLBACK")) {
    s.kind = t.isWord("COMMIT") ? Statement::Kind::Commit : Statement::Kind::Rollback;
    next();
    acceptWord("WORK");
    if (peek().isWord("TO")) unsupported(QStringLiteral("ROLLBACK TO SAVEPOINT"));
  } else if (t.isWord("NULL")) {
    next();
    s.kind = Statement::Kind::Null;
  } else if (t.isWord("SELECT")) {
    unsupported(QStringLiteral("SELECT INTO in a block"));
  } else if (t.isWord("BEGIN") || t.isWord("DECLARE")) {
    unsupported(QStringLiteral("a nested block"));
  } else if (t.kind == K::Word && Parser::isReserved(t.text)) {
    unsupported(QStringLiteral("PL/SQL %1").arg(t.text));
  } else if (t.kind == K::Word || t.kind == K::QuotedIdent) {
    // These words could pass as procedure names: without the check EXIT; would become a call of a
    // procedure EXIT.
    for (const char* w : {"IF", "LOOP", "WHILE", "FOR", "RAISE", "RETURN", "EXECUTE", "OPEN",
                          "FETCH", "CLOSE", "EXIT", "GOTO", "CASE", "SAVEPOINT", "PIPE", "FORALL"})
      if (t.isWord(w)) unsupported(QStringLiteral("PL/SQL %1").arg(t.text));
    // Returns at once because parseCall(false) has consumed the semicolon; going on to the check
    // below would demand a second one.
    return parseCall(false);
  } else if (t.kind == K::Param) {
    unsupported(QStringLiteral("PL/SQL assignment"));
  } else {
    fail(6550, QStringLiteral("PLS-00103: Encountered an unexpected symbol"));
  }
  expectSymbol(";", 6550, "PLS-00103: Encountered the symbol END when expecting ;");
  return s;
}

// name [(args)] ; as a procedure call: in a block, or after CALL.
Statement Parser::parseCall(bool topLevel) {
  Statement s;
  s.kind = Statement::Kind::Call;
  auto call = std::make_unique<ProcedureCall>();
  // The call is read as an ordinary expression and then taken apart, so arguments follow the same
  // rules as in a query. A bare name is a call without arguments; p(1, 2) hands its parts,
  // arguments and argument names over to the ProcedureCall.
  ExprPtr e = parseExpr();
  // In x := 1 the expression ends after x, so an assignment shows up only here.
  if (peek().isSymbol(":=")) unsupported(QStringLiteral("PL/SQL assignment"));
  if (e->kind == ExprKind::Name && !e->outerMark) {
    call->name = std::move(e->parts);
  } else if (e->kind == ExprKind::Call && !e->over && !e->starArg && !e->distinct) {
    call->name = std::move(e->parts);
    call->args = std::move(e->args);
    call->argNames = std::move(e->argNames);
  } else {
    unsupported(QStringLiteral("an expression as a statement"));
  }
  s.call = std::move(call);
  if (topLevel)
    expectEnd();
  else
    expectSymbol(";", 6550, "PLS-00103: Encountered the symbol END when expecting ;");
  return s;
}

}  // namespace db::sqlite::translator

// translate(): the pipeline. Tokenize, parse, resolve names, then the rewrite passes in their
// documented order (Passes.h), then print one SQLite statement per step.
#include "Ddl.h"
#include "Errors.h"
#include "Passes.h"
#include "Printer.h"
#include "Resolve.h"
#include "Translator.h"

namespace db::sqlite {

using namespace translator;

namespace {

// Each pass changes the tree in place and the next one works on what it left, so the calls must
// stay in this order: names are resolved before the rewrites, and printing comes last. sqlOfDml
// keeps the same order.
QString sqlOfQuery(ResolveContext& ctx, Query& q) {
  resolveQuery(ctx, q);
  eliminateOuterJoins(q);
  applyRownum(q);
  rewriteDialect(q);
  return printQuery(q);
}

QString sqlOfDml(ResolveContext& ctx, Dml& d) {
  resolveDml(ctx, d);
  eliminateOuterJoins(d);
  applyRownum(d);
  rewriteDialect(d);
  return printDml(d);
}

// A procedure call of a block becomes SELECT proc(args) on the routine's SQLite function.
QString sqlOfCall(ResolveContext& ctx, ProcedureCall& call) {
  const QString name = joinName(call.name);
  const RoutineInfo* r = ctx.catalog.routine(name.toUpper());
  if (!r) fail(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
  if (!r->procedure)
    fail(6550, QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(name));
  // Has to run before the loop, which passes call.args on by position and no longer looks at
  // argNames.
  bindRoutineArguments(*r, call.args, call.argNames);
  auto e = makeExpr(ExprKind::Call);
  e->func = r->sqliteName;
  for (ExprPtr& a : call.args) {
    resolveStandalone(ctx, a);
    rewriteDialect(a);
    // Moves the argument out of the call, so call.args holds only null pointers once the loop is
    // done.
    e->args.push_back(std::move(a));
  }
  return QStringLiteral("SELECT ") + printExpr(*e);
}

// Marks every step it makes as writing, COMMIT and ROLLBACK included, although those two carry no
// SQL text. A kind without its own case, such as a query inside a block, ends in error 900.
Step stepOf(ResolveContext& ctx, Statement& s) {
  switch (s.kind) {
    case Statement::Kind::Dml:
      return {Step::Kind::Sql, sqlOfDml(ctx, *s.dml), true};
    case Statement::Kind::Call:
      return {Step::Kind::Sql, sqlOfCall(ctx, *s.call), true};
    case Statement::Kind::Commit:
      return {Step::Kind::Commit, QString(), true};
    case Statement::Kind::Rollback:
      return {Step::Kind::Rollback, QString(), true};
    default:
      break;
  }
  fail(900, QStringLiteral("invalid SQL statement"));
}

// Doubles each single quote so the text cannot end the literal early: O'Neil becomes 'O''Neil'.
// The copy is needed because replace() changes the string it is called on.
QString textLiteral(const QString& s) {
  return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QLatin1String("''")) +
         QLatin1Char('\'');
}

}  // namespace

Translation translate(const QString& oracleSql, const Catalog& catalog) {
  const QVector<Token> tokens = tokenize(oracleSql);
  Parser parser(tokens, oracleSql);
  ResolveContext ctx(catalog);
  Translation t;
  // DDL is told apart by peeking at the first token, before parseStatement consumes anything, and
  // its result skips the parameter list filled in at the end.
  if (startsDdl(parser.peek())) return translateDdl(parser, ctx);

  Statement s = parser.parseStatement();
  switch (s.kind) {
    case Statement::Kind::Query: {
      // Must come before the step is built, because the step's writes flag reads
      // ctx.nextvalSequences, which is filled while the query is processed.
      const QString sql = sqlOfQuery(ctx, *s.query);
      t.kind = Translation::Kind::Query;
      // NEXTVAL writes the sequence table.
      t.steps.append({Step::Kind::Sql, sql, !ctx.nextvalSequences.isEmpty()});
      if (s.query->columnsKnown) t.columns = s.query->columns;
      break;
    }
    case Statement::Kind::Dml:
      t.kind = Translation::Kind::Dml;
      t.steps.append(stepOf(ctx, s));
      break;
    case Statement::Kind::Call:
      t.kind = Translation::Kind::Block;
      t.steps.append(stepOf(ctx, s));
      break;
    case Statement::Kind::Commit:
    case Statement::Kind::Rollback:
      t.kind = Translation::Kind::Other;
      t.steps.append(stepOf(ctx, s));
      break;
    case Statement::Kind::SetRole:
      t.kind = Translation::Kind::Other;
      // 0 means the password stands in the statement text; any other value is the number of its
      // bind, so 2 prints as ?2.
      t.holdsSecret = s.rolePasswordParam == 0;
      t.steps.append({Step::Kind::Sql,
                      QStringLiteral("SELECT ora_set_role(%1, %2)")
                          .arg(textLiteral(s.roleName),
                               t.holdsSecret ? textLiteral(s.rolePassword)
                                             : QStringLiteral("?%1").arg(s.rolePasswordParam)),
                      true});
      break;
    case Statement::Kind::Block:
      t.kind = Translation::Kind::Block;
      for (Statement& inner : s.block) {
        // A NULL statement gives no step, so a block holding nothing else translates to an empty
        // step list.
        if (inner.kind == Statement::Kind::Null) continue;
        // NEXTVAL twice in one block is fine: each statement takes its own value.
        ctx.nextvalSequences.clear();
        t.steps.append(stepOf(ctx, inner));
      }
      break;
    case Statement::Kind::Null:
    case Statement::Kind::Ddl:
      fail(900, QStringLiteral("invalid SQL statement"));
  }
  t.parameters = parser.parameters();
  return t;
}

}  // namespace db::sqlite

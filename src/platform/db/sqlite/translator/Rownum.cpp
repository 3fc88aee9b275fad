// Pass 2: ROWNUM. Oracle numbers the rows as WHERE lets them through, before grouping,
// DISTINCT and ORDER BY. A block whose WHERE has one top-level term ROWNUM <= n, ROWNUM < n
// or ROWNUM = 1 (either side) and that neither groups, aggregates, removes duplicates, orders
// nor takes part in a set operation means exactly SQLite's LIMIT. Every other use is refused.
#include "Passes.h"

#include "Dialect.h"
#include "Errors.h"

#include <cmath>

namespace db::sqlite::translator {

namespace {

bool isRownum(const Expr& e) {
  return e.kind == ExprKind::Column && e.text == QLatin1String("ROWNUM");
}

bool mentionsRownum(Expr& e) {
  if (isRownum(e)) return true;
  bool found = false;
  forEachChild(e, [&](ExprPtr& c) { found = found || mentionsRownum(*c); });
  return found;
}

bool hasAggregate(Expr& e) {
  if (e.kind == ExprKind::Call && e.builtin && e.builtin->aggregate && !e.over) return true;
  bool found = false;
  forEachChild(e, [&](ExprPtr& c) { found = found || hasAggregate(*c); });
  return found;
}

[[noreturn]] void refuse() {
  unsupported(QStringLiteral("ROWNUM other than a row limit in WHERE"));
}

// The LIMIT a term gives, or null when the term is not a row limit.
ExprPtr limitOf(Expr& term) {
  if (term.kind != ExprKind::Binary || term.args.size() != 2) return nullptr;
  QString op = term.text;
  Expr* value = nullptr;
  if (isRownum(*term.args[0])) {
    value = term.args[1].get();
  } else if (isRownum(*term.args[1])) {
    value = term.args[0].get();
    if (op == QLatin1String(">="))
      op = QStringLiteral("<=");
    else if (op == QLatin1String(">"))
      op = QStringLiteral("<");
    else if (op != QLatin1String("="))
      return nullptr;
  } else {
    return nullptr;
  }
  const bool strict = op == QLatin1String("<");
  if (op == QLatin1String("=")) {
    if (value->kind != ExprKind::Number || value->text.toDouble() != 1.0) return nullptr;
    return makeExpr(ExprKind::Number, QStringLiteral("1"));
  }
  if (op != QLatin1String("<=") && !strict) return nullptr;
  if (value->kind == ExprKind::Number) {
    const double v = value->text.toDouble();
    const double rows = strict ? std::ceil(v) - 1 : std::floor(v);
    return makeExpr(ExprKind::Number, QString::number(qint64(std::max(0.0, rows))));
  }
  if (value->kind == ExprKind::Param) {
    auto call = makeExpr(ExprKind::Call);
    call->func = QStringLiteral("ora_rownum_limit");
    auto p = makeExpr(ExprKind::Param, value->text);
    p->index = value->index;
    call->args.push_back(std::move(p));
    call->args.push_back(
        makeExpr(ExprKind::Number, strict ? QStringLiteral("1") : QStringLiteral("0")));
    return call;
  }
  return nullptr;
}

void block(Query& q, bool member) {
  Select& s = *q.select;
  forEachSubquery(s, [](Query& sub) { applyRownum(sub); });
  for (SelectItem& item : s.items)
    if (mentionsRownum(*item.expr)) refuse();
  for (FromItem& f : s.from)
    if (f.on && mentionsRownum(*f.on)) refuse();
  for (ExprPtr& g : s.groupBy)
    if (mentionsRownum(*g)) refuse();
  if (s.having && mentionsRownum(*s.having)) refuse();
  for (OrderItem& o : q.orderBy)
    if (mentionsRownum(*o.expr)) refuse();
  if (!s.where || !mentionsRownum(*s.where)) return;

  // Split the top-level AND terms without rebuilding the tree when nothing changes.
  std::vector<ExprPtr*> terms;
  std::function<void(ExprPtr&)> split = [&](ExprPtr& e) {
    if (e->kind == ExprKind::Binary && e->text == QLatin1String("AND")) {
      split(e->args[0]);
      split(e->args[1]);
    } else {
      terms.push_back(&e);
    }
  };
  split(s.where);
  ExprPtr* limitTerm = nullptr;
  for (ExprPtr* t : terms) {
    if (!mentionsRownum(**t)) continue;
    ExprPtr limit = limitOf(**t);
    if (!limit || limitTerm) refuse();
    limitTerm = t;
    s.limit = std::move(limit);
  }
  bool aggregate = !s.groupBy.empty() || s.having;
  for (SelectItem& item : s.items) aggregate = aggregate || hasAggregate(*item.expr);
  if (member || s.distinct || aggregate || !q.orderBy.empty())
    unsupported(QStringLiteral(
        "ROWNUM with ORDER BY, GROUP BY, DISTINCT or a set operation in the same query block"));
  // The term becomes TRUE: replace it by 1 = 1 so the AND tree keeps its shape.
  auto one = makeExpr(ExprKind::Binary, QStringLiteral("="));
  one->args.push_back(makeExpr(ExprKind::Number, QStringLiteral("1")));
  one->args.push_back(makeExpr(ExprKind::Number, QStringLiteral("1")));
  *limitTerm = std::move(one);
}

void walk(Query& q, bool member) {
  if (q.select) {
    block(q, member);
  } else {
    walk(*q.left, true);
    walk(*q.right, true);
  }
  for (OrderItem& o : q.orderBy) forEachSubquery(*o.expr, [](Query& sub) { applyRownum(sub); });
}

}  // namespace

void applyRownum(Query& q) {
  walk(q, false);
}

void applyRownum(Dml& d) {
  auto visit = [](ExprPtr& e) {
    if (e) forEachSubquery(*e, [](Query& sub) { applyRownum(sub); });
  };
  for (ExprPtr& v : d.values) visit(v);
  for (Assignment& a : d.sets) visit(a.value);
  visit(d.where);
  if (d.query) applyRownum(*d.query);
}

}  // namespace db::sqlite::translator

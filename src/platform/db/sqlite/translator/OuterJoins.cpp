// Pass 1: Oracle's (+) outer-join marks become LEFT JOINs, one query block at a time.
//
// The WHERE of a block is split into its AND terms. A term with marks must mark columns of
// exactly one table T of the block; such terms are grouped by T and moved into T's
// LEFT JOIN ... ON. Terms without marks stay in WHERE, so a plain condition on T still filters
// after the join (in effect an inner join, as on Oracle). When T's terms name no other table of
// the block (only constants or columns of outer queries) the mark changes nothing and the
// terms stay in WHERE. Joins are ordered so that every ON names only tables to its left.
// Whatever cannot be translated this way is refused: a surviving mark is never dropped.
#include "Passes.h"

#include "Errors.h"

#include <QSet>
#include <map>

namespace db::sqlite::translator {

namespace {

void splitAnd(ExprPtr e, std::vector<ExprPtr>& out) {
  if (e->kind == ExprKind::Binary && e->text == QLatin1String("AND")) {
    splitAnd(std::move(e->args[0]), out);
    splitAnd(std::move(e->args[1]), out);
  } else {
    out.push_back(std::move(e));
  }
}

ExprPtr joinAnd(std::vector<ExprPtr>& terms) {
  ExprPtr out;
  for (ExprPtr& t : terms) {
    if (!out) {
      out = std::move(t);
      continue;
    }
    auto a = makeExpr(ExprKind::Binary, QStringLiteral("AND"));
    a->args.push_back(std::move(out));
    a->args.push_back(std::move(t));
    out = std::move(a);
  }
  return out;
}

bool hasMark(Expr& e) {
  if (e.outerMark) return true;
  bool found = false;
  forEachChild(e, [&](ExprPtr& c) { found = found || hasMark(*c); });
  return found;
}

// Refuses marks where Oracle refuses them: under OR or IN, or beside a subquery.
void checkTerm(Expr& e, bool underOrIn, bool& subquery) {
  if (e.outerMark && underOrIn)
    fail(1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"));
  if (e.query) subquery = true;
  const bool orIn = underOrIn || (e.kind == ExprKind::Binary && e.text == QLatin1String("OR")) ||
                    e.kind == ExprKind::InList || e.kind == ExprKind::InQuery;
  forEachChild(e, [&](ExprPtr& c) { checkTerm(*c, orIn, subquery); });
}

// Columns of the term: marked ones give the outer-joined table, the others its dependencies.
void collect(Expr& e, const void* owner, QSet<int>& marked, QSet<int>& others) {
  if (e.kind == ExprKind::Column && !e.text.size()) {
    if (e.owner == owner && e.sourceIndex >= 0) {
      (e.outerMark ? marked : others).insert(e.sourceIndex);
    } else if (e.outerMark) {
      if (!e.owner)
        unsupported(
            QStringLiteral("an outer join on column %1 whose table cannot be told").arg(e.column));
      fail(1468, QStringLiteral("a predicate may reference only one outer-joined table"));
    } else if (!e.owner) {
      unsupported(QStringLiteral("an outer join condition on column %1 whose table cannot be told")
                      .arg(e.column));
    }
    e.outerMark = false;
  }
  forEachChild(e, [&](ExprPtr& c) { collect(*c, owner, marked, others); });
}

void refuseMarks(ExprPtr& e) {
  if (e && hasMark(*e)) fail(30563, QStringLiteral("outer join operator (+) is not allowed here"));
}

void block(Select& s) {
  forEachSubquery(s, [](Query& q) { eliminateOuterJoins(q); });
  for (SelectItem& item : s.items) refuseMarks(item.expr);
  for (FromItem& f : s.from) refuseMarks(f.on);
  for (ExprPtr& g : s.groupBy) refuseMarks(g);
  refuseMarks(s.having);
  if (!s.where || !hasMark(*s.where)) return;
  for (const FromItem& f : s.from)
    if (f.join != JoinType::Comma)
      fail(25156, QStringLiteral("old style outer join (+) cannot be used with ANSI joins"));

  const void* owner = s.from.data();
  std::vector<ExprPtr> terms;
  splitAnd(std::move(s.where), terms);
  std::vector<ExprPtr> kept;
  struct Group {
    std::vector<ExprPtr> terms;
    QSet<int> deps;
  };
  std::map<int, Group> groups;  // outer-joined table -> its terms
  for (ExprPtr& term : terms) {
    if (!hasMark(*term)) {
      kept.push_back(std::move(term));
      continue;
    }
    bool subquery = false;
    checkTerm(*term, false, subquery);
    if (subquery) fail(1799, QStringLiteral("a column may not be outer-joined to a subquery"));
    QSet<int> marked, others;
    collect(*term, owner, marked, others);
    if (marked.size() != 1)
      fail(1468, QStringLiteral("a predicate may reference only one outer-joined table"));
    const int t = *marked.begin();
    others.remove(t);
    Group& g = groups[t];
    g.terms.push_back(std::move(term));
    g.deps.unite(others);
  }
  // A table joined to nothing of this block: the mark has no effect.
  for (auto it = groups.begin(); it != groups.end();) {
    if (it->second.deps.isEmpty()) {
      for (ExprPtr& t : it->second.terms) kept.push_back(std::move(t));
      it = groups.erase(it);
    } else {
      ++it;
    }
  }
  s.where = joinAnd(kept);
  if (groups.empty()) return;

  const int n = int(s.from.size());
  std::vector<int> order;
  QSet<int> placed;
  for (int i = 0; i < n; ++i) {
    if (!groups.count(i)) {
      order.push_back(i);
      placed.insert(i);
    }
  }
  while (int(order.size()) < n) {
    int pick = -1;
    for (auto& [t, g] : groups) {
      if (placed.contains(t)) continue;
      bool ready = true;
      for (int d : g.deps) ready = ready && placed.contains(d);
      if (ready) {
        pick = t;
        break;
      }
    }
    if (pick < 0) fail(1416, QStringLiteral("two tables cannot be outer-joined to each other"));
    order.push_back(pick);
    placed.insert(pick);
  }

  bool moved = false;
  for (int i = 0; i < n; ++i) moved = moved || order[size_t(i)] != i;
  if (moved) {
    // SELECT * lists columns in the order of FROM as written: name the tables in that order.
    for (size_t i = 0; i < s.items.size(); ++i) {
      Expr& e = *s.items[i].expr;
      if (e.kind != ExprKind::Star || !e.parts.empty()) continue;
      std::vector<SelectItem> stars;
      for (const FromItem& f : s.from) {
        if (f.refName.isEmpty())
          unsupported(QStringLiteral("SELECT * over an outer join with an unnamed inline view"));
        SelectItem star;
        star.expr = makeExpr(ExprKind::Star);
        star.expr->parts.push_back({f.refName, true});
        stars.push_back(std::move(star));
      }
      s.items.erase(s.items.begin() + long(i));
      s.items.insert(s.items.begin() + long(i), std::make_move_iterator(stars.begin()),
                     std::make_move_iterator(stars.end()));
      i += stars.size() - 1;
    }
  }
  std::vector<FromItem> from;
  for (int i : order) {
    FromItem item = std::move(s.from[size_t(i)]);
    auto g = groups.find(i);
    if (g != groups.end()) {
      item.join = JoinType::Left;
      item.on = joinAnd(g->second.terms);
    }
    from.push_back(std::move(item));
  }
  s.from = std::move(from);
}

}  // namespace

void eliminateOuterJoins(Query& q) {
  if (q.select) block(*q.select);
  if (q.left) eliminateOuterJoins(*q.left);
  if (q.right) eliminateOuterJoins(*q.right);
  for (OrderItem& o : q.orderBy) {
    forEachSubquery(*o.expr, [](Query& sub) { eliminateOuterJoins(sub); });
    refuseMarks(o.expr);
  }
}

void eliminateOuterJoins(Dml& d) {
  auto nested = [](ExprPtr& e) {
    std::function<void(Expr&)> walk = [&](Expr& x) {
      forEachSubquery(x, [](Query& sub) { eliminateOuterJoins(sub); });
      forEachChild(x, [&](ExprPtr& c) { walk(*c); });
    };
    if (e) walk(*e);
  };
  for (ExprPtr& v : d.values) {
    nested(v);
    refuseMarks(v);
  }
  for (Assignment& a : d.sets) {
    nested(a.value);
    refuseMarks(a.value);
  }
  if (d.query) eliminateOuterJoins(*d.query);
  if (!d.where) return;
  nested(d.where);
  if (!hasMark(*d.where)) return;
  // One table only: a mark on it changes nothing; a mark on anything else is an error.
  std::vector<ExprPtr> terms;
  splitAnd(std::move(d.where), terms);
  for (ExprPtr& term : terms) {
    if (!hasMark(*term)) continue;
    bool subquery = false;
    checkTerm(*term, false, subquery);
    if (subquery) fail(1799, QStringLiteral("a column may not be outer-joined to a subquery"));
    QSet<int> marked, others;
    collect(*term, &d.target, marked, others);
  }
  d.where = joinAnd(terms);
}

void forEachSubquery(Expr& e, const std::function<void(Query&)>& visit) {
  if (e.query) visit(*e.query);
  forEachChild(e, [&](ExprPtr& c) { forEachSubquery(*c, visit); });
}

void forEachExpr(Select& s, const std::function<void(ExprPtr&)>& visit) {
  for (SelectItem& item : s.items) visit(item.expr);
  for (FromItem& f : s.from)
    if (f.on) visit(f.on);
  if (s.where) visit(s.where);
  for (ExprPtr& g : s.groupBy) visit(g);
  if (s.having) visit(s.having);
}

void forEachSubquery(Select& s, const std::function<void(Query&)>& visit) {
  for (FromItem& f : s.from)
    if (f.subquery) visit(*f.subquery);
  forEachExpr(s, [&](ExprPtr& e) { forEachSubquery(*e, visit); });
}

}  // namespace db::sqlite::translator

// Name resolution: columns, pseudo-columns, sequences, routines and built-ins; value kinds;
// the result columns of every query level.
#include "Resolve.h"

#include "Dialect.h"
#include "Errors.h"

#include <span>

namespace db::sqlite::translator {

namespace {

// The FROM items a name can see at one query level, and the levels around it.
struct Scope {
  // Points at the Scope of the calling frame, so the chain is valid only while that call runs.
  // Null ends the search outward.
  const Scope* parent = nullptr;
  std::span<FromItem> from;
  bool hasUsing = false;  // USING/NATURAL: a joined column may appear in two items
};

// Unknown means that the item's column list is not available. The name may well exist, so callers
// accept it, whereas Missing is a definite no from a known list.
enum class Lookup { Found, Unknown, Missing };

QString quoted(const QString& s) {
  return QLatin1Char('"') + s + QLatin1Char('"');
}

[[noreturn]] void invalidIdentifier(const std::vector<Ident>& parts) {
  QStringList q;
  for (const Ident& p : parts) q << quoted(p.text);
  fail(904, QStringLiteral("%1: invalid identifier").arg(q.join(QLatin1Char('.'))));
}

// Writes kind only on Found, so a caller that reads it afterwards has to set it to Unknown first.
Lookup findIn(const FromItem& item, const QString& name, ValueKind* kind) {
  if (!item.columns) return Lookup::Unknown;
  for (const ColumnDef& c : *item.columns) {
    if (c.name == name) {
      *kind = c.kind;
      return Lookup::Found;
    }
  }
  return Lookup::Missing;
}

// One part is compared with refName, two parts with schema and table. An alias hides the two-part
// form: FROM HR.EMP accepts HR.EMP.X, FROM HR.EMP E accepts E.X but not HR.EMP.X. An inline view
// without an alias has an empty refName and matches nothing.
bool matchesQualifier(const FromItem& item, std::span<const Ident> q) {
  if (q.size() == 1) return !item.refName.isEmpty() && item.refName == q[0].text;
  if (q.size() == 2)
    return !item.hasAlias && !item.table.empty() &&
           item.qualifiedName == q[0].text + QLatin1Char('.') + q[1].text;
  return false;
}

ValueKind firstKnown(std::initializer_list<const Expr*> exprs) {
  for (const Expr* e : exprs)
    if (e && e->valueKind != ValueKind::Unknown) return e->valueKind;
  return ValueKind::Unknown;
}

ExprPtr stringLiteral(const QString& s) {
  return makeExpr(ExprKind::String, s);
}

// Walks the tree top-down through the query levels but infers value kinds bottom-up. Errors leave
// through fail, which does not return, so the tree may be half resolved when one is raised.
class Resolver {
 public:
  explicit Resolver(ResolveContext& ctx) : ctx_(ctx) {}

  void query(Query& q, const Scope* parent);
  void dml(Dml& d);
  void expr(ExprPtr& e, const Scope& scope);

 private:
  void select(Select& s, const Scope* parent, Query& q);
  void orderBy(Query& q, const Scope* scope);
  void results(Select& s, Query& q, const Scope& scope);
  void name(ExprPtr& e, const Scope& scope);
  void call(ExprPtr& e, const Scope& scope);
  void callKind(Expr& e);
  Lookup unqualified(const Scope& scope, const Ident& col, Expr& e);
  Lookup qualified(const Scope& scope, std::span<const Ident> q, const Ident& col, Expr& e);

  ResolveContext& ctx_;
};

void Resolver::query(Query& q, const Scope* parent) {
  if (q.select) {
    select(*q.select, parent, q);
    return;
  }
  // Both sides of a set operation get the same parent and cannot see each other. The left side
  // alone gives the result its column names.
  query(*q.left, parent);
  query(*q.right, parent);
  q.columnsKnown = q.left->columnsKnown;
  q.columns = q.left->columns;
  // The counts are comparable only when both sides are fully known. An unexpanded star leaves its
  // list short, and checking it would reject valid statements.
  if (q.left->columnsKnown && q.right->columnsKnown &&
      q.left->columns.size() != q.right->columns.size())
    fail(1789, QStringLiteral("query block has incorrect number of result columns"));
  // A column the left side cannot type takes its kind from the right: Unknown on the left and
  // Number on the right gives Number. The double bound matters because the lists may differ in
  // length when one side is not fully known.
  for (int i = 0; i < q.columns.size() && i < q.right->columns.size(); ++i)
    if (q.columns[i].kind == ValueKind::Unknown) q.columns[i].kind = q.right->columns[i].kind;
  // No scope is passed because the FROM items of the two sides are not visible to the ORDER BY of
  // the combined result.
  orderBy(q, nullptr);
}

void Resolver::select(Select& s, const Scope* parent, Query& q) {
  Scope scope{parent, std::span<FromItem>(s.from)};
  // All FROM items are resolved before any expression, since ON, the select list and WHERE look
  // names up in refName and columns, which are filled here. The span in scope views the same
  // vector, so it sees these updates.
  for (FromItem& item : s.from) {
    if (item.subquery) {
      // Inline views see the levels around this block, never their siblings.
      query(*item.subquery, parent);
      // If the view's columns are not fully known, item.columns stays unset and lookups answer
      // Unknown instead of rejecting a name that a star may supply.
      if (item.subquery->columnsKnown) {
        QVector<ColumnDef> cols;
        for (const ResultColumn& c : item.subquery->columns) cols.append({c.name, c.kind});
        item.columns = cols;
      }
      item.refName = item.hasAlias ? item.alias.text : QString();
    } else {
      resolveTableItem(ctx_, item);
    }
    // Set for the whole level, not for the one join: from here on a name found in several items is
    // left for SQLite to settle rather than reported as ambiguous.
    if (item.natural || !item.usingColumns.empty()) scope.hasUsing = true;
  }
  for (FromItem& item : s.from)
    if (item.on) expr(item.on, scope);
  // A star is skipped because expr reports one as a missing expression; results expands it
  // instead.
  for (SelectItem& item : s.items)
    if (item.expr->kind != ExprKind::Star) expr(item.expr, scope);
  if (s.where) expr(s.where, scope);
  for (ExprPtr& g : s.groupBy) expr(g, scope);
  if (s.having) expr(s.having, scope);
  // Has to follow the select list, whose column names and value kinds it copies, and precede
  // orderBy, which searches q.columns.
  results(s, q, scope);
  orderBy(q, &scope);
}

// ORDER BY sees the select list's names first, then the FROM items (simple queries only). A
// select-list name becomes its position: SQLite would match names without regard to case.
void Resolver::orderBy(Query& q, const Scope* scope) {
  for (OrderItem& item : q.orderBy) {
    Expr& e = *item.expr;
    if (e.kind == ExprKind::Name && e.parts.size() == 1 && !e.outerMark) {
      // The first column of that name wins. With columns A, B, A, ORDER BY A becomes ORDER BY 1.
      int at = -1;
      for (int i = 0; i < q.columns.size() && at < 0; ++i)
        if (q.columns[i].name == e.parts[0].text) at = i;
      // A position can be trusted only when all columns are known. An unexpanded star before the
      // match would shift it, and the number would then sort by another column.
      if (at >= 0 && q.columnsKnown) {
        e.kind = ExprKind::Number;
        e.text = QString::number(at + 1);
        e.valueKind = q.columns[at].kind;
        continue;
      }
      // Without a safe position the name is kept as an unqualified column. That covers a match in
      // an incomplete list and, in a set operation, a name not found in the list. In a simple
      // query an unmatched name goes on to the FROM items below.
      if (at >= 0 || !scope) {
        e.kind = ExprKind::Column;
        e.column = e.parts[0].text;
        if (at >= 0) e.valueKind = q.columns[at].kind;
        continue;
      }
    }
    // A set operation has no FROM items to resolve an expression against, so past this point only
    // a position is accepted.
    if (!scope) {
      if (e.kind != ExprKind::Number)
        fail(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
      continue;
    }
    expr(item.expr, *scope);
  }
}

void Resolver::results(Select& s, Query& q, const Scope& scope) {
  q.columns.clear();
  q.columnsKnown = true;
  for (SelectItem& item : s.items) {
    Expr& e = *item.expr;
    if (e.kind == ExprKind::Star) {
      const FromItem* only = nullptr;
      if (!e.parts.empty()) {
        for (const FromItem& f : scope.from)
          if (matchesQualifier(f, e.parts)) only = &f;
        if (!only) invalidIdentifier(e.parts);
      }
      // An unqualified star takes the columns of the items in FROM order. An item with unknown
      // columns adds nothing and clears columnsKnown, which tells orderBy and the count check for
      // set operations not to rely on the list.
      for (const FromItem& f : scope.from) {
        if (only && &f != only) continue;
        if (!f.columns) {
          q.columnsKnown = false;
          continue;
        }
        for (const ColumnDef& c : *f.columns) q.columns.append({c.name, c.kind});
      }
      continue;
    }
    // The result name is the alias, else the column name, else the heading. Pseudo-columns turned
    // into calls carry their name in column, so SYSDATE is still reported as SYSDATE and not as
    // ora_sysdate.
    QString name = item.hasAlias ? item.alias.text : e.column;
    if (name.isEmpty()) name = item.heading;
    item.result = {name, e.valueKind};
    q.columns.append(item.result);
  }
}

void Resolver::dml(Dml& d) {
  resolveTableItem(ctx_, d.target);
  // The target acts as a FROM list of one item, so SET values and WHERE resolve like a query on
  // that table, and subqueries inside them can refer to its columns.
  Scope scope{nullptr, std::span<FromItem>(&d.target, 1)};
  auto checkColumn = [&](const Ident& c) {
    ValueKind k;
    // Only a definite Missing is rejected; with an unknown column list the name passes. k is not
    // read, so it needs no initial value.
    if (findIn(d.target, c.text, &k) == Lookup::Missing) invalidIdentifier({c});
  };
  for (const Ident& c : d.columns) checkColumn(c);
  for (Assignment& a : d.sets) {
    for (const Ident& c : a.columns) checkColumn(c);
    expr(a.value, scope);
  }
  // VALUES and the source query of an INSERT must not see the target's columns. With the empty
  // scope, a plain column name in VALUES ends as an invalid identifier unless it names a routine.
  const Scope none;
  for (ExprPtr& v : d.values) expr(v, none);
  if (d.query) query(*d.query, nullptr);
  if (d.where) expr(d.where, scope);
}

void Resolver::expr(ExprPtr& e, const Scope& scope) {
  // name and call set the value kind themselves and may replace the node, hence the early returns.
  // The remaining nodes fall through to the inference below.
  switch (e->kind) {
    case ExprKind::Name:
      name(e, scope);
      return;
    case ExprKind::Call:
      call(e, scope);
      return;
    case ExprKind::Star:
      fail(936, QStringLiteral("missing expression"));
    case ExprKind::Subquery:
    case ExprKind::InQuery:
    case ExprKind::Exists:
      // Passing the current scope as parent is what lets a correlated subquery reach the columns
      // of this level.
      query(*e->query, &scope);
      break;
    default:
      break;
  }
  // Children come first, because the switch below derives this node's kind from theirs.
  forEachChild(*e, [&](ExprPtr& c) { expr(c, scope); });
  Expr& x = *e;
  switch (x.kind) {
    case ExprKind::Number:
      x.valueKind = ValueKind::Number;
      break;
    case ExprKind::String:
      x.valueKind = ValueKind::Text;
      break;
    case ExprKind::DateLiteral:
      x.valueKind = ValueKind::Date;
      break;
    case ExprKind::Subquery:
      if (!x.query->columns.isEmpty()) x.valueKind = x.query->columns[0].kind;
      break;
    // Plus keeps the kind of its operand and minus gives Number. NOT stays without a kind, as it
    // yields a condition.
    case ExprKind::Unary:
      if (x.text != QLatin1String("NOT"))
        x.valueKind = x.text == QLatin1String("+") ? x.args[0]->valueKind : ValueKind::Number;
      break;
    case ExprKind::Case: {
      // WHEN and THEN alternate in args, so the results are at 1, 3, 5 and so on. The first known
      // kind wins, and ELSE is asked last.
      for (size_t i = 1; i < x.args.size() && x.valueKind == ValueKind::Unknown; i += 2)
        x.valueKind = x.args[i]->valueKind;
      if (x.valueKind == ValueKind::Unknown && x.elseExpr) x.valueKind = x.elseExpr->valueKind;
      break;
    }
    case ExprKind::Binary: {
      // Date arithmetic as Oracle defines it: date + 1 is a date, date - 1 is a date, date - date
      // is a number of days. A date minus an unknown operand, such as a bind value, could be
      // either of the last two and stays Unknown.
      const ValueKind l = x.args[0]->valueKind, r = x.args[1]->valueKind;
      if (x.text == QLatin1String("||"))
        x.valueKind = ValueKind::Text;
      else if (x.text == QLatin1String("+"))
        x.valueKind =
            (l == ValueKind::Date || r == ValueKind::Date) ? ValueKind::Date : ValueKind::Number;
      else if (x.text == QLatin1String("-"))
        x.valueKind = l != ValueKind::Date      ? ValueKind::Number
                      : r == ValueKind::Date    ? ValueKind::Number
                      : r == ValueKind::Unknown ? ValueKind::Unknown
                                                : ValueKind::Date;
      else if (x.text == QLatin1String("*") || x.text == QLatin1String("/"))
        x.valueKind = ValueKind::Number;
      break;
    }
    default:
      break;
  }
}

Lookup Resolver::unqualified(const Scope& scope, const Ident& col, Expr& e) {
  // Goes from the innermost level outward and stops at the first level that has, or might have,
  // the name. An inner column therefore hides an outer one.
  for (const Scope* s = &scope; s; s = s->parent) {
    int hit = -1, hits = 0;
    bool unknown = false;
    ValueKind kind = ValueKind::Unknown;
    for (size_t i = 0; i < s->from.size(); ++i) {
      ValueKind k = ValueKind::Unknown;
      switch (findIn(s->from[i], col.text, &k)) {
        case Lookup::Found:
          ++hits;
          hit = int(i);
          kind = k;
          break;
        case Lookup::Unknown:
          unknown = true;
          break;
        case Lookup::Missing:
          break;
      }
    }
    // One definite hit is taken even if another item at this level has unknown columns.
    if (hits == 1) {
      // The owner pointer and the index together identify the FROM item. The pointer goes stale if
      // that FROM vector is reallocated afterwards.
      e.owner = s->from.data();
      e.sourceIndex = hit;
      e.valueKind = kind;
      // Written qualified, the column can never be taken for a select-list alias, which SQLite
      // matches without regard to case.
      e.qualifier = s->from[size_t(hit)].refName;
      return Lookup::Found;
    }
    if (hits > 1) {
      if (s->hasUsing) return Lookup::Unknown;
      fail(918, QStringLiteral("column ambiguously defined"));
    }
    // An item with unknown columns might supply the name, so neither an error nor a match further
    // out would be justified. The column stays unqualified.
    if (unknown) return Lookup::Unknown;
  }
  return Lookup::Missing;
}

Lookup Resolver::qualified(const Scope& scope, std::span<const Ident> q, const Ident& col,
                           Expr& e) {
  for (const Scope* s = &scope; s; s = s->parent) {
    for (size_t i = 0; i < s->from.size(); ++i) {
      const FromItem& item = s->from[i];
      if (!matchesQualifier(item, q)) continue;
      ValueKind k = ValueKind::Unknown;
      // Once the qualifier matches, the search is over: a column missing from that item is an
      // error, even if an outer level has an item of the same name.
      if (findIn(item, col.text, &k) == Lookup::Missing) {
        std::vector<Ident> parts(q.begin(), q.end());
        parts.push_back(col);
        invalidIdentifier(parts);
      }
      e.owner = s->from.data();
      e.sourceIndex = int(i);
      e.valueKind = k;
      e.qualifier = item.refName;
      return Lookup::Found;
    }
  }
  return Lookup::Missing;
}

// The order of the tests decides what a name means: sequence values, SYSDATE and USER, ROWNUM and
// ROWID, columns, and last a routine without parentheses. The special words count only when
// unquoted, so "SYSDATE" in quotes is looked up as a column.
void Resolver::name(ExprPtr& e, const Scope& scope) {
  // parts and last refer into the node e holds. Assigning a new node to e destroys them, so each
  // such branch does it last and returns at once.
  const std::vector<Ident>& parts = e->parts;
  const Ident& last = parts.back();
  auto noMark = [&] {
    if (e->outerMark) fail(30563, QStringLiteral("outer join operator (+) is not allowed here"));
  };
  auto pseudoCall = [&](const char* func, ValueKind kind, const QString& heading) {
    noMark();
    auto c = makeExpr(ExprKind::Call);
    c->func = QLatin1String(func);
    c->valueKind = kind;
    c->column = heading;
    c->tokBegin = e->tokBegin;
    c->tokEnd = e->tokEnd;
    return c;
  };
  if (parts.size() >= 2 && !last.quoted &&
      (last.text == QLatin1String("NEXTVAL") || last.text == QLatin1String("CURRVAL"))) {
    // The sequence name is all but the last part: HR.SEQ.NEXTVAL gives HR.SEQ.
    const QString sequence = joinName(parts, int(parts.size()) - 1);
    const bool nextval = last.text == QLatin1String("NEXTVAL");
    if (nextval) {
      // Oracle takes one value per row however often NEXTVAL is written; SQLite would take one
      // per reference.
      if (ctx_.nextvalSequences.contains(sequence))
        unsupported(QStringLiteral("NEXTVAL of one sequence written twice in a statement"));
      ctx_.nextvalSequences.insert(sequence);
    }
    ExprPtr c = pseudoCall(nextval ? "ora_nextval" : "ora_currval", ValueKind::Number, last.text);
    c->args.push_back(stringLiteral(sequence));
    e = std::move(c);
    return;
  }
  if (parts.size() == 1 && !last.quoted) {
    if (last.text == QLatin1String("SYSDATE")) {
      e = pseudoCall("ora_sysdate", ValueKind::Date, last.text);
      return;
    }
    if (last.text == QLatin1String("USER")) {
      e = pseudoCall("ora_user", ValueKind::Text, last.text);
      return;
    }
    if (last.text == QLatin1String("UID")) unsupported(QStringLiteral("UID"));
  }
  if (!last.quoted &&
      (last.text == QLatin1String("ROWNUM") || last.text == QLatin1String("ROWID")) &&
      parts.size() <= 2) {
    noMark();
    if (parts.size() == 2) {
      const FromItem* source = nullptr;
      // Finds the nearest item with that qualifier, going outward, so that ROWID is written with
      // the name by which the item is known.
      for (const Scope* s = &scope; s && !source; s = s->parent)
        for (const FromItem& f : s->from)
          if (!source && matchesQualifier(f, std::span<const Ident>(parts.data(), 1))) source = &f;
      if (!source) invalidIdentifier(parts);
      e->qualifier = source->refName;
    }
    if (last.text == QLatin1String("ROWNUM") && parts.size() == 2) invalidIdentifier(parts);
    e->kind = ExprKind::Column;
    e->column = last.text;
    e->text = last.text;  // marks the pseudo-column for the printer
    e->valueKind = last.text == QLatin1String("ROWNUM") ? ValueKind::Number : ValueKind::Unknown;
    return;
  }
  // One part is searched without a qualifier, two or three with the leading parts as qualifier.
  // Longer names stay Missing and can only be a routine.
  Lookup found = Lookup::Missing;
  if (parts.size() == 1)
    found = unqualified(scope, last, *e);
  else if (parts.size() <= 3)
    found = qualified(scope, std::span<const Ident>(parts.data(), parts.size() - 1), last, *e);
  // Unknown counts as a column too, so a routine is tried only when no visible FROM item could
  // hold the name.
  if (found != Lookup::Missing) {
    e->kind = ExprKind::Column;
    e->column = last.text;
    return;
  }
  // A server function written without parentheses.
  if (const RoutineInfo* r = ctx_.catalog.routine(joinName(parts).toUpper())) {
    noMark();
    // A procedure returns no value and cannot stand in an expression.
    if (r->procedure) invalidIdentifier(parts);
    auto c = makeExpr(ExprKind::Call);
    c->parts = parts;
    c->tokBegin = e->tokBegin;
    c->tokEnd = e->tokEnd;
    c->routine = r;
    c->func = r->sqliteName;
    c->valueKind = r->result;
    bindRoutineArguments(*r, c->args, c->argNames);
    ctx_.callsRoutine = true;
    e = std::move(c);
    return;
  }
  invalidIdentifier(parts);
}

void Resolver::call(ExprPtr& e, const Scope& scope) {
  Expr& c = *e;
  for (ExprPtr& a : c.args) expr(a, scope);
  if (c.over) {
    for (ExprPtr& p : c.over->partitionBy) expr(p, scope);
    for (OrderItem& o : c.over->orderBy) expr(o.expr, scope);
  }
  const QString qualified = joinName(c.parts);
  // Built-ins have plain unquoted names. A qualified or quoted name goes straight to the catalog,
  // so a routine can share its name with a built-in.
  const Builtin* b = c.parts.size() == 1 && !c.parts[0].quoted ? findBuiltin(qualified) : nullptr;
  if (b) {
    // The star counts as one argument, so COUNT(*) passes a minimum of one. A negative maxArgs
    // means no upper limit.
    const int n = int(c.args.size()) + (c.starArg ? 1 : 0);
    if (n < b->minArgs || (b->maxArgs >= 0 && n > b->maxArgs))
      fail(909, QStringLiteral("invalid number of arguments"));
    for (const QString& argName : c.argNames)
      if (!argName.isEmpty()) fail(909, QStringLiteral("invalid number of arguments"));
    if (c.starArg && qualified != QLatin1String("COUNT"))
      fail(936, QStringLiteral("missing expression"));
    if (c.distinct && !b->aggregate)
      fail(30482, QStringLiteral("DISTINCT option not allowed for this function"));
    if (b->windowOnly && !c.over)
      fail(30484, QStringLiteral("missing OVER clause for this function"));
    if (c.over && !b->aggregate && !b->windowOnly)
      unsupported(QStringLiteral("OVER with %1").arg(qualified));
    if (c.over && c.distinct) unsupported(QStringLiteral("DISTINCT in an analytic function"));
    c.builtin = b;
    c.func = QLatin1String(b->sqlite);
    callKind(c);
    return;
  }
  const RoutineInfo* r = ctx_.catalog.routine(qualified.toUpper());
  if (!r || r->procedure) invalidIdentifier(c.parts);
  if (c.over || c.distinct || c.starArg)
    unsupported(QStringLiteral("OVER or DISTINCT with %1").arg(qualified));
  bindRoutineArguments(*r, c.args, c.argNames);
  c.routine = r;
  c.func = r->sqliteName;
  c.valueKind = r->result;
  ctx_.callsRoutine = true;
}

void Resolver::callKind(Expr& c) {
  const Builtin& b = *c.builtin;
  // Gives null past the end, so optional arguments can be tested without checking the count first.
  auto arg = [&](size_t i) { return i < c.args.size() ? c.args[i].get() : nullptr; };
  switch (b.special) {
    case Special::Decode: {
      // DECODE(x, s1, r1, s2, r2, ..., default): the results are r1, r2, ... and default.
      for (size_t i = 2; i < c.args.size() && c.valueKind == ValueKind::Unknown; i += 2)
        c.valueKind = c.args[i]->valueKind;
      // An even count means that a default is present: DECODE(x, s1, r1, d) has 4 arguments and d
      // is the last, while DECODE(x, s1, r1) has 3 and none.
      if (c.valueKind == ValueKind::Unknown && c.args.size() % 2 == 0)
        c.valueKind = c.args.back()->valueKind;
      return;
    }
    case Special::Nvl2:
      c.valueKind = firstKnown({arg(1), arg(2)});
      return;
    case Special::Trunc:
    case Special::Round:
      c.valueKind = arg(0)->valueKind;
      // The first argument may be a bind value of unknown kind. A text literal as second argument
      // is then a date format, as in TRUNC(:d, 'MM'), whereas a number of digits would not be
      // text. The rewrite pass picks the date or number function by this kind.
      if (c.valueKind == ValueKind::Unknown && arg(1) && arg(1)->kind == ExprKind::String)
        c.valueKind = ValueKind::Date;
      return;
    default:
      break;
  }
  switch (b.kind) {
    case KindRule::Number:
      c.valueKind = ValueKind::Number;
      break;
    case KindRule::Text:
      c.valueKind = ValueKind::Text;
      break;
    case KindRule::Date:
      c.valueKind = ValueKind::Date;
      break;
    case KindRule::FirstArg:
      c.valueKind = arg(0) ? arg(0)->valueKind : ValueKind::Unknown;
      break;
    case KindRule::ValueArgs:
      for (const ExprPtr& a : c.args)
        if (c.valueKind == ValueKind::Unknown) c.valueKind = a->valueKind;
      break;
    case KindRule::Unknown:
      break;
  }
}

}  // namespace

// A negative count joins all parts. With A, B, C and a count of 2 the result is A.B.
QString joinName(const std::vector<Ident>& parts, int count) {
  QString out;
  const int n = count < 0 ? int(parts.size()) : count;
  for (int i = 0; i < n; ++i) {
    if (i) out += QLatin1Char('.');
    out += parts[size_t(i)].text;
  }
  return out;
}

void resolveTableItem(ResolveContext& ctx, FromItem& item) {
  if (item.table.size() > 2) fail(933, QStringLiteral("SQL command not properly ended"));
  item.qualifiedName = joinName(item.table);
  // HR.EMP is known as EMP, and HR.EMP E as E. Needs at least one part in item.table.
  item.refName = item.hasAlias ? item.alias.text : item.table.back().text;
  item.columns = ctx.catalog.columns(item.qualifiedName);
  // An empty list is treated as unknown. Kept as it is, it would make every column lookup on the
  // table fail as Missing.
  if (item.columns && item.columns->isEmpty()) item.columns.reset();
}

void bindRoutineArguments(const RoutineInfo& routine, std::vector<ExprPtr>& args,
                          std::vector<QString>& names) {
  const int declared = int(routine.paramNames.size());
  auto wrong = [&] {
    fail(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'")
                   .arg(routine.name));
  };
  // With no declared names there is nothing to map named arguments to, so these fail, and
  // positional ones are left as they are.
  if (declared == 0) {
    for (const QString& n : names)
      if (!n.isEmpty()) wrong();
    return;
  }
  if (int(args.size()) > declared) wrong();
  // One slot for each parameter. For parameters A, B, C the call f(1, c => 3) fills slots 0 and 2,
  // and slot 1 becomes NULL below, so gaps are padded wherever they occur.
  std::vector<ExprPtr> bound(static_cast<size_t>(declared));
  for (size_t i = 0; i < args.size(); ++i) {
    int at = int(i);
    if (i < names.size() && !names[i].isEmpty()) {
      // The given name is uppercased, so the match relies on paramNames being in upper case.
      at = int(routine.paramNames.indexOf(names[i].toUpper()));
      if (at < 0) wrong();
    }
    // The slot is already taken, as when a parameter is given both by position and by name.
    if (bound[size_t(at)]) wrong();
    bound[size_t(at)] = std::move(args[i]);
  }
  for (ExprPtr& b : bound)
    if (!b) b = makeExpr(ExprKind::Null);
  args = std::move(bound);
  // The arguments are now purely positional and as many as declared, so the old names no longer
  // apply.
  names.assign(args.size(), QString());
}

// The context gathers NEXTVAL sequences across calls and rejects a repeat, so use a fresh one for
// each statement.
void resolveQuery(ResolveContext& ctx, Query& q) {
  Resolver(ctx).query(q, nullptr);
}

void resolveDml(ResolveContext& ctx, Dml& dml) {
  Resolver(ctx).dml(dml);
}

// Without from, a plain column name is an invalid identifier unless it names a routine. Items
// passed in are used as they are: resolveTableItem is not called here, and refName and columns
// must already be filled for qualified names and column checks to work.
void resolveStandalone(ResolveContext& ctx, ExprPtr& e, std::vector<FromItem>* from) {
  Scope scope;
  if (from) scope.from = std::span<FromItem>(*from);
  Resolver(ctx).expr(e, scope);
}

}  // namespace db::sqlite::translator

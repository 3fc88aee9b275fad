// Pass 3: Oracle semantics on SQLite. Built-ins become calls of the ora_* functions or CASE
// expressions, '' becomes NULL, || and / keep Oracle's meaning, DATE literals become day
// numbers, and ORDER BY sorts NULLs where Oracle does (last ascending, first descending).
#include "Passes.h"

#include "Dialect.h"
#include "Errors.h"
#include "functions/Oracle.h"

namespace db::sqlite::translator {

namespace {

ExprPtr call(const char* func, ValueKind kind) {
  auto c = makeExpr(ExprKind::Call);
  c->func = QLatin1String(func);
  c->valueKind = kind;
  return c;
}

ExprPtr wrap(const char* func, ExprPtr arg, ValueKind kind) {
  ExprPtr c = call(func, kind);
  c->args.push_back(std::move(arg));
  return c;
}

bool takesNextval(Expr& e) {
  if (e.kind == ExprKind::Call && e.func == QLatin1String("ora_nextval")) return true;
  bool found = false;
  forEachChild(e, [&](ExprPtr& c) { found = found || takesNextval(*c); });
  return found;
}

// A copy of a simple expression, for DECODE, which compares its first argument several times.
ExprPtr clone(const Expr& e) {
  auto c = std::make_unique<Expr>();
  c->kind = e.kind;
  c->text = e.text;
  c->index = e.index;
  c->parts = e.parts;
  c->negated = e.negated;
  c->distinct = e.distinct;
  c->starArg = e.starArg;
  c->qualifier = e.qualifier;
  c->column = e.column;
  c->func = e.func;
  c->builtin = e.builtin;
  c->routine = e.routine;
  c->valueKind = e.valueKind;
  for (const ExprPtr& a : e.args) c->args.push_back(a ? clone(*a) : nullptr);
  c->argNames = e.argNames;
  if (e.operand) c->operand = clone(*e.operand);
  if (e.elseExpr) c->elseExpr = clone(*e.elseExpr);
  if (e.query || e.over)
    unsupported(QStringLiteral("DECODE on a subquery or an analytic function"));
  return c;
}

// Text for || : a date is written in the session's date format, other values as Oracle
// writes them (ora_concat formats numbers itself).
ExprPtr concatOperand(ExprPtr e) {
  if (e->valueKind == ValueKind::Date)
    return wrap("ora_date_to_char", std::move(e), ValueKind::Text);
  return e;
}

void flattenConcat(ExprPtr e, std::vector<ExprPtr>& out) {
  if (e->kind == ExprKind::Call && e->func == QLatin1String("ora_concat") && !e->builtin) {
    for (ExprPtr& a : e->args) out.push_back(std::move(a));
  } else {
    out.push_back(concatOperand(std::move(e)));
  }
}

// A text literal compared with a date means a date in the session format, as on Oracle.
void dateSide(ExprPtr& maybeText, const Expr& other) {
  if (other.valueKind == ValueKind::Date && maybeText->kind == ExprKind::String)
    maybeText = wrap("ora_to_date", std::move(maybeText), ValueKind::Date);
}

// A bind value compared with a number (not a column, where SQLite's affinity already converts)
// is read as a number, as Oracle converts it: '0' = 0 holds.
void numberSide(ExprPtr& maybeParam, const Expr& other) {
  if (maybeParam->kind == ExprKind::Param && other.valueKind == ValueKind::Number &&
      other.kind != ExprKind::Column)
    maybeParam = wrap("ora_to_number", std::move(maybeParam), ValueKind::Number);
}

bool isComparison(const QString& op) {
  return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
         op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=");
}

ExprPtr decode(Expr& c) {
  // DECODE(x, s1, r1, ..., [default]) is CASE WHEN x IS s1 THEN r1 ... ELSE default END: IS
  // lets a null match a null. Oracle compares in the type of the first search value.
  ExprPtr x = std::move(c.args[0]);
  if (takesNextval(*x)) unsupported(QStringLiteral("DECODE on NEXTVAL"));
  const ValueKind searchKind = c.args[1]->valueKind;
  if (searchKind == ValueKind::Number && x->valueKind != ValueKind::Number)
    x = wrap("ora_to_number", std::move(x), ValueKind::Number);
  else if (searchKind == ValueKind::Text && x->valueKind == ValueKind::Number)
    x = wrap("ora_to_char", std::move(x), ValueKind::Text);
  auto out = makeExpr(ExprKind::Case);
  out->valueKind = c.valueKind;
  const size_t n = c.args.size();
  for (size_t i = 1; i + 1 < n; i += 2) {
    ExprPtr test;
    if (c.args[i]->kind == ExprKind::Null) {
      test = makeExpr(ExprKind::IsNull);
      test->args.push_back(clone(*x));
    } else {
      test = makeExpr(ExprKind::Binary, QStringLiteral("IS"));
      test->args.push_back(clone(*x));
      test->args.push_back(std::move(c.args[i]));
    }
    out->args.push_back(std::move(test));
    out->args.push_back(std::move(c.args[i + 1]));
  }
  if (n % 2 == 0) out->elseExpr = std::move(c.args[n - 1]);
  return out;
}

void builtin(ExprPtr& e) {
  Expr& c = *e;
  const Builtin& b = *c.builtin;
  switch (b.special) {
    case Special::Decode:
      e = decode(c);
      return;
    case Special::Nvl2: {
      auto out = makeExpr(ExprKind::Case);
      out->valueKind = c.valueKind;
      auto test = makeExpr(ExprKind::IsNull);
      test->negated = true;
      test->args.push_back(std::move(c.args[0]));
      out->args.push_back(std::move(test));
      out->args.push_back(std::move(c.args[1]));
      out->elseExpr = std::move(c.args[2]);
      e = std::move(out);
      return;
    }
    case Special::ToChar: {
      const ValueKind k = c.args[0]->valueKind;
      if (k == ValueKind::Date)
        c.func = QStringLiteral("ora_date_to_char");
      else if (k == ValueKind::Number)
        c.func = QStringLiteral("ora_number_to_char");
      return;
    }
    case Special::Trunc:
    case Special::Round: {
      const bool date = c.valueKind == ValueKind::Date;
      const bool trunc = b.special == Special::Trunc;
      c.func = QLatin1String(date ? (trunc ? "ora_trunc_date" : "ora_round_date")
                                  : (trunc ? "ora_trunc" : "ora_round"));
      return;
    }
    case Special::Trim:
      // TRIM(s) trims blanks; TRIM(LEADING|TRAILING|BOTH c FROM s) trims the one character c.
      if (c.args.size() == 1)
        c.args.push_back(makeExpr(ExprKind::String, QStringLiteral(" ")));
      else
        c.args.push_back(makeExpr(ExprKind::Number, QStringLiteral("1")));  // one character only
      c.func = c.text == QLatin1String("LEADING")    ? QStringLiteral("ora_ltrim")
               : c.text == QLatin1String("TRAILING") ? QStringLiteral("ora_rtrim")
                                                     : QStringLiteral("ora_trim");
      return;
    case Special::Concat: {
      auto out = call("ora_concat", ValueKind::Text);
      for (ExprPtr& a : c.args) flattenConcat(std::move(a), out->args);
      e = std::move(out);
      return;
    }
    case Special::None:
      return;
  }
}

void orderItems(std::vector<OrderItem>& items) {
  for (OrderItem& o : items) {
    rewriteDialect(o.expr);
    if (o.nulls == OrderItem::Nulls::Default)
      o.nulls = o.desc ? OrderItem::Nulls::First : OrderItem::Nulls::Last;
  }
}

}  // namespace

void rewriteDialect(ExprPtr& e) {
  if (e->query) rewriteDialect(*e->query);
  forEachChild(*e, [](ExprPtr& c) { rewriteDialect(c); });
  if (e->over) {
    for (OrderItem& o : e->over->orderBy)
      if (o.nulls == OrderItem::Nulls::Default)
        o.nulls = o.desc ? OrderItem::Nulls::First : OrderItem::Nulls::Last;
  }
  Expr& x = *e;
  switch (x.kind) {
    case ExprKind::String:
      if (x.text.isEmpty()) e = makeExpr(ExprKind::Null);  // '' is NULL
      return;
    case ExprKind::DateLiteral: {
      double days = 0;
      try {
        days = oracle::parseDateLiteral(x.text, x.index != 0);
      } catch (const oracle::Error& err) {
        throw DatabaseError(err.message, err.code, ErrorCategory::Syntax);
      }
      auto n = makeExpr(ExprKind::Number, days == qint64(days) ? QString::number(days, 'f', 1)
                                                               : QString::number(days, 'g', 17));
      n->valueKind = ValueKind::Date;
      e = std::move(n);
      return;
    }
    case ExprKind::Column:
      if (x.text == QLatin1String("ROWNUM"))
        unsupported(QStringLiteral("ROWNUM other than a row limit in WHERE"));
      return;
    case ExprKind::Call:
      if (x.builtin) builtin(e);
      return;
    case ExprKind::Binary:
      if (x.text == QLatin1String("||")) {
        auto out = call("ora_concat", ValueKind::Text);
        flattenConcat(std::move(x.args[0]), out->args);
        flattenConcat(std::move(x.args[1]), out->args);
        e = std::move(out);
      } else if (x.text == QLatin1String("/")) {
        // Oracle divides exactly: 10/4 is 2.5, and zero divisors fail.
        auto out = call("ora_div", ValueKind::Number);
        out->args = std::move(x.args);
        e = std::move(out);
      } else if (isComparison(x.text)) {
        dateSide(x.args[0], *x.args[1]);
        dateSide(x.args[1], *x.args[0]);
        numberSide(x.args[0], *x.args[1]);
        numberSide(x.args[1], *x.args[0]);
      }
      return;
    case ExprKind::Between:
      for (size_t i = 1; i < x.args.size(); ++i) dateSide(x.args[i], *x.args[0]);
      return;
    case ExprKind::InList:
      for (size_t i = 1; i < x.args.size(); ++i) dateSide(x.args[i], *x.args[0]);
      return;
    default:
      return;
  }
}

void rewriteDialect(Query& q) {
  if (q.select) {
    Select& s = *q.select;
    for (FromItem& f : s.from)
      if (f.subquery) rewriteDialect(*f.subquery);
    forEachExpr(s, [](ExprPtr& e) { rewriteDialect(e); });
  } else {
    rewriteDialect(*q.left);
    rewriteDialect(*q.right);
  }
  orderItems(q.orderBy);
}

void rewriteDialect(Dml& d) {
  for (ExprPtr& v : d.values) rewriteDialect(v);
  for (Assignment& a : d.sets) rewriteDialect(a.value);
  if (d.query) rewriteDialect(*d.query);
  if (d.where) rewriteDialect(d.where);
}

}  // namespace db::sqlite::translator

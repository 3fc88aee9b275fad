// The printer: SQLite text from the tree.
#include "Printer.h"

#include "Errors.h"

namespace db::sqlite::translator {

namespace {

// Turns a resolved and rewritten tree into SQLite text. The print functions each create one
// Printer, whose methods call each other down the tree and append to a shared buffer, so the order
// of the calls is the order of the text. Identifiers are quoted and operators put in parentheses,
// so neither SQLite's keywords nor its precedence rules can change the meaning. The passes must
// have run first: names still unresolved and date literals still in Oracle form end in an error.
bool plainName(const QString& s) {
  if (s.isEmpty() || !(s[0].isLetter() || s[0] == QLatin1Char('_'))) return false;
  // isLetter and isLetterOrNumber also accept letters such as é; the limit of 127 sends those
  // names to quoteIdent.
  for (QChar c : s)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127) return false;
  return true;
}

// Expects the bare value without its outer quotes and doubles the inner ones: it's becomes
// 'it''s'. The copy is needed because replace changes the string it is called on.
QString literal(const QString& s) {
  return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QLatin1String("''")) +
         QLatin1Char('\'');
}

// Reads the tree without changing it. Nested queries go to the same buffer through query, so a
// subquery is printed in place.
class Printer {
 public:
  Printer() { out.reserve(4096); }
  QString out;

  void query(const Query& q) {
    if (q.select) {
      select(*q.select);
    } else {
      member(*q.left, false);
      out += QLatin1Char(' ') + q.setOp + QLatin1Char(' ');
      member(*q.right, true);
    }
    // The ordering is stored on the query and the limit on its select, but SQLite wants ORDER BY
    // before LIMIT; that is why select() leaves the limit to this method.
    orderBy(q.orderBy);
    if (q.select && q.select->limit) {
      out += QLatin1String(" LIMIT ");
      expr(*q.select->limit);
    }
  }

  // SQLite takes set operations left to right without parentheses; a member that needs its
  // own grouping or ordering becomes an inline view.
  void member(const Query& q, bool right) {
    // A set operation on the left needs no wrapping, as SQLite groups that way itself. On the
    // right it does: A EXCEPT (B UNION C) is printed as A EXCEPT SELECT * FROM (B UNION C), since
    // the flat form would mean (A EXCEPT B) UNION C.
    const bool wrap = !q.orderBy.empty() || (q.select && q.select->limit) || (!q.select && right);
    if (!wrap) {
      query(q);
      return;
    }
    out += QLatin1String("SELECT * FROM (");
    query(q);
    out += QLatin1Char(')');
  }

  void select(const Select& s) {
    out += s.distinct ? QLatin1String("SELECT DISTINCT ") : QLatin1String("SELECT ");
    bool first = true;
    for (const SelectItem& item : s.items) {
      if (!first) out += QLatin1String(", ");
      first = false;
      const Expr& e = *item.expr;
      if (e.kind == ExprKind::Star) {
        // The last part of the name is enough: S.T.* becomes "T".*, which matches the alias that
        // printTable gives a qualified table.
        if (!e.parts.empty()) out += quoteIdent(e.parts.back().text) + QLatin1Char('.');
        out += QLatin1Char('*');
        continue;
      }
      expr(e);
      // Each column gets an explicit name, so result.name must be filled in before printing.
      out += QLatin1String(" AS ") + quoteIdent(item.result.name);
    }
    out += QLatin1String(" FROM ");
    // The flag marks the first item, which has no join keyword before it whatever its join field
    // says.
    for (size_t i = 0; i < s.from.size(); ++i) from(s.from[i], i == 0);
    if (s.where) {
      out += QLatin1String(" WHERE ");
      expr(*s.where);
    }
    if (!s.groupBy.empty()) {
      out += QLatin1String(" GROUP BY ");
      list(s.groupBy);
    }
    if (s.having) {
      out += QLatin1String(" HAVING ");
      expr(*s.having);
    }
  }

  void from(const FromItem& f, bool first) {
    if (!first) {
      // NATURAL goes in front of the join keyword, for example NATURAL LEFT JOIN.
      if (f.natural) out += QLatin1String(" NATURAL");
      switch (f.join) {
        case JoinType::Comma:
          out += QLatin1String(", ");
          break;
        case JoinType::Inner:
          out += QLatin1String(" JOIN ");
          break;
        case JoinType::Left:
          out += QLatin1String(" LEFT JOIN ");
          break;
        case JoinType::Right:
          out += QLatin1String(" RIGHT JOIN ");
          break;
        case JoinType::Full:
          out += QLatin1String(" FULL JOIN ");
          break;
        case JoinType::Cross:
          out += QLatin1String(" CROSS JOIN ");
          break;
      }
    }
    if (f.subquery) {
      out += QLatin1Char('(');
      query(*f.subquery);
      out += QLatin1Char(')');
      if (f.hasAlias) out += QLatin1String(" AS ") + quoteIdent(f.alias.text);
    } else {
      out += printTable(f);
    }
    if (f.on) {
      out += QLatin1String(" ON ");
      expr(*f.on);
    }
    if (!f.usingColumns.empty()) {
      out += QLatin1String(" USING (");
      for (size_t i = 0; i < f.usingColumns.size(); ++i)
        out += (i ? QLatin1String(", ") : QLatin1String("")) + quoteIdent(f.usingColumns[i].text);
      out += QLatin1Char(')');
    }
  }

  // Serves both queries and windows, and writes nothing for an empty list. NULLS FIRST or LAST
  // appears only if the tree states it. SQLite sorts nulls first in ascending order and Oracle
  // last, so Oracle's default has to be in the tree already.
  void orderBy(const std::vector<OrderItem>& items) {
    if (items.empty()) return;
    out += QLatin1String(" ORDER BY ");
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) out += QLatin1String(", ");
      expr(*items[i].expr);
      if (items[i].desc) out += QLatin1String(" DESC");
      if (items[i].nulls == OrderItem::Nulls::First) out += QLatin1String(" NULLS FIRST");
      if (items[i].nulls == OrderItem::Nulls::Last) out += QLatin1String(" NULLS LAST");
    }
  }

  // from skips leading entries that have been printed separately, such as the left operand of an
  // IN list.
  void list(const std::vector<ExprPtr>& items, size_t from = 0) {
    for (size_t i = from; i < items.size(); ++i) {
      if (i > from) out += QLatin1String(", ");
      expr(*items[i]);
    }
  }

  // Operators are wrapped in parentheses even where they are not needed, so the shape of the tree
  // survives: the product of A and the sum B + C is printed as ("A" * ("B" + "C")).
  void expr(const Expr& e) {
    switch (e.kind) {
      case ExprKind::Null:
        out += QLatin1String("NULL");
        return;
      case ExprKind::Number: {
        QString n = e.text;
        // Completes short forms: 5. becomes 5.0 and .5 becomes 0.5.
        if (n.endsWith(QLatin1Char('.'))) n += QLatin1Char('0');
        if (n.startsWith(QLatin1Char('.'))) n.prepend(QLatin1Char('0'));
        out += n;
        return;
      }
      case ExprKind::String:
        out += literal(e.text);
        return;
      case ExprKind::Param:
        // Numbered parameters let a bind that occurs twice share one value: both places print the
        // same number, such as ?1.
        out += QLatin1Char('?') + QString::number(e.index);
        return;
      case ExprKind::Column:
        if (!e.qualifier.isEmpty()) out += quoteIdent(e.qualifier) + QLatin1Char('.');
        out += e.text == QLatin1String("ROWID") ? QStringLiteral("rowid") : quoteIdent(e.column);
        // ROWID is printed as SQLite's own unquoted rowid, and e.column is not used for it.
        return;
      case ExprKind::Call: {
        // A plain ASCII function name is left unquoted; other names are quoted like identifiers.
        out += plainName(e.func) ? e.func : quoteIdent(e.func);
        out += QLatin1Char('(');
        if (e.distinct) out += QLatin1String("DISTINCT ");
        if (e.starArg) out += QLatin1Char('*');
        list(e.args);
        out += QLatin1Char(')');
        if (e.over) {
          out += QLatin1String(" OVER (");
          if (!e.over->partitionBy.empty()) {
            out += QLatin1String("PARTITION BY ");
            list(e.over->partitionBy);
          }
          // orderBy starts with a blank, which separates it from a PARTITION BY list before it.
          orderBy(e.over->orderBy);
          out += QLatin1Char(')');
        }
        return;
      }
      case ExprKind::Unary:
        // A unary plus does not change the value and is dropped.
        if (e.text == QLatin1String("+")) {
          expr(*e.args[0]);
          return;
        }
        // The blank after the minus matters: two minus signs in a row would start a comment in
        // SQL.
        out += e.text == QLatin1String("NOT") ? QLatin1String("(NOT ") : QLatin1String("(- ");
        expr(*e.args[0]);
        out += QLatin1Char(')');
        return;
      case ExprKind::Binary:
        out += QLatin1Char('(');
        expr(*e.args[0]);
        out += QLatin1Char(' ') + e.text + QLatin1Char(' ');
        expr(*e.args[1]);
        out += QLatin1Char(')');
        return;
      case ExprKind::IsNull:
        out += QLatin1Char('(');
        expr(*e.args[0]);
        out += e.negated ? QLatin1String(" IS NOT NULL)") : QLatin1String(" IS NULL)");
        return;
      case ExprKind::Between:
        out += QLatin1Char('(');
        expr(*e.args[0]);
        out += e.negated ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ");
        expr(*e.args[1]);
        out += QLatin1String(" AND ");
        expr(*e.args[2]);
        out += QLatin1Char(')');
        return;
      case ExprKind::Like:
        out += QLatin1Char('(');
        expr(*e.args[0]);
        out += e.negated ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ");
        expr(*e.args[1]);
        // The third argument is present only if the condition had an ESCAPE character.
        if (e.args.size() > 2) {
          out += QLatin1String(" ESCAPE ");
          expr(*e.args[2]);
        }
        out += QLatin1Char(')');
        return;
      case ExprKind::InList:
        out += QLatin1Char('(');
        expr(*e.args[0]);
        out += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
        // args[0] is the left operand, so the list starts at index 1.
        list(e.args, 1);
        out += QLatin1String("))");
        return;
      case ExprKind::InQuery:
        out += QLatin1Char('(');
        expr(*e.args[0]);
        out += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
        query(*e.query);
        out += QLatin1String("))");
        return;
      case ExprKind::Exists:
        out += QLatin1String("(EXISTS (");
        query(*e.query);
        out += QLatin1String("))");
        return;
      case ExprKind::Subquery:
        out += QLatin1Char('(');
        query(*e.query);
        out += QLatin1Char(')');
        return;
      case ExprKind::Case:
        out += QLatin1String("CASE");
        if (e.operand) {
          out += QLatin1Char(' ');
          expr(*e.operand);
        }
        // args holds WHEN and THEN in turn: with four entries the loop runs for i = 0 and i = 2.
        // The ELSE part is kept apart in elseExpr.
        for (size_t i = 0; i + 1 < e.args.size(); i += 2) {
          out += QLatin1String(" WHEN ");
          expr(*e.args[i]);
          out += QLatin1String(" THEN ");
          expr(*e.args[i + 1]);
        }
        if (e.elseExpr) {
          out += QLatin1String(" ELSE ");
          expr(*e.elseExpr);
        }
        out += QLatin1String(" END");
        return;
      case ExprKind::Row:
        out += QLatin1Char('(');
        list(e.args);
        out += QLatin1Char(')');
        return;
      case ExprKind::Raw:
        // The text goes out unchanged, so whoever builds a Raw node has to supply finished SQLite
        // syntax, quoting included.
        out += e.text;
        return;
      // These kinds have no SQLite form at this point: Name and DateLiteral should have been
      // replaced by the passes, and a Star is valid only as a select item, where select() handles
      // it. They fall through to the error below.
      case ExprKind::Star:
      case ExprKind::Name:
      case ExprKind::DateLiteral:
        break;
    }
    fail(900, QStringLiteral("invalid SQL statement"));
  }
};

}  // namespace

// Quotes without looking at the name, so a column called ORDER works as well. An inner quote is
// doubled: a"b becomes "a""b".
QString quoteIdent(const QString& name) {
  QString out;
  out.reserve(name.size() + 2);
  out += QLatin1Char('"');
  if (name.contains(QLatin1Char('"')))
    out += QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""));
  else
    out += name;
  out += QLatin1Char('"');
  return out;
}

// The alias comes from the statement if it has one. Otherwise S.T gets the alias "T", while a
// table written without a qualifier gets none.
QString printTable(const FromItem& f) {
  QString out = storageName(f.qualifiedName);
  // A qualified table keeps its bare name as alias, so that NAME.COLUMN still works.
  if (f.hasAlias)
    out += QLatin1String(" AS ") + quoteIdent(f.alias.text);
  else if (f.table.size() > 1)
    out += QLatin1String(" AS ") + quoteIdent(f.table.back().text);
  return out;
}

QString printQuery(const Query& q) {
  Printer p;
  p.query(q);
  return p.out;
}

// Prints a lone expression, without a statement around it.
QString printExpr(const Expr& e) {
  Printer p;
  p.expr(e);
  return p.out;
}

QString printDml(const Dml& d) {
  Printer p;
  // Refers to the printer's own buffer, so text added here and text added by p.expr or p.query
  // land in one string in the order of the calls.
  QString& out = p.out;
  switch (d.kind) {
    case Dml::Kind::Insert:
      // Uses storageName directly, so an alias written after the table of an INSERT is not
      // printed.
      out += QLatin1String("INSERT INTO ") + storageName(d.target.qualifiedName);
      if (!d.columns.empty()) {
        out += QLatin1String(" (");
        for (size_t i = 0; i < d.columns.size(); ++i)
          out += (i ? QLatin1String(", ") : QLatin1String("")) + quoteIdent(d.columns[i].text);
        out += QLatin1Char(')');
      }
      // The parser fills either query or values, so the presence of the query decides the form.
      if (d.query) {
        out += QLatin1Char(' ');
        p.query(*d.query);
      } else {
        out += QLatin1String(" VALUES (");
        p.list(d.values);
        out += QLatin1Char(')');
      }
      break;
    case Dml::Kind::Update:
      out += QLatin1String("UPDATE ") + printTable(d.target) + QLatin1String(" SET ");
      for (size_t i = 0; i < d.sets.size(); ++i) {
        if (i) out += QLatin1String(", ");
        const Assignment& a = d.sets[i];
        // A single column is printed without parentheses, also when the source had (a) = (SELECT
        // ...). Two columns give ("A", "B") = followed by the subquery.
        if (a.columns.size() == 1) {
          out += quoteIdent(a.columns[0].text);
        } else {
          out += QLatin1Char('(');
          for (size_t k = 0; k < a.columns.size(); ++k)
            out += (k ? QLatin1String(", ") : QLatin1String("")) + quoteIdent(a.columns[k].text);
          out += QLatin1Char(')');
        }
        out += QLatin1String(" = ");
        p.expr(*a.value);
      }
      break;
    case Dml::Kind::Delete:
      out += QLatin1String("DELETE FROM ") + printTable(d.target);
      break;
  }
  // Shared by UPDATE and DELETE; the parser sets no condition for an INSERT.
  if (d.where) {
    out += QLatin1String(" WHERE ");
    p.expr(*d.where);
  }
  return out;
}

}  // namespace db::sqlite::translator

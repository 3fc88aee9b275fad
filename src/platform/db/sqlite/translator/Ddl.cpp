// DDL. Declared types keep their Oracle names so that SQLite's type affinity does the right
// thing: NUMBER and DATE get NUMERIC affinity, VARCHAR2/CHAR/CLOB get TEXT, BLOB none.
#include "Ddl.h"

#include "Errors.h"
#include "Passes.h"
#include "Printer.h"
#include "Sequences.h"

#include <QSet>

#include <cmath>

namespace db::sqlite::translator {

namespace {

using K = Token::Kind;

// One column definition of CREATE TABLE, held back until the whole list is read: a PRIMARY KEY
// clause further down can still change the type printed for the column and add NOT NULL to it.
struct Column {
  Ident name;
  QString type;
  ValueKind kind = ValueKind::Unknown;
  // Set for INTEGER, INT and SMALLINT, the types that createTable prints as INT when the column
  // belongs to the primary key.
  bool integer = false;
  QStringList constraints;  // printed column constraints
  // Kept apart from the constraints, so it is printed right after the type wherever it stood in
  // the definition; empty when there is none.
  QString defaultSql;
  // Set only by a PRIMARY KEY written on the column itself; keys declared at table level are
  // collected in keyColumns.
  bool primaryKey = false;
  bool notNull = false;
};

// Takes NAME or SCHEMA.NAME; a name of three parts, such as A.B.C, is refused with error 903.
QString storageOf(const std::vector<Ident>& name) {
  if (name.size() > 2) fail(903, QStringLiteral("invalid table name"));
  return storageName(joinName(name));
}

// Reads a size, precision or scale. The minus sign is accepted because a scale may be negative, as
// in NUMBER(5,-2). The value goes through double so that a very long literal can still be compared
// with the limit before it is narrowed to int.
int parseInteger(Parser& p) {
  bool negative = p.acceptSymbol("-");
  if (p.peek().kind != K::Number) fail(2017, QStringLiteral("integer value required"));
  const double v = p.next().text.toDouble();
  // A size or precision beyond any the server knows: refused, never converted out of range.
  if (!(std::abs(v) < 2147483648.0)) fail(1426, QStringLiteral("numeric overflow"));
  return int(negative ? -v : v);
}

// Reads the numbers of a sequence, which may carry either sign and need more than the 32 bits
// parseInteger gives.
qint64 parseSigned(Parser& p) {
  const bool negative = p.acceptSymbol("-");
  if (!negative) p.acceptSymbol("+");
  if (p.peek().kind != K::Number) fail(2017, QStringLiteral("integer value required"));
  const qint64 v = p.next().text.toLongLong();
  return negative ? -v : v;
}

// NUMBER(10,2), VARCHAR2(30 BYTE), DATE ...: the declared type SQLite keeps and the kind.
void parseType(Parser& p, Column& c) {
  const Token& t = p.peek();
  if (t.kind != K::Word) fail(902, QStringLiteral("invalid datatype"));
  const QString w = p.next().text;
  // Reads an optional size and returns it as printed, or an empty string when no parenthesis
  // follows, which lets each type decide whether a size is required. A star stands for 38, so
  // NUMBER(*,2) gives NUMBER(38,2). BYTE or CHAR after the length is read and dropped: VARCHAR2(30
  // BYTE) gives VARCHAR2(30).
  auto sizeSuffix = [&](bool scale) {
    QString out;
    if (!p.acceptSymbol("(")) return out;
    if (p.acceptSymbol("*"))
      out = QStringLiteral("(38");
    else
      out = QStringLiteral("(%1").arg(parseInteger(p));
    if (scale && p.acceptSymbol(",")) out += QStringLiteral(",%1").arg(parseInteger(p));
    if (!p.acceptWord("BYTE")) p.acceptWord("CHAR");
    p.expectSymbol(")", 907, "missing right parenthesis");
    return out + QLatin1Char(')');
  };
  if (w == QLatin1String("NUMBER") || w == QLatin1String("NUMERIC") ||
      w == QLatin1String("DECIMAL")) {
    c.type = QStringLiteral("NUMBER") + sizeSuffix(true);
    c.kind = ValueKind::Number;
  } else if (w == QLatin1String("INTEGER") || w == QLatin1String("INT") ||
             w == QLatin1String("SMALLINT")) {
    c.type = QStringLiteral("INTEGER");
    c.integer = true;
    c.kind = ValueKind::Number;
  } else if (w == QLatin1String("FLOAT")) {
    // Called only to move past the size; the result is dropped, so FLOAT(126) is declared as plain
    // FLOAT. TIMESTAMP, BLOB and RAW do the same below.
    sizeSuffix(false);
    c.type = QStringLiteral("FLOAT");
    c.kind = ValueKind::Number;
  } else if (w == QLatin1String("VARCHAR2") || w == QLatin1String("VARCHAR") ||
             w == QLatin1String("NVARCHAR2")) {
    const QString size = sizeSuffix(false);
    // VARCHAR2 must state its length, while CHAR below falls back to a length of 1.
    if (size.isEmpty()) fail(906, QStringLiteral("missing left parenthesis"));
    c.type = QStringLiteral("VARCHAR2") + size;
    c.kind = ValueKind::Text;
  } else if (w == QLatin1String("CHAR") || w == QLatin1String("NCHAR")) {
    const QString size = sizeSuffix(false);
    c.type = QStringLiteral("CHAR") + (size.isEmpty() ? QStringLiteral("(1)") : size);
    c.kind = ValueKind::Text;
  } else if (w == QLatin1String("DATE") || w == QLatin1String("TIMESTAMP")) {
    if (w == QLatin1String("TIMESTAMP")) sizeSuffix(false);
    c.type = QStringLiteral("DATE");
    c.kind = ValueKind::Date;
  } else if (w == QLatin1String("CLOB") || w == QLatin1String("NCLOB") ||
             w == QLatin1String("LONG")) {
    c.type = QStringLiteral("CLOB");
    c.kind = ValueKind::Text;
  } else if (w == QLatin1String("BLOB") || w == QLatin1String("RAW")) {
    sizeSuffix(false);
    c.type = QStringLiteral("BLOB");
    c.kind = ValueKind::Blob;
  } else {
    fail(902, QStringLiteral("invalid datatype"));
  }
}

// Accepts plain column names only, no expressions or sort order. createTable relies on this: names
// and commas strictly alternate between the parentheses.
QString columnList(Parser& p) {
  p.expectSymbol("(", 906, "missing left parenthesis");
  QStringList cols;
  do cols << quoteIdent(p.parseIdent("column").text);
  while (p.acceptSymbol(","));
  p.expectSymbol(")", 907, "missing right parenthesis");
  return QLatin1Char('(') + cols.join(QLatin1String(", ")) + QLatin1Char(')');
}

// Reads what follows the word REFERENCES, which the caller has already consumed for a column
// constraint. Without a column list, none is printed and SQLite refers to the parent table's
// primary key.
QString references(Parser& p) {
  QString out = QStringLiteral("REFERENCES ") + storageOf(p.parseDottedName());
  if (p.peek().isSymbol("(")) out += QLatin1Char(' ') + columnList(p);
  if (p.acceptWord("ON")) {
    p.expectWord("DELETE", 905, "missing keyword");
    if (p.acceptWord("CASCADE"))
      out += QLatin1String(" ON DELETE CASCADE");
    else if (p.acceptWord("SET") && p.acceptWord("NULL"))
      out += QLatin1String(" ON DELETE SET NULL");
    else
      fail(905, QStringLiteral("missing keyword"));
  }
  return out;
}

// An expression of DDL (DEFAULT, CHECK, index key) over the columns of one table.
QString ddlExpr(Parser& p, ResolveContext& ctx, FromItem* table) {
  // The parser's parameter list grows over the whole statement, so the count is taken before and
  // after: any growth means that this expression holds a bind variable.
  const int params = int(p.parameters().size());
  ExprPtr e = p.parseExpr();
  if (p.parameters().size() != params)
    fail(1027, QStringLiteral("bind variables not allowed for data definition operations"));
  std::vector<FromItem> from;
  // The resolver wants a FROM list, so the table is moved into one and moved back before
  // returning. Callers pass the same item for several expressions and would find it emptied
  // otherwise. With no table, as for DEFAULT, the expression has no columns to refer to.
  if (table) from.push_back(std::move(*table));
  resolveStandalone(ctx, e, table ? &from : nullptr);
  // Index keys and checks name the table's columns bare.
  std::function<void(Expr&)> bare = [&](Expr& x) {
    if (x.kind == ExprKind::Column) x.qualifier.clear();
    forEachChild(x, [&](ExprPtr& c) { bare(*c); });
  };
  bare(*e);
  rewriteDialect(e);
  if (table) *table = std::move(from[0]);
  return printExpr(*e);
}

// ENABLE is the normal state of a constraint and can be dropped. The other states would change
// when or whether the constraint is checked, so they are refused and not silently ignored.
void skipEnable(Parser& p) {
  if (p.acceptWord("ENABLE")) return;
  if (p.peek().isWord("DISABLE") || p.peek().isWord("DEFERRABLE") || p.peek().isWord("INITIALLY"))
    unsupported(QStringLiteral("constraint state %1").arg(p.peek().text));
}

Translation createTable(Parser& p, ResolveContext& ctx) {
  const std::vector<Ident> name = p.parseDottedName();
  const QString table = storageOf(name);
  Translation t;
  t.kind = Translation::Kind::Ddl;
  if (p.acceptWord("AS")) {
    QueryPtr q = p.parseQuery();
    p.expectEnd();
    if (!p.parameters().isEmpty())
      fail(1027, QStringLiteral("bind variables not allowed for data definition operations"));
    // Names are resolved first because the later passes work on the resolved tree; createView runs
    // the same passes in the same order.
    resolveQuery(ctx, *q);
    eliminateOuterJoins(*q);
    applyRownum(*q);
    rewriteDialect(*q);
    t.steps.append({Step::Kind::Sql,
                    QStringLiteral("CREATE TABLE %1 AS %2").arg(table, printQuery(*q)), true});
    return t;
  }
  p.expectSymbol("(", 906, "missing left parenthesis");
  std::vector<Column> columns;
  QStringList tableConstraints;
  QSet<QString> keyColumns;
  FromItem self;  // the table itself, for CHECK expressions
  // Gives the optional an empty list to start with: each column is appended through it below, so
  // it must hold a value. A CHECK therefore sees the columns declared before it.
  self.columns = QVector<ColumnDef>();
  do {
    QString constraintName;
    if (p.acceptWord("CONSTRAINT"))
      constraintName =
          QStringLiteral("CONSTRAINT %1 ").arg(quoteIdent(p.parseIdent("constraint").text));
    const Token& t0 = p.peek();
    // Table constraints and columns may be mixed in the list. The first word, after an optional
    // constraint name, tells them apart.
    if (t0.isWord("PRIMARY") || t0.isWord("UNIQUE") || t0.isWord("CHECK") || t0.isWord("FOREIGN")) {
      if (p.acceptWord("PRIMARY")) {
        p.expectWord("KEY", 905, "missing keyword");
        const int at = p.position();
        const QString cols = columnList(p);
        // Collects the key's columns from the tokens just read. With the opening parenthesis at
        // position 10, (A, B) has A at 11, the comma at 12, B at 13 and the closing parenthesis at
        // 14; the loop visits 11 and 13 and stops at 15.
        for (int i = at + 1; i < p.position(); i += 2) keyColumns.insert(p.tokens()[i].text);
        tableConstraints << constraintName + QStringLiteral("PRIMARY KEY ") + cols;
      } else if (p.acceptWord("UNIQUE")) {
        tableConstraints << constraintName + QStringLiteral("UNIQUE ") + columnList(p);
      } else if (p.acceptWord("CHECK")) {
        p.expectSymbol("(", 906, "missing left parenthesis");
        tableConstraints << constraintName + QStringLiteral("CHECK (") + ddlExpr(p, ctx, &self) +
                                QLatin1Char(')');
        p.expectSymbol(")", 907, "missing right parenthesis");
      } else {
        p.next();
        p.expectWord("KEY", 905, "missing keyword");
        const QString cols = columnList(p);
        tableConstraints << constraintName + QStringLiteral("FOREIGN KEY ") + cols +
                                QLatin1Char(' ') + references(p);
      }
      skipEnable(p);
      continue;
    }
    // Only a table constraint can follow a name at this level; a column definition cannot be
    // named.
    if (!constraintName.isEmpty()) fail(902, QStringLiteral("invalid datatype"));
    Column c;
    c.name = p.parseIdent("column");
    parseType(p, c);
    // Added before the column's own constraints are read, so that its CHECK can refer to it.
    self.columns->append({c.name.text, c.kind});
    // DEFAULT and the constraints are taken in any order, until a word that starts none of them;
    // that word is left for the comma or closing parenthesis test.
    for (;;) {
      QString cname;
      if (p.acceptWord("CONSTRAINT"))
        cname = QStringLiteral("CONSTRAINT %1 ").arg(quoteIdent(p.parseIdent("constraint").text));
      if (p.acceptWord("DEFAULT")) {
        // SQLite takes a default that is more than a literal only in parentheses, so they are put
        // around each one.
        c.defaultSql = QStringLiteral("DEFAULT (") + ddlExpr(p, ctx, nullptr) + QLatin1Char(')');
      } else if (p.acceptWord("NOT")) {
        p.expectWord("NULL", 908, "missing NULL keyword");
        c.notNull = true;
        c.constraints << cname + QStringLiteral("NOT NULL");
      } else if (p.acceptWord("NULL")) {
      } else if (p.acceptWord("PRIMARY")) {
        p.expectWord("KEY", 905, "missing keyword");
        c.primaryKey = true;
        c.constraints << cname + QStringLiteral("PRIMARY KEY");
      } else if (p.acceptWord("UNIQUE")) {
        c.constraints << cname + QStringLiteral("UNIQUE");
      } else if (p.acceptWord("CHECK")) {
        p.expectSymbol("(", 906, "missing left parenthesis");
        c.constraints << cname + QStringLiteral("CHECK (") + ddlExpr(p, ctx, &self) +
                             QLatin1Char(')');
        p.expectSymbol(")", 907, "missing right parenthesis");
      } else if (p.acceptWord("REFERENCES")) {
        c.constraints << cname + references(p);
      } else if (p.peek().isWord("ENABLE") || p.peek().isWord("DISABLE")) {
        skipEnable(p);
      } else {
        // A CONSTRAINT name with nothing recognised after it is an error and not the end of the
        // column.
        if (!cname.isEmpty()) fail(905, QStringLiteral("missing keyword"));
        break;
      }
    }
    columns.push_back(std::move(c));
  } while (p.acceptSymbol(","));
  p.expectSymbol(")", 907, "missing right parenthesis");
  // A tablespace has no counterpart in a SQLite file: its name is read and dropped.
  if (p.acceptWord("TABLESPACE")) p.parseIdent("tablespace");
  p.expectEnd();

  QStringList parts;
  for (Column& c : columns) {
    // An Oracle key never holds NULL; SQLite's keys other than INTEGER PRIMARY KEY would.
    // INTEGER PRIMARY KEY would turn a NULL into a new number instead of failing: say INT.
    const bool key = c.primaryKey || keyColumns.contains(c.name.text);
    QString type = c.type;
    if (c.integer && key) type = QStringLiteral("INT");
    QString def = quoteIdent(c.name.text) + QLatin1Char(' ') + type;
    if (!c.defaultSql.isEmpty()) def += QLatin1Char(' ') + c.defaultSql;
    for (const QString& k : c.constraints) def += QLatin1Char(' ') + k;
    // Left out when the definition says NOT NULL itself, since that text is already among the
    // constraints.
    if (key && !c.notNull) def += QLatin1String(" NOT NULL");
    parts << def;
  }
  // SQLite's grammar wants all the columns before the first table constraint, whatever the order
  // in the statement.
  parts += tableConstraints;
  t.steps.append(
      {Step::Kind::Sql,
       QStringLiteral("CREATE TABLE %1 (%2)").arg(table, parts.join(QLatin1String(", "))), true});
  return t;
}

Translation createView(Parser& p, ResolveContext& ctx, bool replace) {
  const QString view = storageOf(p.parseDottedName());
  QString cols;
  if (p.peek().isSymbol("(")) cols = QLatin1Char(' ') + columnList(p);
  p.expectWord("AS", 905, "missing keyword");
  QueryPtr q = p.parseQuery();
  // A trailing WITH clause restricts writes through the view, so it is refused and not dropped.
  if (p.peek().isWord("WITH")) unsupported(QStringLiteral("WITH %1 on a view").arg(p.peek(1).text));
  p.expectEnd();
  if (!p.parameters().isEmpty())
    fail(1027, QStringLiteral("bind variables not allowed for data definition operations"));
  resolveQuery(ctx, *q);
  eliminateOuterJoins(*q);
  applyRownum(*q);
  rewriteDialect(*q);
  Translation t;
  t.kind = Translation::Kind::Ddl;
  // SQLite has no CREATE OR REPLACE VIEW, so the old view is dropped in a step of its own. The
  // query has been translated by then: a statement that fails to translate leaves the existing
  // view in place.
  if (replace)
    t.steps.append({Step::Kind::Sql, QStringLiteral("DROP VIEW IF EXISTS %1").arg(view), true});
  t.steps.append({Step::Kind::Sql,
                  QStringLiteral("CREATE VIEW %1%2 AS %3").arg(view, cols, printQuery(*q)), true});
  return t;
}

Translation createIndex(Parser& p, ResolveContext& ctx, bool unique) {
  const QString index = storageOf(p.parseDottedName());
  p.expectWord("ON", 969, "missing ON keyword");
  FromItem table;
  table.table = p.parseDottedName();
  // Must come before the keys are read: it supplies the columns that ddlExpr resolves them against
  // and the qualified name printed after ON.
  resolveTableItem(ctx, table);
  p.expectSymbol("(", 906, "missing left parenthesis");
  QStringList keys;
  do {
    QString key = ddlExpr(p, ctx, &table);
    if (p.acceptWord("DESC"))
      key += QLatin1String(" DESC");
    else
      p.acceptWord("ASC");
    keys << key;
  } while (p.acceptSymbol(","));
  p.expectSymbol(")", 907, "missing right parenthesis");
  if (p.acceptWord("TABLESPACE")) p.parseIdent("tablespace");
  p.expectEnd();
  Translation t;
  t.kind = Translation::Kind::Ddl;
  t.steps.append({Step::Kind::Sql,
                  QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), index,
                           storageName(table.qualifiedName), keys.join(QLatin1String(", "))),
                  true});
  return t;
}

// The sequence's name as an SQL string literal, with single quotes doubled. CREATE and DROP
// SEQUENCE both build it here, so the row written by one is found by the other.
QString sequenceKey(const std::vector<Ident>& name) {
  return QLatin1Char('\'') + joinName(name).replace(QLatin1Char('\''), QLatin1String("''")) +
         QLatin1Char('\'');
}

// A sequence is a row in a bookkeeping table, so creating one is an INSERT. The options may come
// in any order, and a repeated one replaces the earlier value.
Translation createSequence(Parser& p) {
  const std::vector<Ident> name = p.parseDottedName();
  std::optional<qint64> start, minValue, maxValue;
  qint64 increment = 1;
  for (;;) {
    if (p.acceptWord("START")) {
      p.expectWord("WITH", 905, "missing keyword");
      start = parseSigned(p);
    } else if (p.acceptWord("INCREMENT")) {
      p.expectWord("BY", 924, "missing BY keyword");
      increment = parseSigned(p);
      // The sign of the increment also picks the default start below, and zero has no direction.
      if (increment == 0) fail(4002, QStringLiteral("INCREMENT must be a non-zero integer"));
    } else if (p.acceptWord("MINVALUE")) {
      minValue = parseSigned(p);
    } else if (p.acceptWord("MAXVALUE")) {
      maxValue = parseSigned(p);
    } else if (p.acceptWord("CACHE")) {
      parseSigned(p);
    } else if (p.acceptWord("NOMINVALUE") || p.acceptWord("NOMAXVALUE") ||
               p.acceptWord("NOCACHE") || p.acceptWord("NOCYCLE") || p.acceptWord("CYCLE") ||
               p.acceptWord("ORDER") || p.acceptWord("NOORDER")) {
      // Caching, ordering and wrapping change nothing in the numbers a sequence gives here.
    } else {
      break;
    }
  }
  p.expectEnd();
  // Oracle starts an ascending sequence at MINVALUE (1), a descending one at MAXVALUE (-1).
  const qint64 first = start           ? *start
                       : increment > 0 ? minValue.value_or(1)
                                       : maxValue.value_or(-1);
  Translation t;
  t.kind = Translation::Kind::Ddl;
  t.steps.append(
      {Step::Kind::Sql,
       QStringLiteral(
           "INSERT INTO \"%1\" (\"NAME\", \"NEXT_VALUE\", \"INCREMENT_BY\") VALUES (%2, %3, %4)")
           .arg(QLatin1String(kSequenceTable), sequenceKey(name))
           .arg(first)
           .arg(increment),
       true});
  return t;
}

// Each branch builds one statement, and the shared expectEnd then refuses any text left over. A
// sequence has no SQLite object to drop, so its row is deleted.
Translation drop(Parser& p) {
  Translation t;
  t.kind = Translation::Kind::Ddl;
  QString sql;
  if (p.acceptWord("TABLE")) {
    sql = QStringLiteral("DROP TABLE ") + storageOf(p.parseDottedName());
    if (p.acceptWord("CASCADE")) p.expectWord("CONSTRAINTS", 905, "missing keyword");
    p.acceptWord("PURGE");
  } else if (p.acceptWord("VIEW")) {
    sql = QStringLiteral("DROP VIEW ") + storageOf(p.parseDottedName());
  } else if (p.acceptWord("INDEX")) {
    sql = QStringLiteral("DROP INDEX ") + storageOf(p.parseDottedName());
  } else if (p.acceptWord("SEQUENCE")) {
    sql = QStringLiteral("DELETE FROM \"%1\" WHERE \"NAME\" = %2")
              .arg(QLatin1String(kSequenceTable), sequenceKey(p.parseDottedName()));
  } else {
    unsupported(QStringLiteral("DROP %1").arg(p.peek().text));
  }
  p.expectEnd();
  t.steps.append({Step::Kind::Sql, sql, true});
  return t;
}

}  // namespace

// Names more verbs than translateDdl can translate: all but CREATE, DROP and TRUNCATE end there in
// its final unsupported call.
bool startsDdl(const Token& first) {
  for (const char* w :
       {"CREATE", "DROP", "TRUNCATE", "ALTER", "GRANT", "REVOKE", "COMMENT", "RENAME", "ANALYZE",
        "AUDIT", "FLASHBACK", "PURGE", "MERGE", "EXPLAIN", "LOCK", "SAVEPOINT"})
    if (first.isWord(w)) return true;
  return false;
}

Translation translateDdl(Parser& p, ResolveContext& ctx) {
  const QString verb = p.next().text;
  if (verb == QLatin1String("CREATE")) {
    bool replace = false;
    if (p.acceptWord("OR")) {
      p.expectWord("REPLACE", 922, "missing or invalid option");
      replace = true;
    }
    // FORCE and NOFORCE are read and have no effect on the translation.
    if (p.acceptWord("FORCE") || p.acceptWord("NOFORCE")) {
    }
    // OR REPLACE is carried out for views only. With TABLE, INDEX or SEQUENCE the word is
    // consumed, the test on replace fails and control falls through to unsupported.
    if (p.acceptWord("TABLE") && !replace) return createTable(p, ctx);
    if (p.acceptWord("VIEW")) return createView(p, ctx, replace);
    // Read ahead of INDEX and remembered, so that UNIQUE in front of SEQUENCE can be refused.
    const bool unique = p.acceptWord("UNIQUE");
    if (p.acceptWord("INDEX") && !replace) return createIndex(p, ctx, unique);
    if (p.acceptWord("SEQUENCE") && !replace && !unique) return createSequence(p);
    unsupported(QStringLiteral("CREATE %1").arg(p.peek(-1).text));
  }
  if (verb == QLatin1String("DROP")) return drop(p);
  // SQLite has no TRUNCATE statement; a DELETE without a condition empties the table and keeps its
  // definition.
  if (verb == QLatin1String("TRUNCATE")) {
    p.expectWord("TABLE", 905, "missing keyword");
    Translation t;
    t.kind = Translation::Kind::Ddl;
    t.steps.append(
        {Step::Kind::Sql, QStringLiteral("DELETE FROM ") + storageOf(p.parseDottedName()), true});
    p.expectEnd();
    return t;
  }
  unsupported(verb);
}

}  // namespace db::sqlite::translator

// The statement tree shared by the parser, the rewrite passes and the printer. One node type
// for expressions keeps the passes short: each pass walks children with forEachChild().
#pragma once

#include "Translator.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db::sqlite::translator {

struct Builtin;
struct Query;
struct Select;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

// An identifier as the statement wrote it: unquoted ones are already upper case.
struct Ident {
  QString text;
  bool quoted = false;
};

enum class ExprKind {
  Null,
  Number,       // text: the literal as written
  String,       // text: the value
  Param,        // text: the name as written, index: 1-based SQLite number
  DateLiteral,  // text: the literal's value ('YYYY-MM-DD' or a timestamp)
  Name,         // parts: a dotted name not yet resolved; outerMark for (+)
  Column,       // resolved: qualifier (may be empty) and column
  Star,         // * or q.*: parts hold the qualifier
  Call,         // parts: the function name; args, argNames; resolved: func
  Unary,        // op: "-", "+", "NOT"
  Binary,       // op: arithmetic, "||", comparisons, "AND", "OR"
  IsNull,       // args[0] IS [NOT] NULL
  Between,      // args[0] [NOT] BETWEEN args[1] AND args[2]
  Like,         // args[0] [NOT] LIKE args[1] [ESCAPE args[2]]
  InList,       // args[0] [NOT] IN (args[1..])
  InQuery,      // args[0] [NOT] IN (query)
  Exists,       // EXISTS (query)
  Case,         // CASE [operand] WHEN args[2k] THEN args[2k+1] ... [ELSE elseExpr] END
  Subquery,     // (query) used as a value
  Row,          // (args...) row value, before IN
  Raw,          // text: SQLite text a rewrite produced
};

struct OrderItem;

struct Window {
  std::vector<ExprPtr> partitionBy;
  std::vector<OrderItem> orderBy;
};

struct Expr {
  ExprKind kind = ExprKind::Null;
  QString text;              // literal, parameter name, operator or raw text
  int index = 0;             // parameter number
  std::vector<Ident> parts;  // Name, Star qualifier, Call name
  bool outerMark = false;    // Name/Column carries (+)
  bool negated = false;      // NOT BETWEEN / NOT LIKE / NOT IN / IS NOT NULL
  bool distinct = false;     // aggregate DISTINCT
  bool starArg = false;      // COUNT(*)
  std::vector<ExprPtr> args;
  std::vector<QString> argNames;  // named notation ("" for positional), parallel to args
  ExprPtr operand;                // CASE operand
  ExprPtr elseExpr;               // CASE ELSE
  QueryPtr query;                 // Subquery / InQuery / Exists
  std::unique_ptr<Window> over;
  int tokBegin = 0, tokEnd = 0;  // token span, for the column heading Oracle would report

  // Filled by name resolution.
  QString qualifier, column;  // Column
  QString func;               // Call: the SQLite function to print
  const Builtin* builtin = nullptr;
  const RoutineInfo* routine = nullptr;
  const void* owner = nullptr;  // Column: the FROM list (of a block or DML) holding its source
  int sourceIndex = -1;         // Column: index in that FROM, -1 when not known
  ValueKind valueKind = ValueKind::Unknown;
};

struct OrderItem {
  ExprPtr expr;
  bool desc = false;
  enum class Nulls { Default, First, Last } nulls = Nulls::Default;
};

struct SelectItem {
  ExprPtr expr;  // Star for * and q.*
  bool hasAlias = false;
  Ident alias;
  QString heading;      // the expression's text as Oracle heads an unaliased column
  ResultColumn result;  // filled by name resolution
};

enum class JoinType { Comma, Inner, Left, Right, Full, Cross };

struct FromItem {
  JoinType join = JoinType::Comma;
  bool natural = false;
  std::vector<Ident> table;  // SCHEMA.NAME or NAME; empty for an inline view
  QueryPtr subquery;
  bool hasAlias = false;
  Ident alias;
  ExprPtr on;
  std::vector<Ident> usingColumns;

  // Filled by name resolution.
  QString qualifiedName;  // "ORVEX_MAT.MATERIAL"
  QString refName;        // the name references use: alias or bare table name
  std::optional<QVector<ColumnDef>> columns;
};

struct Select {
  bool distinct = false;
  std::vector<SelectItem> items;
  std::vector<FromItem> from;
  ExprPtr where;
  std::vector<ExprPtr> groupBy;
  ExprPtr having;
  ExprPtr limit;  // from ROWNUM
};

// A query expression: one select block or a set operation, with its ORDER BY.
struct Query {
  std::unique_ptr<Select> select;
  QueryPtr left, right;
  QString setOp;  // "UNION", "UNION ALL", "INTERSECT", "EXCEPT"
  std::vector<OrderItem> orderBy;
  QVector<ResultColumn> columns;  // filled by name resolution; empty when not known
  bool columnsKnown = false;
};

struct Assignment {
  std::vector<Ident> columns;  // one, or several for (a, b) = (subquery)
  ExprPtr value;
};

// INSERT, UPDATE and DELETE share the target description.
struct Dml {
  enum class Kind { Insert, Update, Delete } kind = Kind::Insert;
  FromItem target;
  std::vector<Ident> columns;   // INSERT column list
  std::vector<ExprPtr> values;  // INSERT VALUES
  QueryPtr query;               // INSERT ... SELECT
  std::vector<Assignment> sets;
  ExprPtr where;
};

// A routine call as a statement of a block.
struct ProcedureCall {
  std::vector<Ident> name;
  std::vector<ExprPtr> args;
  std::vector<QString> argNames;
};

struct Statement {
  enum class Kind { Query, Dml, Call, Commit, Rollback, Null, SetRole, Block, Ddl };
  Kind kind = Kind::Null;
  QueryPtr query;
  std::unique_ptr<Dml> dml;
  std::unique_ptr<ProcedureCall> call;
  std::vector<Statement> block;
  QString roleName, rolePassword;
  int rolePasswordParam = 0;  // IDENTIFIED BY :name: the parameter's 1-based number
};

// Visits the direct child expressions of `e` (not those inside subqueries).
void forEachChild(Expr& e, const std::function<void(ExprPtr&)>& visit);

// Visits the subqueries directly under `e` (Subquery, InQuery, Exists).
inline Query* subqueryOf(Expr& e) {
  return e.query.get();
}

ExprPtr makeExpr(ExprKind kind, const QString& text = QString());

}  // namespace db::sqlite::translator

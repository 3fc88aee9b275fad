// The rewrite passes that run after name resolution, in this order:
//   1. eliminateOuterJoins  (+) marks become LEFT JOINs
//   2. applyRownum          ROWNUM limits become LIMIT
//   3. rewriteDialect       Oracle semantics become calls of the ora_* functions
// Each pass walks every query level of the statement itself.
#pragma once

#include "Ast.h"

namespace db::sqlite::translator {

void eliminateOuterJoins(Query& q);
void eliminateOuterJoins(Dml& d);

void applyRownum(Query& q);
void applyRownum(Dml& d);  // the sub-selects of a DML statement

void rewriteDialect(Query& q);
void rewriteDialect(Dml& d);
void rewriteDialect(ExprPtr& e);

// Calls `visit` for every query nested directly in `e` (scalar, IN and EXISTS subqueries),
// not descending further.
void forEachSubquery(Expr& e, const std::function<void(Query&)>& visit);
// Calls `visit` for every query nested directly in the block (inline views included).
void forEachSubquery(Select& s, const std::function<void(Query&)>& visit);
// Calls `visit` for every expression tree of the block (select list, ON, WHERE, GROUP BY,
// HAVING), not for ORDER BY, which belongs to the query.
void forEachExpr(Select& s, const std::function<void(ExprPtr&)>& visit);

}  // namespace db::sqlite::translator

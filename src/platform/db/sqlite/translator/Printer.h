// Writes the rewritten tree as SQLite text. Every identifier is double-quoted (the driver
// turns off SQLite's fallback of double-quoted text to strings), every compound expression
// parenthesized, every select item named explicitly.
#pragma once

#include "Ast.h"

namespace db::sqlite::translator {

QString printQuery(const Query& q);
QString printDml(const Dml& d);
QString printExpr(const Expr& e);
QString quoteIdent(const QString& name);
// A table of FROM or a DML target: its storage name and the alias references use.
QString printTable(const FromItem& item);

}  // namespace db::sqlite::translator

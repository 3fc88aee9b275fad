// Name resolution, the first pass after parsing: finds what every name means (column of which
// FROM item, pseudo-column, sequence, server routine, built-in), checks what the catalog can
// check, infers value kinds and the result columns Oracle would report.
#pragma once

#include "Ast.h"

#include <QSet>

namespace db::sqlite::translator {

struct ResolveContext {
  explicit ResolveContext(const Catalog& c) : catalog(c) {}
  const Catalog& catalog;
  QSet<QString> nextvalSequences;  // sequences whose NEXTVAL the statement takes
  bool callsRoutine = false;       // a server routine may write
};

void resolveQuery(ResolveContext& ctx, Query& q);
void resolveDml(ResolveContext& ctx, Dml& dml);
// Expressions outside any query (DDL defaults and checks, procedure arguments).
void resolveStandalone(ResolveContext& ctx, ExprPtr& e, std::vector<FromItem>* from = nullptr);

// Fills qualifiedName, refName and columns of a table item of FROM (not an inline view).
void resolveTableItem(ResolveContext& ctx, FromItem& item);

// Maps named notation to positions through the routine's parameter names and pads missing
// trailing arguments with NULL. `what` names the routine in errors.
void bindRoutineArguments(const RoutineInfo& routine, std::vector<ExprPtr>& args,
                          std::vector<QString>& names);

QString joinName(const std::vector<Ident>& parts, int count = -1);

}  // namespace db::sqlite::translator

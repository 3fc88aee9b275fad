// Grid ordering by a clicked column title, on top of the statement rewrites of LookupSql.
#include "GridOrdering.h"

#include "LookupSql.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QGuiApplication>

namespace entrega {

namespace {

// Gives `saved` back to the parameters of the same name that the query still has.
void restoreParams(db::Query& query, const db::Params& saved) {
  // Matches by name, not by position: a parameter that the rewritten text dropped is skipped, and
  // one that was not saved keeps what the query gave it.
  for (const db::Param& param : saved)
    if (db::Param* now = query.params().find(param.name())) *now = param;
}

}  // namespace

// Qt keeps override cursors on a stack, so these objects can be nested as long as each one takes
// off exactly the cursor it put on.
HourglassCursor::HourglassCursor() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

HourglassCursor::~HourglassCursor() {
  QGuiApplication::restoreOverrideCursor();
}

void AlternaOrdenacaoColuna(ui::DataGrid& grid, const ui::GridColumn& column) {
  HourglassCursor hourglass;
  auto* query = qobject_cast<db::Query*>(grid.dataSet());
  if (!query) return;
  // Both are taken before the text is replaced, since the recovery below needs the old lines
  // together with their values.
  const QStringList oldLines = query->sql();
  const db::Params saved = query->params();
  const QString newText = lookup::alternaOrdenacaoSql(query->sqlText(), column.fieldName());
  query->setSqlText(newText);
  restoreParams(*query, saved);
  try {
    query->close();
    query->open();
  } catch (const db::SilentAbort&) {
    // Passed on ahead of the general handler, so a silent abort shows no message and does not
    // bring the old text back.
    throw;
  } catch (const std::exception&) {
    ui::messageDlg(QStringLiteral("Erro no filtro!"), ui::MsgKind::Error, ui::MsgButtons::Ok);
    query->setSql(oldLines);
    restoreParams(*query, saved);
    query->close();
    // If the old statement fails as well, its error leaves from here and the silent abort below is
    // not reached.
    query->open();
    db::abortSilently();
  }
}

void OrdenaPelaColuna(ui::DataGrid&, const ui::GridColumn& column) {
  HourglassCursor hourglass;
  const db::Field* field = column.field();
  // The query comes from the column's field, not from the grid; a column without a field ends the
  // action with nothing changed.
  auto* query = field ? qobject_cast<db::Query*>(&field->dataSet()) : nullptr;
  if (!query) return;
  const db::Params saved = query->params();
  query->setSql(lookup::ordenaPelaColunaSql(query->sqlText(), field->fieldName()));
  restoreParams(*query, saved);
  query->open();
}

}  // namespace entrega

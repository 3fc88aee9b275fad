// Reordering a grid over a query by a clicked column title: the toggling order of the simple
// lookup and the marker-line order of the delivery form's item grid; and the hourglass cursor
// that every statement run from a lookup shows.
#pragma once

namespace ui {
class DataGrid;
class GridColumn;
}  // namespace ui

namespace entrega {

// The hourglass cursor for the life of the object: the default one comes back on every path.
class HourglassCursor {
 public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

// Title click of a grid whose data set is a query: keeps the head and the first "where"
// condition of its text and orders by the clicked column, ascending on the first click and
// toggling on the next ones; parameter values stay (by name). A grid over anything but a query
// is left alone. When the server refuses the new text, "Erro no filtro!" is shown, the old text
// and list come back and the action ends silently (db::SilentAbort).
void AlternaOrdenacaoColuna(ui::DataGrid& grid, const ui::GridColumn& column);

// Title click of the delivery form's item grid: cuts the query of the column's field at its
// ORDER BY marker (or wraps it once in an outer query) and orders ascending by the column;
// parameter values stay (by name). A failure to open is raised to the caller's handler.
void OrdenaPelaColuna(ui::DataGrid& grid, const ui::GridColumn& column);

}  // namespace entrega

// Visible texts of controls and grids.
#include "ControlText.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/TNumEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace host {

namespace {

// Reads what a user would see in Qt widgets as plain text. visibleText tries the widget types in
// turn for a single control, while gridLines and columnByTitle work on whole item views and use
// columnShown to leave out hidden table columns. gridLines first calls fetchRows, because a model
// may load its rows in portions.
bool columnShown(QAbstractItemView& view, int column) {
  if (auto* table = qobject_cast<QTableView*>(&view)) return !table->isColumnHidden(column);
  return true;
}

}  // namespace

QString withoutAccelerators(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  for (int i = 0; i < caption.size(); ++i) {
    // Skips the marker and keeps the character after it: "&Save" gives "Save" and "A && B" gives
    // "A & B". A lone "&" at the very end is kept.
    if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out.append(caption.at(i));
  }
  return out;
}

// Falls back to the class name, so an unnamed object still gets a usable text, and null gives
// "(none)".
QString controlName(const QObject* object) {
  if (!object) return QStringLiteral("(none)");
  if (!object->objectName().isEmpty()) return object->objectName();
  return QString::fromLatin1(object->metaObject()->className());
}

// The order of the casts matters: special types such as DataGrid are tried before the general item
// view, and the window title comes last. An empty string means the control shows nothing at the
// moment; nullopt means it has no text to offer.
std::optional<QString> visibleText(const QObject* object) {
  if (!object) return std::nullopt;
  // With the focus the field gives the text being edited, otherwise its ShownText.
  if (auto* num = qobject_cast<const ui::TNumEdit*>(object))
    return num->hasFocus() ? num->text() : num->ShownText();
  // displayText gives what is on screen, so a password field yields its mask characters rather
  // than its content.
  if (auto* edit = qobject_cast<const QLineEdit*>(object)) return edit->displayText();
  if (auto* spin = qobject_cast<const QAbstractSpinBox*>(object)) return spin->text();
  if (auto* combo = qobject_cast<const QComboBox*>(object)) return combo->currentText();
  // QLabel treats "&" as a shortcut marker only when it has a buddy; without one the character is
  // shown and must stay.
  if (auto* label = qobject_cast<const QLabel*>(object))
    return label->buddy() ? withoutAccelerators(label->text()) : label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(object))
    return withoutAccelerators(button->text());
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(object)) return plain->toPlainText();
  if (auto* rich = qobject_cast<const QTextEdit*>(object)) return rich->toPlainText();
  if (auto* group = qobject_cast<const QGroupBox*>(object))
    return withoutAccelerators(group->title());
  if (auto* grid = qobject_cast<const ui::DataGrid*>(object)) {
    // The grid's own current cell: its current record in its selected column.
    const QModelIndex cell = grid->model()->index(grid->currentRow(), grid->selectedIndex());
    return cell.isValid() ? cell.data(Qt::DisplayRole).toString() : QString();
  }
  if (auto* view = qobject_cast<const QAbstractItemView*>(object)) {
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? current.data(Qt::DisplayRole).toString() : QString();
  }
  if (auto* widget = qobject_cast<const QWidget*>(object); widget && widget->isWindow())
    return widget->windowTitle();
  return std::nullopt;
}

int fetchRows(QAbstractItemView& view, int rows) {
  QAbstractItemModel* model = view.model();
  if (!model) return 0;
  // A negative `rows` means no limit. The model decides the size of each portion, so the result
  // can exceed the request: with portions of 30, asking for 50 loads 60.
  while ((rows < 0 || model->rowCount() < rows) && model->canFetchMore({})) {
    const int before = model->rowCount();
    model->fetchMore({});
    // A model that says it can fetch more but adds nothing would otherwise keep this loop going
    // forever.
    if (model->rowCount() == before) break;
  }
  return model->rowCount();
}

QStringList gridLines(QAbstractItemView& view) {
  QAbstractItemModel* model = view.model();
  if (!model) return {};
  const int rows = fetchRows(view);
  // Header and rows both follow this one list, so titles and cells stay aligned when columns are
  // hidden. The order is the model's, not that of columns moved on screen.
  QList<int> columns;
  for (int c = 0; c < model->columnCount(); ++c)
    if (columnShown(view, c)) columns.append(c);
  QStringList lines;
  QStringList titles;
  for (int c : columns) titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  lines << titles.join(QStringLiteral(" | "));
  for (int r = 0; r < rows; ++r) {
    QStringList cells;
    for (int c : columns) cells << model->index(r, c).data(Qt::DisplayRole).toString();
    lines << cells.join(QStringLiteral(" | "));
  }
  return lines;
}

int columnByTitle(QAbstractItemView& view, const QString& title) {
  QAbstractItemModel* model = view.model();
  if (!model) return -1;
  // Every shown title is tried first, with exact case, so a title wins over a field name of an
  // earlier column. Among equal titles the first is taken.
  for (int c = 0; c < model->columnCount(); ++c)
    if (columnShown(view, c) &&
        model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
      return c;
  // Only a DataGrid has field names to fall back on, and these match in any case. Hidden columns
  // are passed over here too.
  if (auto* grid = qobject_cast<ui::DataGrid*>(&view))
    for (int c = 0; c < grid->columnCount(); ++c)
      if (columnShown(view, c) &&
          grid->column(c).fieldName().compare(title, Qt::CaseInsensitive) == 0)
        return c;
  return -1;
}

}  // namespace host

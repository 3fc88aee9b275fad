// What a person sees of a control: the visible text of edits, labels, buttons and forms, and the
// cells of grids as they are drawn. Masked edits give their masked text, never what was typed.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QAbstractItemView;
class QObject;
class QWidget;

namespace host {

// The visible text of `object`: an edit's text (a numeric edit's formatted face while it has
// no focus), a label's or button's caption without accelerator marks, a window's title, a grid's
// current cell. None for objects that show no text.
std::optional<QString> visibleText(const QObject* object);

// A grid as it is shown: the titles of the visible columns, then one line per row (every row
// of the data, not only those on screen), cells separated by " | ".
QStringList gridLines(QAbstractItemView& view);

// Reads the rows of a lazily filled grid up to `rows` (all when negative); returns the count.
int fetchRows(QAbstractItemView& view, int rows = -1);

// The model column of the visible column titled `title` (or showing the field of that name);
// -1 when none.
int columnByTitle(QAbstractItemView& view, const QString& title);

// The name a report gives a control: its designer name, else its class.
QString controlName(const QObject* object);

// A caption without its accelerator marks: "&Confirma" reads "Confirma", "&&" reads "&".
QString withoutAccelerators(const QString& caption);

}  // namespace host

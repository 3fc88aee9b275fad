// The script's commands on the controls of the active form. Input goes in as real key and mouse
// events to the focused control, so the forms' key previews, Enter rules, menu shortcuts and
// enter and exit handlers run as they do for a person at the keyboard.
#include "ControlText.h"
#include "ScriptPlayer.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Components.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Screenshot.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace host {

namespace {

QString formClassName(const QObject& form) {
  QString name = QString::fromLatin1(form.metaObject()->className());
  return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// Selects what a text control holds, so that the first character typed replaces it.
void selectContents(QWidget* focused) {
  if (auto* edit = qobject_cast<QLineEdit*>(focused))
    edit->selectAll();
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused))
    spin->selectAll();
  else if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->lineEdit())
    combo->lineEdit()->selectAll();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
    plain->selectAll();
  else if (auto* rich = qobject_cast<QTextEdit*>(focused))
    rich->selectAll();
}

int firstShownColumn(QAbstractItemView& view) {
  QAbstractItemModel* model = view.model();
  auto* table = qobject_cast<QTableView*>(&view);
  for (int c = 0; model && c < model->columnCount(); ++c)
    if (!table || !table->isColumnHidden(c)) return c;
  return 0;
}

// The current cell of a grid: a data grid's current record and selected column.
int currentRow(QAbstractItemView& view) {
  if (auto* grid = qobject_cast<ui::DataGrid*>(&view)) return grid->currentRow();
  return view.currentIndex().row();
}

int currentColumn(QAbstractItemView& view) {
  if (auto* grid = qobject_cast<ui::DataGrid*>(&view)) return grid->selectedIndex();
  const QModelIndex current = view.currentIndex();
  return current.isValid() ? current.column() : firstShownColumn(view);
}

}  // namespace

QObject* ScriptPlayer::resolve(const QString& name) {
  QDialog* form = activeForm();
  if (!form) {
    fail(QStringLiteral("no form is open"));
    return nullptr;
  }
  QObject* found = nullptr;
  if (name.contains(QLatin1Char('.')))
    found = ui::resolvePath(name);
  else if (name == form->objectName() || name == formClassName(*form))
    found = form;
  else
    found = ui::findComponent<QObject>(form, name);
  if (!found) fail(QStringLiteral("no component %1 in form %2").arg(name, ui::formLabel(*form)));
  return found;
}

QWidget* ScriptPlayer::resolveWidget(const QString& name) {
  QObject* object = resolve(name);
  if (!object) return nullptr;
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) fail(QStringLiteral("%1 is not a control").arg(name));
  return widget;
}

bool ScriptPlayer::focusControl(QWidget* target) {
  const QString name = controlName(target);
  if (!target->isVisible()) {
    fail(QStringLiteral("%1 is not visible").arg(name));
    return false;
  }
  if (!target->isEnabled()) {
    fail(QStringLiteral("%1 is disabled").arg(name));
    return false;
  }
  QWidget* window = target->window();
  auto focusInside = [&] {
    QWidget* f = window->focusWidget();
    return f && (f == target || target->isAncestorOf(f));
  };
  if (focusInside()) return true;
  if (target->focusPolicy() == Qt::NoFocus) {
    fail(QStringLiteral("%1 does not take the focus").arg(name));
    return false;
  }
  // As a person clicking into the control: the exit handlers of the control that loses the
  // focus run, and what they raise goes where the dispatcher sends a user action's errors.
  try {
    ui::setFocus(target);
  } catch (...) {
    ui::handleException(std::current_exception());
  }
  if (failed()) return false;
  if (!focusInside()) {
    fail(QStringLiteral("the focus stayed in %1").arg(controlName(window->focusWidget())));
    return false;
  }
  return true;
}

void ScriptPlayer::pressKey(const KeyStroke& stroke) {
  QDialog* form = activeForm();
  QWidget* target = form && form->focusWidget() ? form->focusWidget() : form;
  if (!target) target = QApplication::focusWidget();
  if (!target) {
    fail(QStringLiteral("no control has the focus"));
    return;
  }
  QTest::sendKeyEvent(QTest::Click, target, Qt::Key(stroke.key), stroke.text, stroke.modifiers);
}

void ScriptPlayer::doType(const Command& c) {
  typeText(resolveWidget(c.object), c.text);
}

void ScriptPlayer::typeText(QWidget* w, const QString& text) {
  if (!w) return;
  if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly()) {
    fail(QStringLiteral("%1 is read-only").arg(controlName(w)));
    return;
  }
  if (!focusControl(w)) return;
  selectContents(w->window()->focusWidget());
  if (text.isEmpty()) {
    pressKey(KeyStroke{Qt::Key_Delete, Qt::NoModifier, QString(), QStringLiteral("Delete")});
    return;
  }
  for (QChar ch : text) {
    pressKey(characterKey(ch));
    if (failed()) return;
  }
}

void ScriptPlayer::doTypePassword(const Command& c) {
  // The password comes from the site settings and goes only into the control: no report, no
  // output and no line of the script ever carries it.
  const QString password = passwordOf ? passwordOf(c.text) : QString();
  if (password.isEmpty()) {
    fail(QStringLiteral("the site settings (%1) hold no password for %2")
             .arg(settings::filePath(), c.text));
    return;
  }
  typeText(resolveWidget(c.object), password);
}

void ScriptPlayer::doSignal(const Command& c) {
  QDir().mkpath(outDir_);
  QFile file(QDir(outDir_).filePath(c.text));
  if (!file.open(QIODevice::WriteOnly))
    fail(QStringLiteral("could not write %1").arg(file.fileName()));
}

void ScriptPlayer::doWaitSignal(const Command& c) {
  const QString path = QDir(outDir_).filePath(c.text);
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(path)) {
    if (waited.elapsed() > waitTimeoutMs) {
      fail(QStringLiteral("%1 did not appear within %2 s").arg(path).arg(waitTimeoutMs / 1000));
      return;
    }
    QThread::msleep(5);
  }
}

void ScriptPlayer::doKey(const Command& c) {
  if (!c.object.isEmpty()) {
    QWidget* w = resolveWidget(c.object);
    if (!w || !focusControl(w)) return;
  }
  pressKey(c.key);
}

void ScriptPlayer::doFocus(const Command& c) {
  if (QWidget* w = resolveWidget(c.object)) focusControl(w);
}

void ScriptPlayer::doClick(const Command& c, bool twice) {
  QWidget* w = resolveWidget(c.object);
  if (!w) return;
  if (!w->isVisible()) return fail(QStringLiteral("%1 is not visible").arg(c.object));
  if (!w->isEnabled()) return fail(QStringLiteral("%1 is disabled").arg(c.object));
  QWidget* target = w;
  QPoint at = w->rect().center();
  if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
    // A grid is clicked on its current cell (the first cell when it has none).
    target = view->viewport();
    QModelIndex cell;
    if (view->model() && view->model()->rowCount() > 0)
      cell = view->model()->index(qMax(0, currentRow(*view)), currentColumn(*view));
    if (cell.isValid()) {
      view->scrollTo(cell);
      at = view->visualRect(cell).center();
    } else {
      at = target->rect().center();
    }
  } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    at = QPoint(qMin(8, w->width() / 2), w->height() / 2);  // on the indicator
  }
  if (twice) {
    // A double click begins with a click, which a list needs to know the row pressed.
    if (target != w) QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
  } else
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

QAbstractItemView* ScriptPlayer::gridWithRow(const Command& c) {
  QWidget* w = resolveWidget(c.object);
  if (!w) return nullptr;
  auto* view = qobject_cast<QAbstractItemView*>(w);
  if (!view || !view->model()) {
    fail(QStringLiteral("%1 is not a grid").arg(c.object));
    return nullptr;
  }
  if (!view->isVisible() || !view->isEnabled()) {
    fail(QStringLiteral("%1 is %2")
             .arg(c.object,
                  view->isVisible() ? QStringLiteral("disabled") : QStringLiteral("not visible")));
    return nullptr;
  }
  const int rows = fetchRows(*view, c.row);
  if (c.row > rows) {
    fail(QStringLiteral("the grid has %1 rows").arg(rows));
    return nullptr;
  }
  return view;
}

void ScriptPlayer::doSelect(const Command& c) {
  QAbstractItemView* view = gridWithRow(c);
  if (!view) return;
  int column = currentColumn(*view);
  if (!c.text.isEmpty()) {
    column = columnByTitle(*view, c.text);
    if (column < 0) return fail(QStringLiteral("no visible column titled \"%1\"").arg(c.text));
  }
  // Clicks on cells: first the row in the current column, then the column in that row, so the
  // grid posts the row it leaves before its column hooks run, as Down and Right would.
  auto clickCell = [&](int row, int col) {
    const QModelIndex cell = view->model()->index(row, col);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(cell).center());
  };
  // In a grid of several selected rows the click also picks the row alone, even the current one.
  const bool multiRow = view->selectionMode() == QAbstractItemView::ExtendedSelection;
  if (currentRow(*view) != c.row - 1 || multiRow) clickCell(c.row - 1, currentColumn(*view));
  if (!failed() && currentColumn(*view) != column) clickCell(c.row - 1, column);
  if (failed()) return;
  const int nowRow = currentRow(*view);
  const int nowColumn = currentColumn(*view);
  if (nowRow != c.row - 1 || nowColumn != column)
    fail(QStringLiteral("the grid stayed at row %1, column \"%2\"")
             .arg(nowRow + 1)
             .arg(view->model()->headerData(nowColumn, Qt::Horizontal).toString()));
}

void ScriptPlayer::doSelectWith(const Command& c, Qt::KeyboardModifier key) {
  QAbstractItemView* view = gridWithRow(c);
  if (!view) return;
  if (view->selectionMode() != QAbstractItemView::ExtendedSelection &&
      view->selectionMode() != QAbstractItemView::MultiSelection)
    return fail(QStringLiteral("%1 selects one row only").arg(c.object));
  const QModelIndex cell = view->model()->index(c.row - 1, currentColumn(*view));
  view->scrollTo(cell);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, key, view->visualRect(cell).center());
}

void ScriptPlayer::doExpectSelected(const Command& c) {
  QWidget* w = resolveWidget(c.object);
  if (!w) return;
  auto* view = qobject_cast<QAbstractItemView*>(w);
  if (!view || !view->selectionModel())
    return fail(QStringLiteral("%1 is not a grid").arg(c.object));
  QList<int> selected;
  for (const QModelIndex& i : view->selectionModel()->selectedRows()) selected << i.row() + 1;
  std::sort(selected.begin(), selected.end());
  QList<int> wanted = c.rows;
  std::sort(wanted.begin(), wanted.end());
  if (selected == wanted) return;
  QStringList found;
  for (int row : selected) found << QString::number(row);
  fail(found.isEmpty() ? QStringLiteral("no row is selected")
                       : QStringLiteral("rows %1 are selected").arg(found.join(QLatin1Char(' '))));
}

void ScriptPlayer::doReportLookup(const Command& c) {
  // The library's shared multi-select lookup, reached through Qt's meta-object system: a host
  // knows its name and its call, not its class.
  QWidget* lookup = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("F_PesquisaGlobal5Report")) lookup = w;
  if (!lookup) return fail(QStringLiteral("the library has no F_PesquisaGlobal5Report"));
  QVariant result;
  if (!QMetaObject::invokeMethod(lookup, "OpenFromHost", Qt::DirectConnection,
                                 Q_RETURN_ARG(QVariant, result), Q_ARG(QVariantMap, c.options)))
    return fail(QStringLiteral("F_PesquisaGlobal5Report cannot be opened by a host"));
  if (failed()) return;
  if (!result.isValid())
    print(QStringLiteral("result: (nothing)"));
  else if (result.toStringList().isEmpty())
    print(QStringLiteral("result: (empty list)"));
  else
    print(QStringLiteral("result: ") + result.toStringList().join(QStringLiteral(" | ")));
}

void ScriptPlayer::doExpect(const Command& c) {
  QObject* object = resolve(c.object);
  if (!object) return;
  const std::optional<QString> text = visibleText(object);
  if (!text)
    fail(QStringLiteral("%1 shows no text").arg(c.object));
  else if (*text != c.text)
    fail(QStringLiteral("found \"%1\"").arg(*text));
}

void ScriptPlayer::doDump(const Command& c) {
  QObject* object = resolve(c.object);
  if (!object) return;
  if (auto* view = qobject_cast<QAbstractItemView*>(object)) {
    for (const QString& line : gridLines(*view)) print(line);
    return;
  }
  const std::optional<QString> text = visibleText(object);
  if (!text) return fail(QStringLiteral("%1 shows no text").arg(c.object));
  print(*text);
}

void ScriptPlayer::doWaitFor(const Command& c) {
  const QPointer<QDialog> form(activeForm());
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    QObject* object = resolve(c.object);  // looked up again: a list may rebuild its rows
    if (!object) return;
    const std::optional<QString> text = visibleText(object);
    if (!text) return fail(QStringLiteral("%1 shows no text").arg(c.object));
    if (*text == c.text || failed()) return;
    if (clock.elapsed() >= qint64(c.seconds) * 1000)
      return fail(QStringLiteral("found \"%1\" after %2 s").arg(*text).arg(c.seconds));
    // The screens go on meanwhile: a device's input handled, a list read again, a box shown.
    QEventLoop pause;
    QTimer::singleShot(20, &pause, &QEventLoop::quit);
    pause.exec();
    if (!form || !form->isVisible()) return fail(QStringLiteral("the form closed while waiting"));
  }
}

void ScriptPlayer::doScreenshot(const Command& c) {
  QDialog* form = activeForm();
  if (!form) return fail(QStringLiteral("no form is open"));
  const QString path = QDir(outDir_).filePath(c.text + QStringLiteral(".png"));
  if (!ui::saveScreenshot(*form, path)) fail(QStringLiteral("could not write %1").arg(path));
}

}  // namespace host

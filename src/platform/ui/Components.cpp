// Component lookup by path.
#include "Components.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

namespace ui {

namespace {

// Finds components by dotted path and builds such paths. walk() does the search and reports the
// part that failed; resolvePath() drops that report, while requirePath() puts it into its
// exception. componentPath() goes the other way and names just the window and the component,
// leaving out the panels between them.
QObject* walk(const QString& path, const QObject* root, QString* missing) {
  const QStringList parts = path.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  // Empty parts are skipped, so "" and "." both end here, before parts[0] is read.
  if (parts.isEmpty()) {
    *missing = path;
    return nullptr;
  }
  QObject* current = nullptr;
  int next = 1;
  if (root && root->objectName() == parts[0]) {
    current = const_cast<QObject*>(root);
  } else if (root) {
    // With a root given, the search stays below it and never falls back to the other windows.
    current = root->findChild<QObject*>(parts[0]);
  } else {
    // Visible windows first: a hidden form of the same name is an older instance.
    for (int pass = 0; pass < 2 && !current; ++pass)
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == parts[0] && (pass == 1 || w->isVisible())) {
          current = w;
          break;
        }
  }
  if (!current) {
    *missing = parts[0];
    return nullptr;
  }
  for (; next < parts.size(); ++next) {
    // The search is recursive, so "Form.OK" also finds an OK inside a panel. If Panel is missing
    // in "Form.Panel.OK", the reported part is "Form.Panel".
    QObject* child = current->findChild<QObject*>(parts[next]);
    if (!child) {
      *missing = parts.mid(0, next + 1).join(QLatin1Char('.'));
      return nullptr;
    }
    current = child;
  }
  return current;
}

}  // namespace

QObject* resolvePath(const QString& path, const QObject* root) {
  QString missing;
  return walk(path, root, &missing);
}

QObject* requirePath(const QString& path, const QObject* root) {
  QString missing;
  QObject* found = walk(path, root, &missing);
  if (!found)
    throw std::runtime_error(QStringLiteral("component not found: %1").arg(missing).toStdString());
  return found;
}

QString componentPath(const QObject* component) {
  if (!component) return {};
  const QObject* top = component;
  if (auto* w = qobject_cast<const QWidget*>(component))
    top = w->window();
  else
    while (top->parent()) top = top->parent();
  // A window, or an object without a parent, is its own top and gets its bare name.
  if (top == component) return component->objectName();
  return top->objectName() + QLatin1Char('.') + component->objectName();
}

}  // namespace ui

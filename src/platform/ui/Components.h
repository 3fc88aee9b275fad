// Named components: a form's controls carry their designer names as objectName, and tests and
// scripts find them by name or by a "Form.Component" path.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

class QWidget;

namespace ui {

// Creates a component with its designer name: `auto* B_OK = ui::make<SpeedButton>(bar, "B_OK")`.
template <class T, class Parent, class... Args>
T* make(Parent* parent, const char* name, Args&&... args) {
  T* component = new T(std::forward<Args>(args)..., parent);
  component->setObjectName(QString::fromLatin1(name));
  return component;
}

// The component named `name` below `root` (the nearest when several carry it), or nullptr.
template <class T = QObject>
T* findComponent(const QObject* root, const QString& name) {
  if (!root) return nullptr;
  return root->findChild<T*>(name);
}

// Resolves "Form.Component" or "Form.Panel.Component": the first part names a top-level
// window (or `root` itself when given and so named), each further part a component below the
// previous one. nullptr when any part is missing.
QObject* resolvePath(const QString& path, const QObject* root = nullptr);

template <class T>
T* resolve(const QString& path, const QObject* root = nullptr) {
  return qobject_cast<T*>(resolvePath(path, root));
}

// Like resolvePath, but raises std::runtime_error naming the missing part.
QObject* requirePath(const QString& path, const QObject* root = nullptr);

// "Form.Component": the component's name prefixed by its window's name.
QString componentPath(const QObject* component);

}  // namespace ui

// Reads what a shared library offers the dynamic linker, straight from its ELF file: the symbols
// it defines in its dynamic symbol table (with their symbol versions) and its SONAME.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace hosttest {

struct DynamicSymbol {
  QString name;
  QString version;        // the version node the symbol is defined under; empty: none
  bool absolute = false;  // an SHN_ABS entry (the linker's own entry of a version node)
};

struct DynamicInterface {
  QList<DynamicSymbol> defined;  // every defined entry of the dynamic symbol table
  QString soname;
};

// nullopt with `error` set when the file cannot be read or is not a well-formed ELF shared object
// of this machine's byte order.
std::optional<DynamicInterface> readDynamicInterface(const QString& path, QString& error);

}  // namespace hosttest

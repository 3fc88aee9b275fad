// dlopen and dlsym of the delivery library.
#include "LibraryLoader.h"

#include <dlfcn.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace host {

namespace {

// Finds the delivery library, loads it with dlopen and binds its three entries to the members of a
// PluginLibrary. load hands out an object with every entry resolved, or null and a message. The
// object owns the dlopen handle, so the entries are callable only while it lives.
template <class Fn>
bool resolveEntry(void* handle, const char* name, Fn& entry, QString& error) {
  // Clears an older error, so that the text read below belongs to this lookup.
  dlerror();
  void* symbol = dlsym(handle, name);
  if (!symbol) {
    const char* why = dlerror();
    error =
        QStringLiteral("entry %1 not found: %2")
            .arg(QString::fromLatin1(name), QString::fromLocal8Bit(why ? why : "no such symbol"));
    return false;
  }
  entry = reinterpret_cast<Fn>(symbol);
  return true;
}

}  // namespace

QString libraryLocation(const QString& explicitPath) {
  // dlopen searches its library paths for a name without a slash; the absolute path makes it open
  // exactly the file given.
  if (!explicitPath.isEmpty()) return QFileInfo(explicitPath).absoluteFilePath();
  const QString beside =
      QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kLibraryFileName));
  if (QFileInfo::exists(beside)) return beside;
  return QString::fromLatin1(kLibraryFileName);
}

std::unique_ptr<PluginLibrary> PluginLibrary::load(const QString& location, QString& error) {
  std::unique_ptr<PluginLibrary> library(new PluginLibrary);
  library->location_ = location;
  // RTLD_LOCAL: the library's own symbols stay its own; the engine and the UI layer are shared
  // through the shared libraries both sides link.
  library->handle_ = dlopen(QFile::encodeName(location).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!library->handle_) {
    const char* why = dlerror();
    error = QStringLiteral("cannot load %1: %2")
                .arg(location, QString::fromLocal8Bit(why ? why : "unknown error"));
    return nullptr;
  }
  // If an entry is missing, the return destroys `library`, whose destructor unloads it again.
  if (!resolveEntry(library->handle_, "DBSync", library->DBSync, error) ||
      !resolveEntry(library->handle_, "executa_saida_material", library->executa_saida_material,
                    error) ||
      !resolveEntry(library->handle_, "LibExit", library->LibExit, error))
    return nullptr;
  return library;
}

PluginLibrary::~PluginLibrary() {
  if (handle_) dlclose(handle_);
}

}  // namespace host

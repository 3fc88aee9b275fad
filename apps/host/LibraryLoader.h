// Loading the delivery library as an ERP host does: dlopen, the three entries resolved with
// dlsym through the function pointer types of entrega.h, dlclose when done.
#pragma once

#include "entrega/entrega.h"

#include <QString>
#include <memory>

namespace host {

// The file name the host looks for.
inline constexpr const char* kLibraryFileName = "libentrega.so";

// Where the library is taken from: `explicitPath` when given; else the library next to the
// executable; else the bare file name, which the loader finds through the executable's run
// path (the build tree) or the system's library folders.
QString libraryLocation(const QString& explicitPath);

class PluginLibrary {
 public:
  // Loads the library and resolves its entries; nullptr with `error` set when either fails.
  static std::unique_ptr<PluginLibrary> load(const QString& location, QString& error);
  ~PluginLibrary();  // dlclose
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  EntregaDBSyncFn DBSync = nullptr;
  EntregaExecutaSaidaMaterialFn executa_saida_material = nullptr;
  EntregaLibExitFn LibExit = nullptr;

  QString location() const { return location_; }

 private:
  PluginLibrary() = default;
  void* handle_ = nullptr;
  QString location_;
};

}  // namespace host

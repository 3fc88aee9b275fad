// The host's run: open the session, hand it to the library, show the screen, shut down in the
// order a host must (LibExit, close the session, unload).
#include "HostRun.h"

#include "HostSession.h"
#include "LibraryLoader.h"
#include "ScriptPlayer.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PrintDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <exception>
#include <optional>

namespace host {

namespace {

void say(const QString& text) {
  QTextStream err(stderr);
  err << "entrega-host: " << text << '\n';
}

// Forms the library released with deleteLater go now, while its code is still loaded.
void flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Calls an entry of the library. A refusal (the library has shown the user why) is reported; so
// is an exception, which a library built for the earlier header may still raise.
template <class F>
bool callEntry(const char* name, F&& call) {
  try {
    if (call() == ENTREGA_OK) return true;
    say(QStringLiteral("%1 failed").arg(QString::fromLatin1(name)));
  } catch (const std::exception& e) {
    say(QStringLiteral("%1 failed: %2").arg(QString::fromLatin1(name), ui::exceptionMessage(e)));
  } catch (...) {
    say(QStringLiteral("%1 failed").arg(QString::fromLatin1(name)));
  }
  return false;
}

std::optional<Script> readScript(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    say(QStringLiteral("cannot read the script %1: %2").arg(path, file.errorString()));
    return std::nullopt;
  }
  Script script = parseScript(QString::fromUtf8(file.readAll()));
  if (!script.errors.isEmpty()) {
    for (const ScriptError& e : script.errors)
      say(QStringLiteral("%1:%2: %3").arg(path).arg(e.line).arg(e.message));
    return std::nullopt;
  }
  return script;
}

}  // namespace

int runHost(const HostOptions& options) {
  std::optional<Script> script;
  if (!options.script.isEmpty()) {
    script = readScript(options.script);
    if (!script) return 2;
  }

  if (options.odbc.isEmpty()) {
    try {
      if (options.demo && createDemoServerIfMissing(options.db))
        say(QStringLiteral("created the demo server %1").arg(options.db));
    } catch (const std::exception& e) {
      say(QStringLiteral("cannot create the demo server %1: %2")
              .arg(options.db, ui::exceptionMessage(e)));
      return 1;
    }
    if (!QFileInfo::exists(options.db)) {
      say(QStringLiteral("%1 does not exist (--demo creates it)").arg(options.db));
      return 2;
    }
  }

  HostSession session;
  try {
    if (options.odbc.isEmpty())
      session.open(options.db, options.company);
    else
      session.openOdbc(options.odbc, options.dialect, options.company);
    session.writeLibraryParameters(options.company);
  } catch (const std::exception& e) {
    say(ui::exceptionMessage(e));
    return 1;
  }

  QString error;
  std::unique_ptr<PluginLibrary> library =
      PluginLibrary::load(libraryLocation(options.library), error);
  if (!library) {
    say(error);
    return 1;
  }

  std::optional<ScriptPlayer> player;
  ui::DialogService* previousDialogs = nullptr;
  ui::ModalHost* previousModals = nullptr;
  ui::PrintDialogService* previousPrinters = nullptr;
  if (script) {
    player.emplace(script->commands, options.out.isEmpty() ? QStringLiteral(".") : options.out);
    previousDialogs = ui::setDialogService(&*player);
    previousModals = ui::setModalHost(&*player);
    previousPrinters = ui::setPrintDialogService(&*player);
  }

  bool ok = callEntry("DBSync", [&] { return library->DBSync(0, session.libraryHandle(), 0); });
  if (ok) {
    if (player) {
      // Errors that reach the library's handler are quoted in the report of the failed step.
      ui::ExceptionHandler libraryHandler = ui::setExceptionHandler({});
      ui::setExceptionHandler([&player, libraryHandler](const std::exception& e) {
        player->noteError(ui::exceptionMessage(e));
        if (libraryHandler)
          libraryHandler(e);
        else
          ui::messageDlg(ui::exceptionMessage(e), ui::MsgKind::Error, ui::MsgButtons::Ok);
      });
      player->expectScreen();
    }
    ok = callEntry("executa_saida_material", [&] { return library->executa_saida_material(0, 1); });
  }
  if (player) player->finish();
  flushDeletes();
  ok = callEntry("LibExit", [&] { return library->LibExit(); }) && ok;
  flushDeletes();

  // Nothing of the library may stay installed in the shared UI layer once it is unloaded.
  ui::setExceptionHandler({});
  if (player) {
    ui::setModalHost(previousModals);
    ui::setDialogService(previousDialogs);
    ui::setPrintDialogService(previousPrinters);
  }
  session.close();
  library.reset();

  if (player) {
    if (player->failed()) {
      say(describeFailure(*player->failure(), options.script));
      return 1;
    }
    if (!ok) return 1;
    say(QStringLiteral("%1: passed (%2 steps)").arg(options.script).arg(player->stepsPlayed()));
    return 0;
  }
  return ok ? 0 : 1;
}

}  // namespace host

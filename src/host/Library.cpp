// The library's lifecycle.
#include "Library.h"

#include "data/DataModuleLibrary.h"
#include "data/SharedRoutines.h"
#include "delivery/TF_Saida_Material.h"
#include "errors/TF_Erro.h"
#include "forms/FormState.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/odbc/OdbcDriver.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "print/ReportHooks.h"

#include <QApplication>
#include <QLocale>
#include <QPrinter>

namespace entrega {

namespace {

constexpr qint64 kClockToleranceMs = 3 * 3600 * 1000;  // 0.125 day

// Message boxes and modal forms need an application object; a host that has none gets one.
void ensureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "entrega";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Numbers use the system's separators; without a real locale the product's Brazilian ones stay.
void setFormatSettings() {
  db::FormatSettings& fs = db::FormatSettings::current();
  const QLocale system = QLocale::system();
  if (system.language() != QLocale::C) {
    fs.decimalSeparator = system.decimalPoint().at(0);
    fs.thousandSeparator =
        system.groupSeparator().isEmpty() ? QChar(u'.') : system.groupSeparator().at(0);
  }
  fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

// A host's own ODBC connection, adopted by DBSync for as long as the library works on it.
std::unique_ptr<db::ConnectionHandle>& adoptedHandle() {
  static std::unique_ptr<db::ConnectionHandle> handle;
  return handle;
}

// The handle to attach: the engine's own, or one made for the host's SQLHDBC (an opaque pointer
// from a host may be anything; both are checked before use).
db::ConnectionHandle* hostHandle(void* pointer, std::unique_ptr<db::ConnectionHandle>& adopted) {
  if (db::ConnectionHandle* handle = db::ConnectionHandle::find(pointer)) return handle;
  db::ConnectParams params;
  const QString dialect = settings::value(settings::Key::Dialect).trimmed();
  if (!dialect.isEmpty()) params.insert(QStringLiteral("DIALECT"), dialect);
  adopted = db::odbc::adoptConnection(db::Session::defaultSession(), pointer, params);
  if (!adopted)
    throw db::DatabaseError(QStringLiteral("Invalid database handle"), 0, db::ErrorCategory::State);
  return adopted.get();
}

// Clears the global, then frees the form it held.
template <class Global>
void freeForm(Global& global) {
  ui::Form* form = global;
  global = nullptr;
  if (form) ui::releaseForm(form);
}

}  // namespace

void LibraryStart() {
  ensureApplication();
  // The grid and editor controls of this library need no start call of their own.
  F_PesquisaGlobal = ui::createForm<TF_PesquisaGlobal>().release();
  F_PesquisaGlobal2 = ui::createForm<TF_PesquisaGlobal2>().release();
  F_PesquisaGlobal5 = ui::createForm<TF_PesquisaGlobal5>().release();
  F_PesquisaGlobal5Report = ui::createForm<TF_PesquisaGlobal5Report>().release();
  F_Erro = ui::createForm<TF_Erro>().release();
  DataModule_Library = new TDataModule_Library(QApplication::instance());
  setFormatSettings();
  // Report previews and print dialogs are modal forms like any other, and reports ask the print
  // dialog service where to print, like every print of the library.
  installReportHooks();
}

void DBSync(void* pointer) {
  ensureApplication();
  ui::setExceptionHandler([](const std::exception& e) {
    if (F_Erro) F_Erro->Translate(nullptr, e);
  });
  db::Database& database = *DataModule_Library->Database1;
  database.closeDataSets();
  database.close();
  std::unique_ptr<db::ConnectionHandle> adopted;
  db::ConnectionHandle* handle = hostHandle(pointer, adopted);
  database.attach(handle);
  if (adopted) adoptedHandle() = std::move(adopted);  // the one adopted before is done with
  const QString lines = ParametrosSessaoBDE();
  database.detach();
  QStringList params;
  for (const QString& line : lines.split(QLatin1Char('\n')))
    if (!line.isEmpty()) params << line;
  database.setParams(params);
  database.attach(handle);
  bool ok = false;
  const int language = database.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
  DataModule_Library->siLangDispatcher_Main.activeLanguage = ok ? language : 1;
}

bool clocksAgree(const QDateTime& server, const QDateTime& local) {
  return !(server.addMSecs(-kClockToleranceMs) > local ||
           server.addMSecs(kClockToleranceMs) < local);
}

bool ExecutaSaidaMaterial(bool modal) {
  return ui::guarded([modal] {
    auto form = ui::createForm<TF_Saida_Material>();
    F_Saida_Material = form.get();
    const QDateTime server = DataHoraServidor();
    const QDateTime local = localNow();
    if (!modal) {
      form.release()->show();  // it frees itself when it closes
      return;
    }
    if (!clocksAgree(server, local))
      ui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                     ui::MsgKind::Warning, ui::MsgButtons::Ok);
    else
      form->ShowModal();
  });
}

void LibExit() {
  freeForm(F_PesquisaGlobal);
  freeForm(F_PesquisaGlobal2);
  freeForm(F_PesquisaGlobal5);
  freeForm(F_Erro);
  ui::setExceptionHandler({});  // the error dialog is gone
  TDataModule_Library* module = DataModule_Library;
  DataModule_Library = nullptr;
  delete module;
  adoptedHandle().reset();               // the host closes its connection after LibExit
  forms::setCurrentFormName(QString());  // the library ends; the flag of a created form stays
}

void LibraryEnd() {
  // Without an application object (the host has ended) there is nothing left to free it with.
  if (QCoreApplication::instance())
    freeForm(F_PesquisaGlobal5Report);
  else
    F_PesquisaGlobal5Report = nullptr;
}

}  // namespace entrega

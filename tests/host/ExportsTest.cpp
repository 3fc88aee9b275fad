// libentrega.so as a host sees it: the symbols it exports, its version, and entries that report
// every failure to the user and as a status instead of raising into the host.
#include "DemoServer.h"
#include "DynamicSymbols.h"
#include "UiTestSupport.h"

#include "entrega/entrega.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"

#include <dlfcn.h>
#include <QAbstractButton>
#include <QFile>
#include <QPlainTextEdit>
#include <algorithm>

namespace {

using hosttest::DynamicSymbol;

const QString kLibrary = QStringLiteral(ENTREGA_LIBRARY_FILE);

QStringList names(const QList<DynamicSymbol>& symbols) {
  QStringList out;
  for (const DynamicSymbol& s : symbols) out << s.name;
  out.sort();
  return out;
}

TEST(ExportedSymbols, OnlyTheThreeEntriesUnderTheInterfaceVersion) {
  QString error;
  const auto library = hosttest::readDynamicInterface(kLibrary, error);
  ASSERT_TRUE(library) << error.toStdString();
  QList<DynamicSymbol> entries, versionNodes;
  for (const DynamicSymbol& s : library->defined) (s.absolute ? versionNodes : entries) << s;
  EXPECT_EQ(names(entries), (QStringList{"DBSync", "LibExit", "executa_saida_material"}));
  for (const DynamicSymbol& s : entries)
    EXPECT_EQ(s.version, QLatin1String(ENTREGA_SYMBOL_VERSION)) << s.name.toStdString();
  EXPECT_EQ(names(versionNodes), QStringList{QLatin1String(ENTREGA_SYMBOL_VERSION)});
  EXPECT_EQ(library->soname, QStringLiteral("libentrega.so.1"));
}

// The reader sees what an ordinary shared library exports, so an empty or short list above is
// the library's doing, not the reader's.
TEST(ExportedSymbols, TheReaderListsAnOrdinaryLibrarysExports) {
  QString error;
  const auto engine = hosttest::readDynamicInterface(QStringLiteral(ENGINE_LIBRARY_FILE), error);
  ASSERT_TRUE(engine) << error.toStdString();
  EXPECT_GT(engine->defined.size(), 100);
  EXPECT_TRUE(std::any_of(engine->defined.begin(), engine->defined.end(), [](const auto& s) {
    return s.name.contains(QLatin1String("DatabaseError")) && !s.absolute;
  }));
}

// The test doubles and the demo data generator live in libraries of their own; the libraries a
// site installs carry neither.
TEST(ExportedSymbols, TheShippedLibrariesCarryNoTestDoubleAndNoDemoData) {
  const QStringList libraries{QStringLiteral(ENGINE_LIBRARY_FILE), QStringLiteral(UI_LIBRARY_FILE)};
  const QStringList foreign{"MemoryDataSet",  "ScriptedDialogs", "ScriptedPrintDialogs",
                            "ScriptedModals", "createDemoData",  "6server4demo"};
  for (const QString& file : libraries) {
    QString error;
    const auto library = hosttest::readDynamicInterface(file, error);
    ASSERT_TRUE(library) << error.toStdString();
    EXPECT_GT(library->defined.size(), 100) << file.toStdString();
    for (const DynamicSymbol& s : library->defined)
      for (const QString& name : foreign)
        EXPECT_FALSE(s.name.contains(name)) << file.toStdString() << ": " << s.name.toStdString();
  }
}

TEST(ExportedSymbols, AFileThatIsNoSharedLibraryIsRefused) {
  QString error;
  EXPECT_FALSE(hosttest::readDynamicInterface(QStringLiteral(ENTREGA_SOURCE_FILE), error));
  EXPECT_EQ(error, QStringLiteral("not an ELF file"));
  EXPECT_FALSE(hosttest::readDynamicInterface(QStringLiteral("/nonexistent/libx.so"), error));
}

// The library loaded as a host loads it, its entries resolved at their interface version.
class ExportsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    host = server.openDatabase(QStringLiteral("HOST_DB"));
    handle = dlopen(QFile::encodeName(kLibrary).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    DBSync = resolve<EntregaDBSyncFn>("DBSync");
    executa_saida_material = resolve<EntregaExecutaSaidaMaterialFn>("executa_saida_material");
    LibExit = resolve<EntregaLibExitFn>("LibExit");
    ASSERT_TRUE(DBSync && executa_saida_material && LibExit);
  }

  void TearDown() override {
    if (LibExit) {
      EXPECT_EQ(LibExit(), ENTREGA_OK);
    }
    uitest::flushDeletes();
    ui::setExceptionHandler({});  // the library's handler goes with the library
    if (handle) dlclose(handle);
    host.reset();
    UiTest::TearDown();
  }

  template <class Fn>
  Fn resolve(const char* name) {
    return reinterpret_cast<Fn>(dlvsym(handle, name, ENTREGA_SYMBOL_VERSION));
  }

  // The error dialog is expected to show `message`; its OK button closes it.
  void expectErrorDialog(const QString& message) {
    modals.expect(QStringLiteral("F_Erro"), [message](QDialog& dialog) {
      auto* memo = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
      ASSERT_NE(memo, nullptr);
      EXPECT_TRUE(memo->toPlainText().contains(message)) << memo->toPlainText().toStdString();
      dialog.findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
    });
  }

  screentest::DemoServer server;
  std::unique_ptr<db::Database> host;
  void* handle = nullptr;
  EntregaDBSyncFn DBSync = nullptr;
  EntregaExecutaSaidaMaterialFn executa_saida_material = nullptr;
  EntregaLibExitFn LibExit = nullptr;
};

TEST_F(ExportsTest, DBSyncAdoptsTheHostConnection) {
  EXPECT_EQ(DBSync(0, host->handle(), 0), ENTREGA_OK);
}

TEST_F(ExportsTest, ARefusedHandleIsShownInTheErrorDialogAndReturnsFailure) {
  db::Session other;
  auto foreign =
      other.connect(QStringLiteral("ORACLE"), {{QStringLiteral("SERVER NAME"), server.path()}});
  expectErrorDialog(QStringLiteral("Database handle owned by a different session"));
  EXPECT_EQ(DBSync(0, foreign.get(), 0), ENTREGA_FAILED);

  expectErrorDialog(QStringLiteral("Invalid database handle"));
  EXPECT_EQ(DBSync(0, nullptr, 0), ENTREGA_FAILED);

  EXPECT_EQ(DBSync(0, host->handle(), 0), ENTREGA_OK) << "a later good handle is adopted";
}

TEST_F(ExportsTest, AfterLibExitTheEntriesRefuseWithoutTouchingFreedObjects) {
  ASSERT_EQ(DBSync(0, host->handle(), 0), ENTREGA_OK);
  EXPECT_EQ(LibExit(), ENTREGA_OK);
  // The error dialog is gone with the rest: the refusal comes in a message box.
  const QString closed = QStringLiteral("A biblioteca de entrega de materiais já foi encerrada");
  dialogs.expect(closed + QStringLiteral(" (LibExit)."));
  EXPECT_EQ(executa_saida_material(0, 1), ENTREGA_FAILED);
  dialogs.expect(closed + QStringLiteral(" (LibExit)."));
  EXPECT_EQ(DBSync(0, host->handle(), 0), ENTREGA_FAILED);
  EXPECT_EQ(LibExit(), ENTREGA_OK) << "a second LibExit frees nothing more";
}

}  // namespace

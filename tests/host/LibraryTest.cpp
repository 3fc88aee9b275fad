// The library's lifecycle: start, the hand-over of the host's connection and parameters, the
// clock rule of the modal screen, and the release of the shared objects.
#include "DemoServer.h"
#include "QtPrinters.h"
#include "UiTestSupport.h"

#include "data/DataModuleLibrary.h"
#include "data/SharedRoutines.h"
#include "delivery/TF_Saida_Material.h"
#include "errors/TF_Erro.h"
#include "forms/FormState.h"
#include "host/Library.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/db/Error.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/ui/TNumEdit.h"

#include <QPointer>

using namespace entrega;

namespace {

class LibraryTest : public uitest::UiTest {
 protected:
  // The host's connection is open before the library starts, but LibraryStart does not use it;
  // DBSync hands it over later.
  void SetUp() override {
    UiTest::SetUp();
    host = server.openDatabase(QStringLiteral("HOST_DB"));
    LibraryStart();
  }

  // The library lets go of its objects before the host's connection is closed. LibExit also runs
  // here after tests that have already called it, so it has to bear being repeated.
  void TearDown() override {
    LibExit();
    LibraryEnd();
    // Both clocks are global settings. Left in place, the fixed times would carry over into the
    // tests that follow.
    db::sqlite::setServerClock({});
    setLocalClock({});
    host.reset();
    UiTest::TearDown();
  }

  // What a host writes for the library before DBSync: one row per parameter.
  void writeSessionRows(const QList<QPair<QString, QString>>& rows) {
    // Raised before use, so the rows get 1, 2, 3 and so on in `n_value`. DBSync is expected to
    // list the parameters in that same order.
    int order = 0;
    for (const auto& [name, value] : rows) {
      auto q = db::makeTempQuery(QStringLiteral("HOST_DB"));
      q->setSql({QStringLiteral(
          "INSERT INTO orvex.orvex_session (name, c_value, n_value) VALUES (:N, :C, :O)")});
      q->paramByName("N").setAsString(name);
      q->paramByName("C").setAsString(value);
      q->paramByName("O").setAsFloat(++order);
      q->execSql();
    }
  }

  // Counts on the host's connection, so it shows what DBSync has left behind in the host's own
  // table.
  int sessionRows() {
    auto q = db::makeTempQuery(QStringLiteral("HOST_DB"));
    q->setSql({QStringLiteral("SELECT COUNT(*) FROM orvex.orvex_session")});
    q->open();
    return int(q->field(0).asInteger());
  }

  // The lambdas are called after this function has returned, so they hold copies of the times;
  // references would dangle. The parameter `server` hides the member of the same name.
  void fixClocks(const QDateTime& server, const QDateTime& local) {
    db::sqlite::setServerClock([server] { return server; });
    setLocalClock([local] { return local; });
  }

  // Declared before `host`, so the server outlives the connection opened on it.
  screentest::DemoServer server;
  std::unique_ptr<db::Database> host;
};

TEST_F(LibraryTest, StartCreatesTheSharedObjects) {
  EXPECT_NE(F_PesquisaGlobal, nullptr);
  EXPECT_NE(F_PesquisaGlobal2, nullptr);
  EXPECT_NE(F_PesquisaGlobal5, nullptr);
  ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5Report->objectName(), "F_PesquisaGlobal5Report");
  EXPECT_TRUE(F_PesquisaGlobal5Report->parametrosPesquisa.Sql.isEmpty());
  EXPECT_NE(F_Erro, nullptr);
  ASSERT_NE(DataModule_Library, nullptr);
  // The database has its name from the start but stays unconnected until DBSync gives it a handle.
  EXPECT_EQ(DataModule_Library->Database1->databaseName(), "Data_Base");
  EXPECT_FALSE(DataModule_Library->Database1->connected());
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, 1);
  EXPECT_EQ(db::FormatSettings::current().shortDateFormat, "dd/mm/yyyy");
}

TEST_F(LibraryTest, DBSyncAdoptsTheHostConnectionAndReadsItsParametersOnce) {
  // Three of the four names carry the `*BDE*` prefix. Those are taken with the prefix cut off, so
  // `*BDE*LANGUAGE` becomes `LANGUAGE=2`; the unprefixed row is skipped without leaving a gap in
  // the list.
  writeSessionRows({{"*BDE*SERVER NAME", server.path()},
                    {"*BDE*USER NAME", "ENTREGA_APP"},
                    {"HOST ONLY", "x"},
                    {"*BDE*LANGUAGE", "2"}});
  DBSync(host->handle());
  db::Database& database = *DataModule_Library->Database1;
  // The very same handle, not a second connection opened with the same parameters.
  EXPECT_EQ(database.handle(), host->handle());
  EXPECT_EQ(database.params(),
            (QStringList{"SERVER NAME=" + server.path(), "USER NAME=ENTREGA_APP", "LANGUAGE=2"}));
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, 2);
  // Four rows were written and three were consumed, which leaves 4 - 3 = 1.
  EXPECT_EQ(sessionRows(), 1);  // the library's rows are gone, the host's own row stays
  // The library works inside the host's session: same user, same current company.
  EXPECT_EQ(UsuarioBanco(), "ORVEX");

  // A repeated call starts afresh: the earlier parameters are dropped and the language goes back
  // to 1, not kept at 2.
  DBSync(host->handle());  // nothing left to read
  EXPECT_TRUE(database.params().isEmpty());
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, 1);
}

TEST_F(LibraryTest, LanguageDefaultsToPortuguese) {
  // Text that is not a number and empty text both fall back to 1, while the blanks around 3 are
  // ignored.
  for (const QString& value : {QString("abc"), QString(), QString(" 3 ")}) {
    // The DBSync of the previous round consumed its row, so each round reads just the value
    // written here.
    writeSessionRows({{"*BDE*LANGUAGE", value}});
    DBSync(host->handle());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage, value == " 3 " ? 3 : 1)
        << value.toStdString();
  }
}

TEST_F(LibraryTest, DBSyncClosesTheDataSetsOpenOnTheConnection) {
  DBSync(host->handle());
  db::Query open;
  open.setSql({"SELECT * FROM DUAL"});
  open.open();
  // The handle is the one already adopted, yet the open query is closed: DBSync does not skip its
  // work when the handle is unchanged.
  DBSync(host->handle());
  EXPECT_FALSE(open.active());
}

TEST_F(LibraryTest, AHandleOfAnotherSessionIsRefused) {
  // The handle leads to the same server file as the host's, so the session that owns it is the
  // ground for the refusal. `other` is declared first and so outlives the handle made from it.
  db::Session other;
  auto foreign =
      other.connect(QStringLiteral("ORACLE"), {{QStringLiteral("SERVER NAME"), server.path()}});
  try {
    DBSync(foreign.get());
    // Without this line the test would pass when nothing is thrown.
    FAIL() << "a foreign handle was adopted";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.message(), "Database handle owned by a different session");
  }
}

struct ClockCase {
  const char* name;
  // Positive when the server is ahead of the local clock, negative when it is behind.
  qint64 serverAheadSeconds;
  bool opens;
};

// GoogleTest finds this by the argument's type and prints the case name; otherwise it would print
// the bytes of the struct.
void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.name;
}

class ClockRule : public LibraryTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockRule, TheModalScreenOpensOnlyWithinThreeHours) {
  DBSync(host->handle());
  const QDateTime local(QDate(2026, 12, 15), QTime(12, 0, 0));
  // The local clock stands at 12:00:00. An offset of 10800 puts the server at 15:00:00, which
  // still opens the screen; 10801 gives 15:00:01, which does not.
  fixClocks(local.addSecs(GetParam().serverAheadSeconds), local);
  // The expectation is registered before the call, since the window or the warning appears while
  // ExecutaSaidaMaterial is running.
  if (GetParam().opens) {
    modals.expect("F_Saida_Material", [](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), "Entrega de Materiais");
      d.reject();
    });
  } else {
    dialogs.expect({"Data/hora do servidor é muito diferente do computador local.",
                    ui::MsgButton::Ok,
                    ui::MsgKind::Warning,
                    {},
                    ui::MsgButtons::Ok});
  }
  ExecutaSaidaMaterial(true);
  // Runs the pending deferred deletes, so the null check below sees the final state.
  uitest::flushDeletes();
  EXPECT_EQ(F_Saida_Material, nullptr);  // freed either way
}

// The cases sit on the limit and one second past it, in both directions, so a strict comparison or
// a missing absolute value would show up.
INSTANTIATE_TEST_SUITE_P(Cases, ClockRule,
                         ::testing::Values(ClockCase{"Equal", 0, true},
                                           ClockCase{"ExactlyThreeHoursAhead", 3 * 3600, true},
                                           ClockCase{"ExactlyThreeHoursBehind", -3 * 3600, true},
                                           ClockCase{"OneSecondMoreAhead", 3 * 3600 + 1, false},
                                           ClockCase{"OneSecondMoreBehind", -3 * 3600 - 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryTest, ModelessScreensAreIndependentAndFreeThemselves) {
  DBSync(host->handle());
  // The clocks are four years apart, far beyond the three hours allowed for a modal screen, so the
  // two screens opening shows that the modeless path skips that rule.
  fixClocks(QDateTime(QDate(2026, 1, 1), QTime(8, 0)),
            QDateTime(QDate(2030, 1, 1), QTime(8, 0)));  // not compared
  ExecutaSaidaMaterial(false);
  // Taken before the second call, which points the global at the new screen. A QPointer turns null
  // when its form is deleted, which the checks at the end rely on.
  QPointer<TF_Saida_Material> first = F_Saida_Material;
  ExecutaSaidaMaterial(false);
  QPointer<TF_Saida_Material> second = F_Saida_Material;
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.data(), second.data());
  EXPECT_TRUE(first->isVisible());
  first->Close();
  second->Close();
  // Closing a screen just schedules its deletion; this carries it out.
  uitest::flushDeletes();
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
}

TEST_F(LibraryTest, LibExitClearsTheGlobalsAndCanRunTwice) {
  LibExit();
  EXPECT_EQ(F_PesquisaGlobal, nullptr);
  EXPECT_EQ(F_PesquisaGlobal2, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5, nullptr);
  EXPECT_EQ(F_Erro, nullptr);
  EXPECT_EQ(DataModule_Library, nullptr);
  LibExit();
  // The multi-select lookup stays until the library is unloaded.
  QPointer<TF_PesquisaGlobal5Report> report = F_PesquisaGlobal5Report;
  EXPECT_FALSE(report.isNull());
  // The multi-select lookup is freed here and not by LibExit. TearDown calls LibraryEnd again, so
  // it too must cope with being repeated.
  LibraryEnd();
  EXPECT_TRUE(report.isNull());
  EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
}

TEST_F(LibraryTest, LibExitClearsTheNameOfTheScreenLeftOpen) {
  DBSync(host->handle());
  ExecutaSaidaMaterial(false);
  QPointer<TF_Saida_Material> screen = F_Saida_Material;
  ASSERT_TRUE(screen);
  // Makes sure there is a name to clear; otherwise the check after LibExit could pass without
  // proving anything.
  ASSERT_EQ(entrega::forms::currentFormName(), "F_Saida_Material");
  LibExit();
  EXPECT_EQ(entrega::forms::currentFormName(), QString());
  EXPECT_TRUE(entrega::forms::formCreated()) << "the flag of a created form is never reset";
  EXPECT_TRUE(screen) << "an open delivery screen is not freed by LibExit";
  // LibExit leaves the screen open, so the test closes it itself to keep it from outliving the
  // fixture.
  screen->Close();
  uitest::flushDeletes();
}

// A screen shown without a modal loop outlives LibExit; its lookups then refuse with a message
// instead of calling through the freed lookup forms.
TEST_F(LibraryTest, AScreenLeftOpenAfterLibExitRefusesItsLookups) {
  DBSync(host->handle());
  ExecutaSaidaMaterial(false);
  QPointer<TF_Saida_Material> screen = F_Saida_Material;
  ASSERT_TRUE(screen);
  LibExit();
  // Registered after LibExit and before the key press, because the refusal appears while F3 is
  // being handled.
  dialogs.expect(
      QStringLiteral("A biblioteca de entrega de materiais já foi encerrada (LibExit)."));
  screen->edtAlmoxarifado->setFocus();
  uitest::press(*screen->edtAlmoxarifado, Qt::Key_F3);
  EXPECT_TRUE(screen) << "the screen stays until its user closes it";
  screen->Close();
  uitest::flushDeletes();
}

// Needs no fixture: both times are arguments, so no library, server or fixed clock is involved.
// The limit is 3 * 3600 = 10800 seconds and is itself allowed, whichever clock is ahead.
TEST(ClocksAgree, BoundsBelongToTheAllowedRange) {
  const QDateTime t(QDate(2026, 12, 15), QTime(12, 0));
  EXPECT_TRUE(clocksAgree(t.addSecs(10800), t));
  EXPECT_TRUE(clocksAgree(t.addSecs(-10800), t));
  EXPECT_FALSE(clocksAgree(t.addSecs(10801), t));
  EXPECT_FALSE(clocksAgree(t.addSecs(-10801), t));
}

}  // namespace

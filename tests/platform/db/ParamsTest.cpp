// Parameter scanning and binding rules.
#include "CaseNames.h"
#include "platform/db/Error.h"
#include "platform/db/Params.h"

#include <gtest/gtest.h>

namespace {

// The names are expected in the order in which they first appear, spelled as they were there.
struct ScanCase {
  const char* name;
  const char* sql;
  QStringList names;
};

// Shows the statement itself when a case fails; it has to stay in the namespace of ScanCase for
// GoogleTest to find it.
void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.name << ": " << c.sql;
}

class ScanParameters : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanParameters, FindsNamesOutsideStringsAndComments) {
  EXPECT_EQ(db::scanParameterNames(QString::fromUtf8(GetParam().sql)), GetParam().names);
}

// Names compare without case and the first spelling wins, so :A, :b, :a give A and b. The line
// comment ends at the line break, which is why :SIM after it counts. In := no name follows the
// colon, # belongs to a name, and a name may be just a digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanParameters,
    ::testing::Values(
        ScanCase{"None", "select 1 from dual", {}},
        ScanCase{"OneNameOneValue", "where a = :A and b = :b and c = :a", {"A", "b"}},
        ScanCase{"RepeatedName",
                 "where x = DECODE(:CODIGO_ALMOXARIFADO , 0, x , :CODIGO_ALMOXARIFADO)",
                 {"CODIGO_ALMOXARIFADO"}},
        ScanCase{"NotInStrings", "select ':NAO' from t where h = '12:30' and y = :SIM", {"SIM"}},
        ScanCase{"NotInQuotedNamesOrComments",
                 "select \":NAO\" from t /* :NAO */ -- :NAO\n where y = :SIM",
                 {"SIM"}},
        ScanCase{"NotTheAssignment", "BEGIN x := :VALOR; END;", {"VALOR"}},
        ScanCase{"HashInNames",
                 "BEGIN P(A# => :ANO_REQUISICAO#, U => :USUARIO#); END;",
                 {"ANO_REQUISICAO#", "USUARIO#"}},
        ScanCase{"Numbered", "select orvex.pkg_erro.mensagem_erro(:1) mensagem from dual", {"1"}}),
    casenames::ByName());

TEST(Params, RebuildKeepsValuesOfNamesThatStay) {
  db::Params params;
  params.rebuild({"A", "B"});
  params.byName("a").setAsFloat(5);
  params.byName("B").setAsString("x");
  // A moves from the first place to the second and keeps its 5, so values follow names and not
  // positions. B is dropped with its value, and C starts as null.
  params.rebuild({"C", "A"});
  EXPECT_EQ(params.count(), 2);
  EXPECT_EQ(params.byName("A").value().toDouble(), 5.0);
  EXPECT_TRUE(params.byName("C").isNull());
  // find() answers null for a missing name where byName() throws.
  EXPECT_EQ(params.find("B"), nullptr);
}

TEST(Params, UnknownNameIsAnErrorNamingIt) {
  db::Params params;
  params.rebuild({"A"});
  try {
    params.byName("ZZ");
    FAIL();
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(e.message(), "Parameter 'ZZ' not found");
  }
}

TEST(Params, EmptyTextBindsAsNull) {
  db::Param p("X");
  p.setAsString(QString());
  // An invalid QVariant stands for NULL, so empty text and NULL cannot be told apart once bound.
  EXPECT_FALSE(p.bindValue().isValid());
  p.setAsString("a");
  EXPECT_EQ(p.bindValue().toString(), "a");
  p.setAsDate(QDate(2026, 12, 15));
  // A date is bound as a date and time at midnight.
  EXPECT_EQ(p.bindValue().toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
}

}  // namespace

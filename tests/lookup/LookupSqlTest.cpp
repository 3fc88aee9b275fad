// The lookup statement rewrites: conditions, patterns and orderings.
#include "CaseNames.h"
#include "lookup/LookupSql.h"
#include "search/PesquisaRequisicaoStatements.h"

#include <gtest/gtest.h>

using namespace entrega::lookup;

namespace {

// One operator and search text with the exact condition text they must give. The blank that ends
// each expected text counts in the comparison.
struct PredicateCase {
  const char* name;
  const char* op;
  const char* value;
  const char* expected;
};

// GoogleTest finds this by argument lookup and prints a failing case readably instead of as raw
// bytes.
void PrintTo(const PredicateCase& c, std::ostream* os) {
  *os << c.name << ": " << c.op << " \"" << c.value << "\"";
}

class PredicadoCases : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(PredicadoCases, WritesTheValueAsALiteral) {
  EXPECT_EQ(Predicado(QString::fromUtf8(GetParam().op), QString::fromUtf8(GetParam().value)),
            QString::fromUtf8(GetParam().expected));
}

// The LIKE operators differ in where the % goes: both ends for Contendo, after the text for
// Iniciado, before it for Finalizado. Blanks and tabs around the text are dropped, so " abc\t"
// becomes 'abc%'. A % or _ that was typed keeps its wildcard meaning.
INSTANTIATE_TEST_SUITE_P(
    Operators, PredicadoCases,
    ::testing::Values(
        PredicateCase{"Contendo", "Contendo", "abc", "LIKE '%abc%' "},
        PredicateCase{"IniciadoTrimmed", "Iniciado", " abc\t", "LIKE 'abc%' "},
        PredicateCase{"Finalizado", "Finalizado", "abc", "LIKE '%abc' "},
        PredicateCase{"Equal", "=", "5", "= '5' "},
        PredicateCase{"DifferentFromEmpty", "<>", "", "<> '' "},
        // A hostile text stays inside the literal: quotes doubled, nothing else.
        PredicateCase{"HostileLike", "Contendo", "x' OR 1=1 --", "LIKE '%x'' OR 1=1 --%' "},
        PredicateCase{"HostileEqual", "=", "'; DELETE FROM t; --", "= '''; DELETE FROM t; --' "},
        PredicateCase{"WildcardsKept", "Contendo", "50%_", "LIKE '%50%_%' "}),
    casenames::ByName());

TEST(LookupSql, SearchPatternByMode) {
  // An empty text leaves the two wildcards side by side, a pattern that matches any text that is
  // not null.
  EXPECT_EQ(searchPattern("", PatternMode::Contains), "%%");
  EXPECT_EQ(searchPattern("  abc  ", PatternMode::Contains), "%ABC%");
  EXPECT_EQ(searchPattern("abc", PatternMode::StartsWith), "ABC%");
  EXPECT_EQ(searchPattern("abc", PatternMode::EndsWith), "%ABC");
  // Just the unaccented letters are raised: in "ação" the a and the o change, while ç and ã stay
  // as typed.
  EXPECT_EQ(searchPattern(QStringLiteral("ação"), PatternMode::StartsWith),
            QStringLiteral("AçãO%"));
}

// The case mode acts on both sides of the comparison: Upper wraps the column and raises the text,
// Lower does the reverse, and AsStored leaves both alone. A double quote inside a column name is
// doubled, so Có"d is written "Có""d".
TEST(LookupSql, SearchConditionByCaseMode) {
  EXPECT_EQ(searchCondition("Material", "Contendo", "parafuso", CaseMode::Upper),
            "WHERE Upper(\"Material\") LIKE '%PARAFUSO%' ");
  EXPECT_EQ(searchCondition("Material", "Contendo", "ABC", CaseMode::Lower),
            "WHERE Lower(\"Material\") LIKE '%abc%' ");
  EXPECT_EQ(searchCondition("Có\"d", "=", "Ab", CaseMode::AsStored), "WHERE \"Có\"\"d\" = 'Ab' ");
}

TEST(LookupSql, SearchesAndOrdersKeepOneConditionAndOneOrder) {
  QStringList lines = wrappedStatement("select 1 \"A\" from dual");
  // The five lines are the opening, the statement itself, the closing bracket and the two markers.
  // A condition and an order each add one line under their marker, which gives the seven lines
  // expected below.
  ASSERT_EQ(lines.size(), 5);
  lines = withSearchCondition(lines, "WHERE X1");
  lines = withOrderBy(lines, "A");
  // The second round finds a line already under each marker and must replace it: X2 takes the
  // place of X1, and B that of A.
  lines = withSearchCondition(lines, "WHERE X2");
  lines = withOrderBy(lines, "B");
  EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", "select 1 \"A\" from dual", ")", kWhereMarker,
                                "WHERE X2", kOrderMarker, "ORDER BY \"B\""}));
  // A default order field is trimmed and quoted, and its clause becomes the last line.
  EXPECT_EQ(wrappedStatement("s", " Nome ").last(), "ORDER BY \"Nome\"");
}

TEST(LookupSql, AlternatingOrderOfTheSimpleLookup) {
  // The requisition search's authoriser lookup, as the dialog holds it (each line ended by CR LF).
  const QString original =
      entrega::pesquisa::autorizanteLookupSql().join("\r\n") + QStringLiteral("\r\n");
  // The text and the column are the only inputs, so the direction of the next click has to be read
  // from the order clause already in the text. The result has no final line break, which is why CR
  // LF is added before it is passed in again.
  const QString first = alternaOrdenacaoSql(original, "Autorizante");
  EXPECT_EQ(first,
            "select distinct autorizante \"Autorizante\" from orvex_mat.requisicao\r\n"
            " where autorizante like :WordSearch order by \"Autorizante\" ASC /* ORDER ASC */");
  const QString second = alternaOrdenacaoSql(first + "\r\n", "Autorizante");
  EXPECT_TRUE(second.startsWith(
      "select distinct autorizante \"Autorizante\" from orvex_mat.requisicao\r\n"));
  EXPECT_TRUE(second.endsWith(
      " where autorizante like :WordSearch order by \"Autorizante\" DESC /* ORDER DESC */"));
  // Rewriting a rewritten text must not repeat the condition.
  EXPECT_EQ(second.count("where"), 1);
  EXPECT_TRUE(alternaOrdenacaoSql(second + "\r\n", "Autorizante").endsWith(" ASC /* ORDER ASC */"));
  // Another column starts again ascending.
  EXPECT_TRUE(alternaOrdenacaoSql(first + "\r\n", "Outro")
                  .endsWith("order by \"Outro\" ASC /* ORDER ASC */"));
  // Without where and order by the clause goes after the whole text.
  EXPECT_EQ(alternaOrdenacaoSql("select a from t\r\n", "A"),
            "select a from t\r\n order by \"A\" ASC /* ORDER ASC */");
}

TEST(LookupSql, ItemGridOrderingWrapsOnceThenReplacesTheOrderLine) {
  const QString original = "SELECT A, B FROM T\r\nWHERE A = :A\r\n";
  const QStringList first = ordenaPelaColunaSql(original, "NOME");
  // The opening bracket joins the first line of the original, so the wrapped text gains three
  // lines: the closing one, the marker and the order.
  EXPECT_EQ(first, (QStringList{"SELECT * FROM (SELECT A, B FROM T", "WHERE A = :A", ") X",
                                kOrderMarker, "ORDER BY \"NOME\""}));
  // The marker is now present, so the text is not wrapped a second time and just the line after
  // the marker changes.
  const QStringList second = ordenaPelaColunaSql(first.join("\r\n") + "\r\n", "B");
  EXPECT_EQ(second, (QStringList{"SELECT * FROM (SELECT A, B FROM T", "WHERE A = :A", ") X",
                                 kOrderMarker, "ORDER BY \"B\""}));
}

}  // namespace

// DML, anonymous blocks, procedure calls with named notation, SET ROLE, sequences and DDL; and
// the shape of translations (steps, parameters, writes).
#include "Fixture.h"
#include "platform/db/sqlite/translator/Parser.h"

namespace db::sqlite::test {
namespace {

// Checks statements that change data, session state or schema by running them on SQLite and
// reading back what they left, then checks the translator's output directly. In the table, a row
// with a query in its last field compares the result of that query; an expectation starting with !
// is an error, raised by the statement or by the query after it. The Shape tests call translate
// without going through the table and look at kinds, steps, parameters, flags, errors and the
// nesting limit. The last two tests cover the cache that hands out finished translations by
// statement text.
const char* const kVoucher =
    "INSERT INTO ORVEX_MAT.VALE_FUNCIONARIOS (ID_VALE_FUNCIONARIO) VALUES "
    "(ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL)";

// The expected values depend on the fixture's starting data, so a change there can shift them. Row
// 402 adds 100 to the material codes to keep the copied rows apart from 1, 2 and 10, already in T,
// and then counts 2. Row 403 writes '0012' to a number column and 12 to a text column, and reads
// back 12 + 1 = 13 and 12x. In row 448 ROWNUM <= 1 lets the subquery pick one of the rows above 1,
// here 2, so 1 and 10 stay. Row 436 expects its error from the query after the DROP.
const Case kStatementCases[] = {
    // DML
    {401,
     "INSERT INTO T (A, B) VALUES (5, '')",
     "5|nulo",
     {},
     "SELECT A, NVL(B, 'nulo') FROM T WHERE A = 5"},
    {402,
     "INSERT INTO T (A, B) SELECT CODIGO_MATERIAL + 100, NOME FROM ORVEX_MAT.MATERIAL WHERE "
     "CODIGO_GRUPO = 20",
     "2",
     {},
     "SELECT COUNT(*) FROM T WHERE A > 100"},
    {403,
     "INSERT INTO T (A, B) VALUES ('0012', 12)",
     "13|12x",
     {},
     "SELECT A + 1, B || 'x' FROM T WHERE A = 12"},
    {404,
     "UPDATE ORVEX_MAT.MATERIAL M SET M.DURABILIDADE_EPI = (SELECT MAX(E.QUANTIDADE) FROM "
     "ORVEX_MAT.ESTOQUE E "
     "WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL), NOME = UPPER(NOME) WHERE M.CODIGO_MATERIAL IN "
     "(1, 3)",
     "1|PARAFUSO SEXTAVADO|100\n3|ÓCULOS DE PROTEÇÃO|5",
     {},
     "SELECT CODIGO_MATERIAL, NOME, DURABILIDADE_EPI FROM ORVEX_MAT.MATERIAL WHERE CODIGO_MATERIAL "
     "IN (1, 3) "
     "ORDER BY 1"},
    {405,
     "UPDATE T SET (A, B) = (SELECT 99, 'z' FROM DUAL) WHERE A = 2",
     "1|a\n10|Ab\n99|z",
     {},
     "SELECT A, B FROM T ORDER BY A"},
    {406, "DELETE FROM T X WHERE X.A > 1", "1", {}, "SELECT COUNT(*) FROM T"},
    {448,
     "DELETE FROM T WHERE A IN (SELECT A FROM T WHERE A > 1 AND ROWNUM <= 1)",
     "1|a\n10|Ab",
     {},
     "SELECT A, B FROM T ORDER BY A"},
    {407, "UPDATE T SET NAO_EXISTE = 1", "!ORA-00904: \"NAO_EXISTE\": invalid identifier"},
    {408, "INSERT INTO ORVEX_MAT.REQUISICAO (ANO_REQUISICAO) VALUES (2025)",
     "!NOT NULL constraint failed"},
    {409, "INSERT INTO ORVEX_MAT.ALMOXARIFADO VALUES (9, 'X', 5)", "!CHECK constraint failed"},
    {410,
     "INSERT INTO ORVEX_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME) VALUES (9, 'NOVO')",
     "1",
     {},
     "SELECT ATIVO FROM ORVEX_MAT.ALMOXARIFADO WHERE CODIGO_ALMOXARIFADO = 9"},
    // Blocks: one step per statement; NULL; is no step
    {411,
     "BEGIN UPDATE T SET B = 'u' WHERE A = 1; COMMIT; DELETE T WHERE A = 2; NULL; END;",
     "1|u\n10|Ab",
     {},
     "SELECT A, B FROM T ORDER BY A"},
    {412,
     "BEGIN UPDATE T SET B = :V WHERE A = 1; UPDATE T SET B = :v WHERE A = 2; END;",
     "w\nw",
     {{"V", QStringLiteral("w")}},
     "SELECT B FROM T WHERE A < 5 ORDER BY A"},
    {413,
     "BEGIN ORVEX.SET_NLS_PARAMETERS; END;",
     "DD/MM/YYYY",
     {},
     "SELECT C_VALUE FROM ORVEX.ORVEX_SESSION WHERE NAME = 'NLS'"},
    {414,
     "CALL ORVEX.PKG_ORVEX.SET_EMPRESA(3)",
     "3",
     {},
     "SELECT ORVEX.PKG_ORVEX.GET_EMPRESA FROM DUAL"},
    // Named notation in any order; a missing trailing argument is NULL
    {415,
     "BEGIN ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL(NUMERO_REQUISICAO# => :N, ANO_REQUISICAO# => :A); "
     "END;",
     "1|-|20/03/2024",
     {{"N", 1}, {"A", 2024}},
     "SELECT ATENDIDA, NVL(USUARIO_ATENDIMENTO, '-'), TO_CHAR(DATA_ATENDIMENTO, 'DD/MM/YYYY') FROM "
     "ORVEX_MAT.REQUISICAO WHERE ANO_REQUISICAO = 2024 AND NUMERO_REQUISICAO = 1"},
    {416, "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(P_X => 1); END;", "!PLS-00306"},
    {417, "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(1, 2); END;", "!PLS-00306"},
    {418, "BEGIN ORVEX.NAO_EXISTE; END;",
     "!PLS-00201: identifier 'ORVEX.NAO_EXISTE' must be declared"},
    {419, "BEGIN ORVEX.FORMATA_CNPJ('1'); END;", "!PLS-00221"},
    {420, "SELECT ORVEX.SET_NLS_PARAMETERS FROM DUAL", "!ORA-00904"},
    {421, "BEGIN IF 1 = 1 THEN NULL; END IF; END;", "!PL/SQL IF is not supported"},
    {422, "BEGIN :X := 1; END;", "!PL/SQL assignment is not supported"},
    {423, "DECLARE X NUMBER; BEGIN NULL; END;", "!DECLARE"},
    {424, "SELECT A INTO :X FROM T", "!SELECT INTO is not supported"},
    {425, "BEGIN SELECT A INTO :X FROM T; END;", "!SELECT INTO in a block is not supported"},
    {426, "BEGIN UPDATE T SET B = 'x' END;", "!PLS-00103"},
    // SET ROLE keeps the password as written
    {427,
     "SET ROLE ORVEX_USER IDENTIFIED BY ABC123",
     "ORVEX_USER/ABC123",
     {},
     "SELECT C_VALUE FROM ORVEX.ORVEX_SESSION WHERE NAME = 'ROLE'"},
    {428,
     "set role orvex_user identified by Abc123",
     "ORVEX_USER/Abc123",
     {},
     "SELECT C_VALUE FROM ORVEX.ORVEX_SESSION WHERE NAME = 'ROLE'"},
    // Sequences: NEXTVAL once per row, CURRVAL per session
    {429,
     kVoucher,
     "100|100",
     {},
     "SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.CURRVAL, ID_VALE_FUNCIONARIO FROM "
     "ORVEX_MAT.VALE_FUNCIONARIOS"},
    {430, "SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.CURRVAL FROM DUAL", "!ORA-08002"},
    {431, "SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL N FROM T", "100\n101\n102"},
    {432,
     "SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL, ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL FROM "
     "DUAL",
     "!NEXTVAL of one sequence written twice"},
    {433, "SELECT ORVEX_MAT.SQ_NAO.NEXTVAL FROM DUAL", "!ORA-02289"},
    {434,
     "BEGIN INSERT INTO ORVEX_MAT.VALE_FUNCIONARIOS (ID_VALE_FUNCIONARIO) VALUES "
     "(ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL); INSERT INTO ORVEX_MAT.VALE_FUNCIONARIOS "
     "(ID_VALE_FUNCIONARIO) "
     "VALUES (ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL); END;",
     "100\n101",
     {},
     "SELECT ID_VALE_FUNCIONARIO FROM ORVEX_MAT.VALE_FUNCIONARIOS ORDER BY 1"},
    // DDL
    {435,
     "CREATE SEQUENCE SQ_TESTE START WITH 5 INCREMENT BY 5",
     "5",
     {},
     "SELECT SQ_TESTE.NEXTVAL FROM DUAL"},
    {436,
     "DROP SEQUENCE ORVEX_MAT.SQ_VALE_FUNCIONARIO",
     "!ORA-02289",
     {},
     "SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL FROM DUAL"},
    {437,
     "CREATE TABLE ORVEX_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA NUMBER(5) NOT NULL, ESTACAO "
     "VARCHAR2(30 CHAR), "
     "PORTA CHAR(5) DEFAULT 'COM1', BAUD INTEGER DEFAULT 9600, ATUALIZADO DATE DEFAULT SYSDATE, "
     "CONSTRAINT "
     "PK_BALANCA PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)) TABLESPACE DADOS",
     "0",
     {},
     "SELECT COUNT(*) FROM ORVEX_PCP.PARAMETRO_BALANCA"},
    {438,
     "CREATE VIEW ORVEX_MAT.V_TESTE AS SELECT NOME, CODIGO_GRUPO * 2 DOBRO FROM ORVEX_MAT.MATERIAL "
     "WHERE "
     "CODIGO_MATERIAL = 1",
     "PARAFUSO SEXTAVADO|20",
     {},
     "SELECT * FROM ORVEX_MAT.V_TESTE"},
    {439,
     "CREATE OR REPLACE VIEW ORVEX_MAT.V_ALMOXARIFADO AS SELECT CODIGO_ALMOXARIFADO, NOME FROM "
     "ORVEX_MAT.ALMOXARIFADO",
     "3",
     {},
     "SELECT COUNT(*) FROM ORVEX_MAT.V_ALMOXARIFADO"},
    {440, "CREATE UNIQUE INDEX UX_T ON T (B DESC)", "3", {}, "SELECT COUNT(*) FROM T"},
    {441, "DROP TABLE T CASCADE CONSTRAINTS", "!no such table", {}, "SELECT * FROM T"},
    {442, "TRUNCATE TABLE T", "0", {}, "SELECT COUNT(*) FROM T"},
    {443, "CREATE TABLE X (A NUMBER(5) DEFAULT :P)", "!ORA-01027"},
    {444, "CREATE TABLE X (A BOOLEAN)", "!ORA-00902"},
    {445, "MERGE INTO T USING DUAL ON (1 = 1) WHEN MATCHED THEN UPDATE SET B = 'x'",
     "!ORA-00900: invalid SQL statement: MERGE is not supported"},
    {446, "ALTER TABLE T ADD X NUMBER", "!ALTER is not supported"},
    {447, "COMMIT", ""},
    {449, "CREATE TABLE X (A CHAR(5000000000000))", "!ORA-01426: numeric overflow"},
    {450, "CREATE TABLE X (A NUMBER(1e300, -1e300))", "!ORA-01426: numeric overflow"},
};

// Rows must not see each other's changes: 429, 431 and 434 each expect the same sequence to begin
// at 100, and many rows alter T. The prefix Statement has to differ from the Select prefix used
// for the other table, because both feed the same Translation suite and the prefix is what keeps
// the test names apart.
INSTANTIATE_TEST_SUITE_P(Statement, Translation, ::testing::ValuesIn(kStatementCases), CaseName());

// The shape of translations, which the driver relies on.
class Shape : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each one starts with its own
  // TestDatabase. The translator needs its catalog to resolve table, procedure and sequence names.
  TestDatabase db;
  // The qualified name is needed because plain Translation in this namespace is the test suite
  // instantiated above. The member db does not get in the way: a name in front of :: is looked up
  // only among namespaces, types and templates.
  db::sqlite::Translation of(const char* sql) {
    return translate(QString::fromUtf8(sql), db.catalog());
  }
};

// Names are matched without regard to case, and the first spelling is the one reported. Here :B
// gets number 1 and :a number 2, :b reuses 1, then :1 gets 3 and :ANO# gets 4. The name :1 is
// therefore not parameter number 1. The :X inside the string and the :Y inside the comment take no
// number.
TEST_F(Shape, ParametersAreDistinctNamesInFirstOrderAsWritten) {
  const auto t = of("SELECT :B, :a, :b, :1, :ANO# FROM DUAL WHERE ':X' = 'x' -- :Y");
  EXPECT_EQ(t.parameters, (QStringList{"B", "a", "1", "ANO#"}));
  // Two forms are accepted because the translation may put an alias after each select item, which
  // breaks up the plain list of placeholders.
  EXPECT_TRUE(t.steps[0].sql.contains(QLatin1String("?1, ?2, ?1, ?3, ?4")) ||
              t.steps[0].sql.contains(QLatin1String("?1 AS")))
      << t.steps[0].sql.toStdString();
  // Holds in either form: ?1 must occur exactly twice, once for :B and once for :b. With four
  // parameters there is no ?10 or higher that would also match this search.
  EXPECT_EQ(t.steps[0].sql.count(QLatin1String("?1")), 2);
}

// Five statements give four steps, since NULL; adds none. Steps keep the order of the block, so
// the COMMIT falls between the update and the procedure call.
TEST_F(Shape, BlockGivesOneStepPerStatement) {
  const auto t =
      of("BEGIN UPDATE T SET B = 'x'; COMMIT; ORVEX.SET_NLS_PARAMETERS; ROLLBACK; NULL; END;");
  EXPECT_EQ(t.kind, db::sqlite::Translation::Kind::Block);
  // ASSERT rather than EXPECT, because the lines below index steps 0 to 3 and must not run on a
  // shorter list.
  ASSERT_EQ(t.steps.size(), 4);
  EXPECT_EQ(t.steps[0].kind, Step::Kind::Sql);
  EXPECT_EQ(t.steps[1].kind, Step::Kind::Commit);
  // A procedure call becomes a SELECT of the SQL function that stands behind it, here one that
  // belongs to the test setup.
  EXPECT_EQ(t.steps[2].sql.toStdString(), "SELECT test_set_nls()");
  EXPECT_EQ(t.steps[3].kind, Step::Kind::Rollback);
  // The flag is set on the procedure call too, although its SQL is a SELECT, and on the COMMIT and
  // ROLLBACK steps. The text of a step therefore does not tell whether it writes.
  for (const Step& s : t.steps) EXPECT_TRUE(s.writes);
}

TEST_F(Shape, QueriesWriteOnlyThroughSequences) {
  EXPECT_FALSE(of("SELECT A FROM T").steps[0].writes);
  EXPECT_EQ(of("SELECT A FROM T").kind, db::sqlite::Translation::Kind::Query);
  // NEXTVAL advances the sequence, so this query counts as a write even though it changes no
  // table.
  EXPECT_TRUE(of("SELECT ORVEX_MAT.SQ_VALE_FUNCIONARIO.NEXTVAL FROM DUAL").steps[0].writes);
  EXPECT_EQ(of("DELETE T").kind, db::sqlite::Translation::Kind::Dml);
  // SQLite has no CREATE OR REPLACE VIEW, so this single statement takes two steps. Callers must
  // run all steps of a translation, not just the first.
  EXPECT_EQ(of("CREATE OR REPLACE VIEW V AS SELECT 1 X FROM DUAL").steps.size(), 2);
  EXPECT_EQ(of("SET ROLE R IDENTIFIED BY P").kind, db::sqlite::Translation::Kind::Other);
}

// With a bound password the statement text and its translation hold only the name senha and the
// placeholder ?1; the value arrives at execution. A password written in the statement is part of
// the text itself, and holdsSecret marks that case.
TEST_F(Shape, ABoundRolePasswordKeepsTheTextCacheableAndAWrittenOneIsNeverKept) {
  const auto bound = of("SET ROLE R IDENTIFIED BY :senha");
  EXPECT_EQ(bound.parameters, QStringList{"senha"});
  EXPECT_EQ(bound.steps[0].sql, "SELECT ora_set_role('R', ?1)");
  EXPECT_FALSE(bound.holdsSecret);
  EXPECT_TRUE(of("SET ROLE R IDENTIFIED BY segredo").holdsSecret);
}

// The statement fails only after the password has been read, at the second role, so a message that
// quoted the statement would reveal it.
TEST_F(Shape, SetRoleErrorsNeverShowThePassword) {
  try {
    of("SET ROLE R IDENTIFIED BY segredo, OUTRA");
    FAIL() << "accepted several roles";
  } catch (const DatabaseError& e) {
    EXPECT_FALSE(e.message().contains(QLatin1String("segredo"))) << e.message().toStdString();
  }
}

TEST_F(Shape, ErrorsAreSyntaxErrorsWithTheOracleNumber) {
  try {
    // Oracle forbids the outer join mark (+) in an operand of OR and reports ORA-01719. The native
    // code is that number as an integer, hence 1719 without the leading zero.
    of("SELECT 1 FROM ORVEX_MAT.MATERIAL M, ORVEX_MAT.ESTOQUE E WHERE M.CODIGO_MATERIAL = "
       "E.CODIGO_MATERIAL(+) OR 1 = 1");
    FAIL();
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.nativeCode(), 1719);
    EXPECT_EQ(e.category(), ErrorCategory::Syntax);
  }
}

// Deep nesting is refused with the engine's error instead of exhausting the stack. Nesting up to
// the limit (the query and its select item count as two levels) translates, and a statement
// nested as deeply as real ones ever are runs.
TEST_F(Shape, NestingBeyondTheLimitIsRefusedNotACrash) {
  // Builds one select item wrapped depth times: depth 2 with parentheses gives SELECT ((1)) X FROM
  // DUAL.
  auto nested = [](int depth, const QString& open, const QString& inner, const QString& close) {
    return QStringLiteral("SELECT ") + open.repeated(depth) + inner + close.repeated(depth) +
           QStringLiteral(" X FROM DUAL");
  };
  // Taken from the parser, so the expected message and the boundary checks below follow the
  // constant when it changes.
  const int limit = translator::Parser::kMaxNesting;
  // This local struct hides the fixture class of the same name inside the test body only; the
  // inherited db stays reachable.
  struct Shape {
    const char* what;
    QString open, inner, close;
  };
  // The sign is followed by a space on purpose: two minus signs in a row would start a comment and
  // the rest of the statement would vanish.
  const Shape shapes[] = {{"parentheses", "(", "1", ")"},
                          {"signs", "- ", "1", ""},
                          {"subqueries", "(SELECT ", "1 FROM DUAL", " FROM DUAL)"},
                          {"NOTs", "CASE WHEN NOT ", "1 = 0", " THEN 1 END"}};
  for (const Shape& shape : shapes) {
    // Names the form of nesting in any failure message, since the assertions in the loop are
    // shared by all four.
    SCOPED_TRACE(shape.what);
    try {
      translate(nested(100000, shape.open, shape.inner, shape.close), db.catalog());
      FAIL() << "a statement nested 100000 levels deep was translated";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("ORA-00900: invalid SQL statement: nesting deeper "
                                            "than %1 levels is not supported")
                                 .arg(limit));
    }
  }
  // The query and its item use two levels, so limit - 2 parentheses land exactly on the limit and
  // limit - 1 go one past it. Both sides are tested to catch a limit that is off by one in either
  // direction.
  EXPECT_NO_THROW(translate(nested(limit - 2, "(", "1", ")"), db.catalog()));
  EXPECT_THROW(translate(nested(limit - 1, "(", "1", ")"), db.catalog()), DatabaseError);
  EXPECT_NO_THROW(translate(nested(limit - 2, "- ", "1", ""), db.catalog()));
  // These two are run, not just translated, which shows that SQLite accepts the nested result as
  // well. Thirty pairs of parentheses leave 1 unchanged, and 31 signs, an odd number, turn it into
  // -1.
  EXPECT_EQ(db.run(nested(30, "(", "1", ")")), "1");
  EXPECT_EQ(db.run(nested(31, "- ", "1", "")), "-1");
}

TEST_F(Shape, CacheTranslatesOnce) {
  TranslationCache cache;
  const auto first = cache.get(QStringLiteral("SELECT A FROM T"), db.catalog());
  const auto second = cache.get(QStringLiteral("SELECT A FROM T"), db.catalog());
  // Compares addresses, not contents: two separate translations of the same text would look alike
  // but be different objects.
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(cache.size(), 1);
}

// A long-running host sends ever new statements (each search text is one): the cache keeps the
// ones used last, never more than its capacity.
TEST_F(Shape, CacheKeepsTheMostRecentlyUsedUpToItsCapacity) {
  // A capacity of 3 makes the order easy to follow. After texts 1, 2 and 3, the second request for
  // 1 makes 2 the oldest, so adding 4 drops 2 and leaves 3, 1 and 4. A cache that dropped by age
  // of entry alone would lose 1 instead.
  TranslationCache cache(3);
  auto text = [](int n) { return QStringLiteral("SELECT A FROM T WHERE A = %1").arg(n); };
  const auto first = cache.get(text(1), db.catalog());
  cache.get(text(2), db.catalog());
  cache.get(text(3), db.catalog());
  EXPECT_EQ(cache.get(text(1), db.catalog()).get(), first.get());  // used again: kept
  cache.get(text(4), db.catalog());                                // 2 goes, the least recent
  EXPECT_EQ(cache.size(), 3);
  // The kept texts are listed rather than requested again, because asking get for text 2 would put
  // it back and push out another entry.
  const QStringList kept = cache.texts();
  EXPECT_TRUE(kept.contains(text(1)));
  EXPECT_FALSE(kept.contains(text(2)));
  EXPECT_TRUE(kept.contains(text(3)));
  EXPECT_TRUE(kept.contains(text(4)));
  // Adds 995 more distinct texts, far beyond the capacity, to show that the size stays at 3 under
  // steady turnover.
  for (int n = 5; n < 1000; ++n) cache.get(text(n), db.catalog());
  EXPECT_EQ(cache.size(), 3);
  EXPECT_EQ(TranslationCache().capacity(), settings::kTranslationCacheDefault);
}

}  // namespace
}  // namespace db::sqlite::test

// Queries: tokens and syntax, select blocks, set operations, ordering, predicates, ROWNUM,
// result column names and kinds, parameters, refusals.
#include "Fixture.h"

namespace db::sqlite::test {
namespace {

// Checks Oracle queries by running them on SQLite through the translator, one table row per query.
// A row holds a number, the SQL and the expected text, with columns joined by | and records by
// line breaks, and NULL spelled out. An expectation that starts with ! instead gives text that the
// error must carry. Optional fields follow: parameters bound by name, a query to run afterwards,
// which no row here uses, and the expected column headings, each with a kind letter. The
// instantiation below the table feeds the rows to the Translation suite, which does the comparing.
const Case kSelectCases[] = {
    // Select blocks and ordering (Oracle sorts NULLs last ascending, first descending)
    {101, "SELECT A, B FROM T ORDER BY A", "1|a\n2|NULL\n10|Ab"},
    {102, "select a, b from t where b is null", "2|NULL"},
    {103, "SELECT A FROM T WHERE B = ''", ""},
    {104, "SELECT COUNT(*) FROM T WHERE B IS NOT NULL", "2", {}, nullptr, "COUNT(*):N"},
    {105, "SELECT DISTINCT TIPO_REQUISICAO FROM ORVEX_MAT.REQUISICAO ORDER BY 1", "A\nF"},
    {106, "SELECT B FROM T ORDER BY B", "Ab\na\nNULL"},
    {107, "SELECT B FROM T ORDER BY B DESC", "NULL\na\nAb"},
    {108, "SELECT B FROM T ORDER BY B ASC NULLS FIRST", "NULL\nAb\na"},
    {109, "SELECT * FROM (SELECT A, B FROM T ORDER BY A DESC) WHERE A > 1", "10|Ab\n2|NULL"},
    {110, "SELECT X.A FROM (SELECT A FROM T) X WHERE X.A < 5 ORDER BY X.A", "1\n2"},
    // Set operations
    {111, "SELECT A FROM T WHERE A < 5 UNION SELECT 10 FROM DUAL ORDER BY 1", "1\n2\n10"},
    {112, "SELECT 1 FROM DUAL UNION ALL SELECT 1 FROM DUAL", "1\n1"},
    {113, "SELECT A FROM T MINUS SELECT 2 FROM DUAL ORDER BY 1", "1\n10"},
    {114, "SELECT A FROM T INTERSECT SELECT CODIGO_MATERIAL FROM ORVEX_MAT.MATERIAL ORDER BY 1",
     "1\n2"},
    {115, "SELECT 1 FROM DUAL UNION (SELECT 2 FROM DUAL UNION ALL SELECT 2 FROM DUAL) ORDER BY 1",
     "1\n2"},
    {116, "SELECT A FROM T UNION SELECT A, B FROM T", "!ORA-01789"},
    // Predicates and expressions
    {117,
     "SELECT A, CASE WHEN A > 5 THEN 'big' WHEN A > 1 THEN 'mid' ELSE 'small' END SIZE_ FROM T "
     "ORDER BY A",
     "1|small\n2|mid\n10|big"},
    {118,
     "SELECT CASE B WHEN 'a' THEN 1 ELSE 0 END FROM T ORDER BY A",
     "1\n0\n0",
     {},
     nullptr,
     "CASEBWHEN'a'THEN1ELSE0END:N"},
    {119, "SELECT A FROM T WHERE A IN (1, 10) ORDER BY A", "1\n10"},
    {120,
     "SELECT NOME FROM ORVEX_MAT.MATERIAL WHERE CODIGO_MATERIAL NOT IN (SELECT CODIGO_MATERIAL "
     "FROM "
     "ORVEX_MAT.ESTOQUE)",
     "CAPACETE"},
    {121,
     "SELECT M.NOME FROM ORVEX_MAT.MATERIAL M WHERE EXISTS (SELECT 1 FROM ORVEX_MAT.ESTOQUE E "
     "WHERE "
     "E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.QUANTIDADE > 10) ORDER BY 1",
     "LUVA DE RASPA\nPARAFUSO SEXTAVADO"},
    {122, "SELECT A FROM T WHERE A BETWEEN 2 AND 10 AND A NOT BETWEEN 3 AND 9 ORDER BY A", "2\n10"},
    {123, "SELECT B FROM T WHERE B LIKE 'a%'", "a"},
    {124,
     "SELECT 1 FROM DUAL WHERE 'A_B' LIKE 'A\\_B' ESCAPE '\\' AND 'AXB' NOT LIKE 'A\\_B' ESCAPE "
     "'\\'",
     "1"},
    {125, "SELECT A, (SELECT COUNT(*) FROM T T2 WHERE T2.A <= T.A) N FROM T ORDER BY A",
     "1|1\n2|2\n10|3"},
    {172, "SELECT A FROM T WHERE A ^= 1 AND A != 2 AND NOT A <> 10", "10"},
    {173, "SELECT '--x' || '/*y*/' || 'it''s' FROM DUAL", "--x/*y*/it's"},
    {174,
     "SELECT NOME FROM ORVEX_MAT.MATERIAL M WHERE NOT EXISTS (SELECT 1 FROM ORVEX_MAT.ESTOQUE E "
     "WHERE "
     "E.CODIGO_MATERIAL = M.CODIGO_MATERIAL)",
     "CAPACETE"},
    {175, "SELECT B \"a\", A FROM T ORDER BY A", "a|1\nNULL|2\nAb|10"},
    {126,
     "SELECT NUMERO_REQUISICAO FROM ORVEX_MAT.REQUISICAO WHERE (ANO_REQUISICAO, NUMERO_REQUISICAO) "
     "IN "
     "(SELECT ANO_REQUISICAO, NUMERO_REQUISICAO FROM ORVEX_MAT.ITEM_REQUISICAO WHERE "
     "CODIGO_MATERIAL = 2) "
     "ORDER BY 1",
     "1\n1"},
    {127,
     "SELECT CODIGO_GRUPO, COUNT(*) QTD FROM ORVEX_MAT.MATERIAL GROUP BY CODIGO_GRUPO HAVING "
     "COUNT(*) > 1 "
     "ORDER BY CODIGO_GRUPO",
     "10|2\n20|2",
     {},
     nullptr,
     "CODIGO_GRUPO:N,QTD:N"},
    {128,
     "SELECT COUNT(DISTINCT CODIGO_GRUPO), SUM(CODIGO_MATERIAL), AVG(CODIGO_MATERIAL), MIN(NOME), "
     "MAX(DURABILIDADE_EPI) FROM ORVEX_MAT.MATERIAL",
     "3|15|3|CAPACETE|365"},
    {129, "SELECT NOME FROM ORVEX_MAT.V_ALMOXARIFADO ORDER BY CODIGO_ALMOXARIFADO",
     "CENTRAL\nFILIAL"},
    {130,
     "SELECT M.NOME, E.QUANTIDADE FROM ORVEX_MAT.MATERIAL M LEFT JOIN ORVEX_MAT.ESTOQUE E ON "
     "E.CODIGO_MATERIAL = M.CODIGO_MATERIAL WHERE M.CODIGO_GRUPO = 30",
     "CAPACETE|NULL"},
    {131, "SELECT A, ROW_NUMBER() OVER (ORDER BY A DESC) RN FROM T ORDER BY A", "1|3\n2|2\n10|1"},
    {132,
     "SELECT ORVEX_MAT.MATERIAL.NOME FROM ORVEX_MAT.MATERIAL WHERE "
     "ORVEX_MAT.MATERIAL.CODIGO_MATERIAL = 5",
     "CAPACETE",
     {},
     nullptr,
     "NOME:T"},
    // ROWNUM and ROWID
    {133, "SELECT A FROM T WHERE ROWNUM <= 2", "1\n2"},
    {134, "SELECT * FROM (SELECT A FROM T ORDER BY A DESC) WHERE ROWNUM = 1", "10"},
    {135, "SELECT A FROM T WHERE A > 0 AND ROWNUM < :N", "1", {{"N", 2}}},
    {136, "SELECT A FROM T WHERE ROWNUM < 3 ORDER BY A",
     "!ORA-00900: invalid SQL statement: ROWNUM"},
    {137, "SELECT A FROM T WHERE ROWNUM > 1", "!ORA-00900: invalid SQL statement: ROWNUM"},
    {138, "SELECT ROWNUM, A FROM T", "!ORA-00900: invalid SQL statement: ROWNUM"},
    {139, "SELECT COUNT(*) FROM T WHERE ROWNUM <= 2", "!ORA-00900: invalid SQL statement: ROWNUM"},
    {140, "SELECT A FROM T WHERE ROWID IN (SELECT MIN(ROWID) FROM T)", "1"},
    // Result columns: upper-cased unless quoted, Oracle's heading for expressions, kinds
    {141,
     "select a, b x, d \"Dt\", a + 1, nvl(b, 'z') from t where a = 1",
     "1|a|45322|2|a",
     {},
     nullptr,
     "A:N,X:T,Dt:D,A+1:N,NVL(B,'z'):T"},
    {142,
     "select a \"Minúsculo\", a maiusculo, count(*) over () total from t where a = 1",
     "1|1|1",
     {},
     nullptr,
     "Minúsculo:N,MAIUSCULO:N,TOTAL:N"},
    {143, "SELECT * FROM T WHERE A = 2", "2|NULL|NULL", {}, nullptr, "A:N,B:T,D:D"},
    {144,
     "SELECT T.*, A * 2 DOBRO FROM T WHERE A = 1",
     "1|a|45322|2",
     {},
     nullptr,
     "A:N,B:T,D:D,DOBRO:N"},
    {145,
     "SELECT D - 1, D + 1 - D, SYSDATE, 'x' || A FROM T WHERE A = 1",
     "45321|1|45371.4376736111|x1",
     {},
     nullptr,
     "D-1:D,D+1-D:N,SYSDATE:D,'x'||A:T"},
    // Parameters: one number per name, whatever its case; no parameter in strings or comments
    {146, "SELECT A FROM T WHERE A = :X OR A = :x + 9 ORDER BY A", "1\n10", {{"X", 1}}},
    {147, "SELECT ':NAO' \"a:b\" FROM DUAL -- :nem\n /* :nada */", ":NAO", {}, nullptr, "a:b:T"},
    {148, "SELECT /*PRG# 2067*/ A -- fim\nFROM T WHERE A = 2", "2"},
    // Names the catalog can check
    {149, "SELECT \"b\" FROM T", "!ORA-00904: \"b\": invalid identifier"},
    {150, "SELECT A FROM T WHERE B = \"a\"", "!ORA-00904"},
    {151, "SELECT CODIGO_MATERIAL FROM ORVEX_MAT.MATERIAL, ORVEX_MAT.ESTOQUE", "!ORA-00918"},
    {152, "SELECT X.A FROM T", "!ORA-00904: \"X\".\"A\": invalid identifier"},
    {153, "SELECT NOME FROM (SELECT NOME \"Nome\" FROM ORVEX_MAT.MATERIAL)",
     "!ORA-00904: \"NOME\""},
    // Syntax errors
    {154, "SELECT A FROM", "!ORA-00903"},
    {155, "SELECT A B C FROM T", "!ORA-00923"},
    {156, "SELECT (A FROM T", "!ORA-00907"},
    {157, "SELECT 'abc FROM DUAL", "!ORA-01756"},
    {158, "SELECT \"\" FROM DUAL", "!ORA-01741"},
    {159, "SELECT A FROM T WHERE", "!ORA-00936"},
    {160, "SELECT A FROM T X Y", "!ORA-00933"},
    {161, "SELECT A FROM T WHERE A = 1 ?", "!ORA-00911"},
    {162, "", "!ORA-00900"},
    // Refused constructs
    {163, "SELECT A FROM T CONNECT BY PRIOR A = B",
     "!ORA-00900: invalid SQL statement: CONNECT BY is not supported"},
    {164, "SELECT A FROM T START WITH A = 1 CONNECT BY PRIOR A = B",
     "!CONNECT BY is not supported"},
    {165, "WITH X AS (SELECT 1 FROM DUAL) SELECT * FROM X", "!WITH is not supported"},
    {166, "SELECT A FROM T FOR UPDATE", "!FOR UPDATE is not supported"},
    {167, "SELECT SUM(A) OVER (ORDER BY A ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM T",
     "!window frame (ROWS) is not supported"},
    {168, "SELECT A FROM T@REMOTO", "!a database link is not supported"},
    {169, "SELECT A FROM T WHERE A > ANY (SELECT 1 FROM DUAL)",
     "!comparison with ANY is not supported"},
    {170, "SELECT CAST(A AS VARCHAR2(10)) FROM T", "!CAST is not supported"},
    {171, "SELECT LEVEL FROM DUAL", "!CONNECT BY (LEVEL) is not supported"},
};

// Each row becomes a test of its own, so one failure does not hide the rows after it. Row 103
// expects no records because Oracle treats '' as NULL, and nothing equals NULL. Row 135 binds N to
// 2, so ROWNUM < 2 leaves one record. Row 136 is refused because Oracle numbers records before it
// sorts them; row 134 sorts in an inner query first and gets 10. In row 145 D is 45322: D - 1 is
// 45321 and stays a date (kind D), while D + 1 - D is the plain number 1 (kind N).
INSTANTIATE_TEST_SUITE_P(Select, Translation, ::testing::ValuesIn(kSelectCases), CaseName());

}  // namespace
}  // namespace db::sqlite::test

// Oracle semantics of the built-ins: NULL and the empty string, ||, exact division, DECODE,
// text, numbers, conversions with masks, dates on the library's day numbers.
#include "Fixture.h"

#include <QDate>

namespace db::sqlite::test {
namespace {

// A row's fields follow the order of Case, so one that gives columns but no binds or check must
// fill both, as 333 does with {} and nullptr. Rounding is expected on decimal values, not binary
// ones: as doubles 0.29 * 100 falls just below 29 and 2.675 just below its decimal form, yet 324
// wants 29 and 2.68. A bind sent as text can match either type: in 309 the same "0" equals the
// number 0 in one DECODE and the text '0' in the other. Cases 333 and 336 need a fixed clock,
// 20/03/2024 10:30:15, and the user JSILVA.
const Case kFunctionCases[] = {
    // Division, concatenation, NULL and ''
    {301, "SELECT 10/4, 10/5, 1/3, A / 4 FROM T WHERE A = 10", "2.5|2|.333333333333333|2.5"},
    {302, "SELECT 1/0 FROM DUAL", "!ORA-01476: divisor is equal to zero"},
    {303, "SELECT 'a'||NULL||'b', 'x'||'', NULL||'' FROM DUAL", "ab|x|NULL"},
    {304, "SELECT 'v'||2.0||'|'||0.5||'|'||-0.5||'|'||100||'|'||1e3 FROM DUAL",
     "v2|.5|-.5|100|1000"},
    {305, "SELECT 'Data: '||DATE '2024-03-05', CONCAT('a', 1) FROM DUAL", "Data: 05/03/2024|a1"},
    {306,
     "SELECT NVL(NULL, 'd'), NVL('x', 'd'), NVL2(NULL, 1, 2), NVL2('', 1, 2), NVL2('a', 1, 2), "
     "COALESCE(NULL, '', 'c'), NULLIF(1, 1) FROM DUAL",
     "d|x|2|2|1|c|NULL"},
    {307,
     "SELECT NVL(SUBSTR('abc', 5), 'vazio'), NVL(REPLACE('aa', 'a'), 'vazio'), NVL(LTRIM('xx', "
     "'x'), 'vazio') "
     "FROM DUAL",
     "vazio|vazio|vazio"},
    // DECODE: a null matches a null; the comparison takes the first search value's type
    {308,
     "SELECT DECODE(NULL, NULL, 'null', 'other'), DECODE(1, 1, 'one', 2, 'two'), DECODE(3, 1, "
     "'one', 2, "
     "'two'), DECODE(2, 1, 'one', 2, 'two', 'def') FROM DUAL",
     "null|one|NULL|two"},
    {309,
     "SELECT DECODE(:P, 0, 'zero', 'other'), DECODE(:P, '0', 'text', 'other') FROM DUAL",
     "zero|text",
     {{"P", QStringLiteral("0")}}},
    {341,
     "SELECT 1 FROM DUAL WHERE :P = 0 AND :Q = 2.5",
     "1",
     {{"P", QStringLiteral("0")}, {"Q", QStringLiteral("2.50")}}},
    {310, "SELECT DECODE(B, NULL, '-', B) FROM T ORDER BY A", "a\n-\nAb"},
    // Text
    {311,
     "SELECT UPPER('ação é'), LOWER('ÁGUA Ç'), INITCAP('joão da SILVA'), UPPER(B) FROM T WHERE A = "
     "1",
     "AÇÃO É|água ç|João Da Silva|A"},
    {312,
     "SELECT '['||TRIM('  x  ')||']', LTRIM('xxaxx', 'x'), RTRIM('xxaxx', 'x'), TRIM(LEADING '0' "
     "FROM "
     "'00120'), TRIM(TRAILING '0' FROM '00120'), TRIM(BOTH 'x' FROM 'xax'), TRIM('   ') FROM DUAL",
     "[x]|axx|xxa|120|0012|a|NULL"},
    {313, "SELECT TRIM('ab' FROM 'abc') FROM DUAL", "!ORA-30001"},
    {314,
     "SELECT SUBSTR('ABCDEF', 0, 2), SUBSTR('ABCDEF', 2, 3), SUBSTR('ABCDEF', -2), "
     "SUBSTR('ABCDEF', 10), "
     "SUBSTR('ABCDEF', 3, 0), SUBSTR('Ação', 2, 2) FROM DUAL",
     "AB|BCD|EF|NULL|NULL|çã"},
    {315,
     "SELECT INSTR('CORPORATE FLOOR', 'OR'), INSTR('CORPORATE FLOOR', 'OR', 3, 2), "
     "INSTR('CORPORATE "
     "FLOOR', 'OR', -3, 2), INSTR('ABC', 'Z') FROM DUAL",
     "2|14|2|0"},
    {316, "SELECT LENGTH('Ação'), LENGTH(''), LENGTH(12.50) FROM DUAL", "4|NULL|4"},
    {317,
     "SELECT REPLACE('a-b-c', '-', '+'), REPLACE('a-b-c', '-'), REPLACE('abc', NULL, 'x'), "
     "TRANSLATE('a-b_c', '-_', '.') FROM DUAL",
     "a+b+c|abc|abc|a.bc"},
    {318,
     "SELECT LPAD('7', 3, '0'), RPAD('ab', 5, 'xy'), LPAD('abcdef', 3), RPAD('a', 0) FROM DUAL",
     "007|abxyx|abc|NULL"},
    {319, "SELECT CHR(65)||CHR(66), ASCII('A'), LENGTH(CHR(13)||CHR(10)) FROM DUAL", "AB|65|2"},
    {320,
     "SELECT NOME FROM ORVEX_MAT.MATERIAL WHERE UPPER(NOME) LIKE :W ORDER BY NOME",
     "Óculos de proteção",
     {{"W", QStringLiteral("%PROTE%")}}},
    // Numbers
    {321,
     "SELECT TO_CHAR(1234.5, 'FM999G990D00'), TO_CHAR(0.5, 'FM990D00'), TO_CHAR(-5, '990'), "
     "TO_CHAR(12345, "
     "'999'), TO_CHAR(5, '000'), TO_CHAR(2.0), TO_CHAR(0.25), TO_CHAR(1.5, 'FM9D99') FROM DUAL",
     "1,234.50|0.50|  -5|####| 005|2|.25|1.5"},
    {322,
     "SELECT TO_NUMBER('12.5') * 2, TO_NUMBER(' -3 '), TO_NUMBER('1,234.50', '9G999D99') FROM DUAL",
     "25|-3|1234.5"},
    {323, "SELECT TO_NUMBER('12a') FROM DUAL", "!ORA-01722: invalid number"},
    {324,
     "SELECT TRUNC(15.79, 1), ROUND(15.75, 1), ROUND(2.675, 2), TRUNC(-2.5), ROUND(-2.5), "
     "ROUND(1234.5, -2), "
     "TRUNC(0.29 * 100) FROM DUAL",
     "15.7|15.8|2.68|-2|-3|1200|29"},
    {325,
     "SELECT MOD(11, 4), MOD(-11, 4), MOD(11, 0), MOD(5.5, 2), ABS(-3), SIGN(-2.5), CEIL(2.1), "
     "FLOOR(-2.1), "
     "POWER(2, 10), SQRT(16) FROM DUAL",
     "3|-3|11|1.5|3|-1|3|-3|1024|4"},
    {326, "SELECT GREATEST(1, 5, 3), LEAST('b', 'a', 'c'), GREATEST(1, NULL) FROM DUAL",
     "5|a|NULL"},
    // Dates
    {327,
     "SELECT TO_CHAR(DATE '2024-03-05', 'DD/MM/YYYY'), TO_CHAR(TIMESTAMP '2024-03-05 14:07:09', "
     "'HH24:MI:SS'), TO_CHAR(DATE '2024-03-05', 'YYYY'), TO_CHAR(DATE '2024-03-05', 'MM'), "
     "TO_CHAR(DATE "
     "'2024-03-05', 'Mon DD, YYYY'), TO_CHAR(DATE '2024-03-05', 'FMDay'), TO_CHAR(D) FROM T WHERE "
     "A = 1",
     "05/03/2024|14:07:09|2024|03|Mar 05, 2024|Tuesday|31/01/2024"},
    {328,
     "SELECT TO_DATE('31/01/2024', 'DD/MM/YYYY') - DATE '2024-01-01', TO_CHAR(TO_DATE('2024-01-31 "
     "10:00', "
     "'YYYY-MM-DD HH24:MI') + 0.5, 'DD/MM/YYYY HH24:MI'), TO_CHAR(DATE '2024-01-31' + 1, 'DD/MM') "
     "FROM DUAL",
     "30|31/01/2024 22:00|01/02"},
    {329, "SELECT TO_DATE('31/02/2024', 'DD/MM/YYYY') FROM DUAL", "!ORA-01847"},
    {330, "SELECT DATE '2024-13-01' FROM DUAL", "!ORA-01843"},
    {331,
     "SELECT TO_CHAR(TRUNC(TIMESTAMP '2024-03-15 18:30:00'), 'DD/MM/YYYY HH24:MI'), "
     "TO_CHAR(TRUNC(DATE "
     "'2024-03-15', 'MM'), 'DD/MM/YYYY'), TO_CHAR(TRUNC(DATE '2024-03-15', 'YYYY'), 'DD/MM/YYYY'), "
     "TO_CHAR(ROUND(TIMESTAMP '2024-03-15 18:30:00'), 'DD/MM/YYYY'), TO_CHAR(ROUND(DATE "
     "'2024-03-16', 'MM'), "
     "'DD/MM/YYYY') FROM DUAL",
     "15/03/2024 00:00|01/03/2024|01/01/2024|16/03/2024|01/04/2024"},
    {332,
     "SELECT TO_CHAR(ADD_MONTHS(DATE '2024-01-31', 1), 'DD/MM/YYYY'), TO_CHAR(ADD_MONTHS(DATE "
     "'2024-02-29', "
     "12), 'DD/MM/YYYY'), TO_CHAR(LAST_DAY(DATE '2024-02-10'), 'DD/MM/YYYY'), MONTHS_BETWEEN(DATE "
     "'2024-03-31', DATE '2024-02-29'), TRUNC(MONTHS_BETWEEN(DATE '2024-03-15', DATE "
     "'2024-01-01'), 4) FROM DUAL",
     "29/02/2024|28/02/2025|29/02/2024|1|2.4516"},
    {333,
     "SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS'), TRUNC(SYSDATE) - DATE '2024-03-01' FROM "
     "DUAL",
     "20/03/2024 10:30:15|19",
     {},
     nullptr,
     "TO_CHAR(SYSDATE,'DD/MM/YYYY HH24:MI:SS'):T,TRUNC(SYSDATE)-DATE'2024-03-01':N"},
    {334, "SELECT A FROM T WHERE D = '31/01/2024'", "1"},
    {335,
     "SELECT TO_CHAR(:D, 'DD/MM/YYYY'), :D - DATE '2024-05-01' FROM DUAL",
     "06/05/2024|5",
     {{"D", QDate(2024, 5, 6)}}},
    {336,
     "SELECT USER, LOWER(USER) FROM DUAL",
     "JSILVA|jsilva",
     {},
     nullptr,
     "USER:T,LOWER(USER):T"},
    // Built-ins called wrongly
    {337, "SELECT FOO(1) FROM DUAL", "!ORA-00904: \"FOO\": invalid identifier"},
    {338, "SELECT NVL(1) FROM DUAL", "!ORA-00909"},
    {339, "SELECT UPPER(DISTINCT 'a') FROM DUAL", "!ORA-30482"},
    {340, "SELECT ROW_NUMBER() FROM DUAL", "!ORA-30484"},
};

// ValuesIn copies the table, and each TEST_P of Translation then runs once per case. CaseName
// turns the id into the end of the test name, so a filter such as *Case324 picks a single
// statement. Ids must therefore be unique within the table, because GoogleTest stops on a repeated
// parameter name, but they need not be in order: 341 stands between 309 and 310. The prefix
// Function keeps these tests apart from the Product instance of the same suite.
INSTANTIATE_TEST_SUITE_P(Function, Translation, ::testing::ValuesIn(kFunctionCases), CaseName());

}  // namespace
}  // namespace db::sqlite::test

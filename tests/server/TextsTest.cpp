// orvex.pkg_erro.mensagem_erro and orvex.formata_cnpj, called as the screens call them.
#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "server/Texts.h"

namespace servertest {
namespace {

// Checks two server text routines through SQL run on the owner's connection: one turns raw
// database errors into Portuguese messages, the other formats tax numbers. Error texts are tried
// first as fixed strings, then as messages caught from statements that really fail. The fixed
// strings also go through server::errorMessage, which ties the C++ translation to the SQL one. No
// test here calls withDemo(), so rows a case depends on are inserted by the test itself.
class TextsTest : public ServerFixture {};

QVariant message(db::Database& d, const QVariant& raw) {
  return scalar(d, "select orvex.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", raw}});
}

TEST_F(TextsTest, ErrorMessagesOfTheCommonFailures) {
  auto d = owner();
  struct Case {
    const char* raw;
    const char* expected;
  };
  const Case cases[] = {
      {"ORA-00001: unique constraint (ORVEX_MAT.PK) violated",
       "Registro já cadastrado: o valor informado duplica uma chave única."},
      {"ORA-01400: cannot insert NULL into (NOME)", "Campo obrigatório não informado."},
      {"ORA-02291: integrity constraint violated - parent key not found",
       "Registro relacionado não encontrado: a referência informada não existe."},
      {"ORA-02292: integrity constraint violated - child record found",
       "O registro não pode ser excluído ou alterado: existem registros que dependem dele."},
      {"ORA-01403: no data found", "Nenhum registro encontrado."},
      {"ORA-01722: invalid number", "Número inválido."},
      {"ORA-00942: table or view does not exist", "Tabela ou visão inexistente."},
      {"ORA-00054: resource busy and acquire with NOWAIT specified",
       "Registro em uso por outro usuário. Tente novamente em instantes."},
      {"ORA-03114: not connected to ORACLE", "Sem conexão com o banco de dados."},
      {"ORA-12899: value too large for column", "Valor maior que o permitido para o campo."},
      {"ORA-20001: Requisição 2026/15 já foi atendida.\nORA-06512: at line 1",
       "Requisição 2026/15 já foi atendida."},
      {"General SQL error.\nORA-20002: Requisição 2026/9 não encontrada.",
       "Requisição 2026/9 não encontrada."},
      {"Falha qualquer sem código", "Falha qualquer sem código"},
      {"ORA-12345: something else", "ORA-12345: something else"},
  };
  for (const Case& c : cases) {
    const QString raw = QString::fromUtf8(c.raw);
    EXPECT_EQ(message(*d, raw).toString(), QString::fromUtf8(c.expected)) << c.raw;
    // Both translations must agree on each case, so a wording changed in one has to change in the
    // other.
    EXPECT_EQ(server::errorMessage(raw), QString::fromUtf8(c.expected)) << c.raw;
  }
  EXPECT_TRUE(message(*d, QVariant()).isNull());
}

// The server's own failures, as they really reach the error dialog, read as people would.
TEST_F(TextsTest, RealFailuresTranslate) {
  auto d = owner();
  // Returns the text of the database error, or an empty string when the statement succeeds, which
  // leaves nothing to translate and fails the comparison that follows.
  auto failure = [&](const QString& sql) {
    try {
      exec(*d, sql);
    } catch (const db::DatabaseError& e) {
      return e.message();
    }
    return QString();
  };
  // This row has to go in first: the next insert reuses key 1 and fails only because of it.
  exec(*d, "INSERT INTO ORVEX_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (1, 'A')");
  const QString duplicate = failure("INSERT INTO ORVEX_GER.EMPENHO (CODIGO_EMPENHO) VALUES (1)");
  EXPECT_EQ(
      message(*d, duplicate).toString(),
      QString::fromUtf8("Registro já cadastrado: o valor informado duplica uma chave única."));
  const QString missing = failure("INSERT INTO ORVEX_GER.EMPENHO (DESCRICAO) VALUES ('B')");
  EXPECT_EQ(message(*d, missing).toString(), QString::fromUtf8("Campo obrigatório não informado."));
  const QString noTable = failure("DELETE FROM ORVEX_MAT.NAO_EXISTE");
  EXPECT_EQ(message(*d, noTable).toString(), QString::fromUtf8("Tabela ou visão inexistente."));
  // The test creates no requisition 1999/1, so the item has no parent row.
  const QString orphan = failure(
      "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, CODIGO_MATERIAL) "
      "VALUES (1999, 1, 1)");
  EXPECT_EQ(
      message(*d, orphan).toString(),
      QString::fromUtf8("Registro relacionado não encontrado: a referência informada não existe."));
}

TEST_F(TextsTest, TaxNumberDisplayForms) {
  auto d = owner();
  struct Case {
    QVariant in;
    QVariant out;
  };
  // Fourteen digits group as 2.3.3/4-2 and eleven as 3.3.3-2; other lengths, plain words and
  // formatted numbers pass through unchanged. The double is below 2^53, so it holds all fourteen
  // digits exactly.
  const Case cases[] = {
      {"12345678000195", "12.345.678/0001-95"},
      {"01234567000100", "01.234.567/0001-00"},
      {"12345678909", "123.456.789-09"},
      {"12.345.678/0001-95", "12.345.678/0001-95"},
      {"1234567", "1234567"},
      {"ISENTO", "ISENTO"},
      {12345678000195.0, "12.345.678/0001-95"},
      {QVariant(), QVariant()},
  };
  for (const Case& c : cases) {
    const QVariant got =
        scalar(*d, "SELECT orvex.formata_cnpj(:CGC) CNPJ FROM DUAL", {{"CGC", c.in}});
    // Null is compared separately because toString() gives equal results for a null and an empty
    // string.
    EXPECT_EQ(got.isNull(), c.out.isNull()) << c.in.toString().toStdString();
    EXPECT_EQ(got.toString(), c.out.toString()) << c.in.toString().toStdString();
  }
}

}  // namespace
}  // namespace servertest

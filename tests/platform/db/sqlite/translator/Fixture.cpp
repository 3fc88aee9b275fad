// The fixture database, its catalog, the fake server routines, and the one runner every case
// table uses.
#include "Fixture.h"

#include "platform/db/Error.h"
#include "platform/db/sqlite/translator/functions/Oracle.h"

#include <sqlite3.h>

#include <QHash>

namespace db::sqlite::test {

namespace {

// The schema and data, in the server's own dialect: the fixture is built by the translator.
const char* const kSchema[] = {
    "CREATE TABLE ORVEX_MAT.MATERIAL (CODIGO_MATERIAL NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60) "
    "NOT NULL,"
    " CODIGO_GRUPO NUMBER(5), TIPO_VALIDACAO_DURABILIDADE CHAR(1), CODIGO_UNIDADE_MEDIDA "
    "VARCHAR2(3),"
    " DURABILIDADE_EPI NUMBER(5), TEMPO_REQUISICAO_MATERIAL NUMBER(5), TIPO_DEVOLUCAO_DEFAULT "
    "NUMBER(5))",
    "CREATE TABLE ORVEX_MAT.REQUISICAO (ANO_REQUISICAO NUMBER(4), NUMERO_REQUISICAO NUMBER(10), "
    "DATA DATE,"
    " AUTORIZANTE VARCHAR2(30 BYTE), ATENDIDA NUMBER(1), TIPO_REQUISICAO CHAR(1), "
    "CODIGO_FUNCIONARIO NUMBER(10),"
    " CODIGO_ALMOXARIFADO_DESTINO NUMBER(5), DATA_ATENDIMENTO DATE, USUARIO_ATENDIMENTO "
    "VARCHAR2(30),"
    " CODIGO_TIPO_MOVIMENTACAO NUMBER(5) DEFAULT 1, ID_REQUISICAO NUMBER(10), SITUACAO VARCHAR2(1),"
    " CONSTRAINT PK_REQUISICAO PRIMARY KEY (ANO_REQUISICAO, NUMERO_REQUISICAO))",
    "CREATE TABLE ORVEX_MAT.ITEM_REQUISICAO (ANO_REQUISICAO NUMBER(4) NOT NULL, NUMERO_REQUISICAO "
    "NUMBER(10)"
    " NOT NULL, CODIGO_MATERIAL NUMBER(10) NOT NULL REFERENCES ORVEX_MAT.MATERIAL "
    "(CODIGO_MATERIAL),"
    " SEQUENCIAL_MATERIAL NUMBER(10), QUANTIDADE_DIGITADA NUMBER(12,3), CODIGO_UNIDADE_DIGITADA "
    "VARCHAR2(3),"
    " QUANTIDADE_APROVADA NUMBER(12,3), QUANTIDADE_RETIRADA NUMBER(12,3), DATA_ATENDIMENTO DATE,"
    " CODIGO_ALMOXARIFADO NUMBER(5), DESCONTADO VARCHAR2(1), CODIGO_UNIDADE_DIGITADA_RET "
    "VARCHAR2(3),"
    " CODIGO_OBJETO_CUSTO NUMBER(10), CODIGO_EMPENHO NUMBER(10),"
    " CONSTRAINT PK_ITEM PRIMARY KEY (ANO_REQUISICAO, NUMERO_REQUISICAO, CODIGO_MATERIAL))",
    "CREATE INDEX ORVEX_MAT.IX_ITEM_MATERIAL ON ORVEX_MAT.ITEM_REQUISICAO (CODIGO_MATERIAL)",
    "CREATE TABLE ORVEX_MAT.ESTOQUE (CODIGO_MATERIAL NUMBER(10), CODIGO_ALMOXARIFADO NUMBER(5),"
    " QUANTIDADE NUMBER(12,3), ID_ENDERECO_ALMOXARIFADO NUMBER(10))",
    "CREATE TABLE ORVEX_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO NUMBER(10) PRIMARY KEY,"
    " DESCRICAO VARCHAR2(40))",
    "CREATE TABLE ORVEX_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO NUMBER(5) PRIMARY KEY, NOME "
    "VARCHAR2(40),"
    " ATIVO NUMBER(1) DEFAULT 1 CHECK (ATIVO IN (0, 1)))",
    "CREATE OR REPLACE VIEW ORVEX_MAT.V_ALMOXARIFADO AS SELECT CODIGO_ALMOXARIFADO, NOME FROM"
    " ORVEX_MAT.ALMOXARIFADO WHERE ATIVO = 1",
    "CREATE TABLE ORVEX_MAT.TIPO_DEVOLUCAO (ID_TIPO_DEVOLUCAO NUMBER(5) PRIMARY KEY, DESCRICAO "
    "VARCHAR2(40))",
    "CREATE TABLE ORVEX_MAT.TIPO_MOVIMENTACAO (CODIGO_TIPO_MOVIMENTACAO NUMBER(5) PRIMARY KEY,"
    " DESCRICAO VARCHAR2(40))",
    "CREATE TABLE ORVEX_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO NUMBER(10) PRIMARY KEY, DESCRICAO "
    "VARCHAR2(40))",
    "CREATE TABLE ORVEX_GER.EMPENHO (CODIGO_EMPENHO NUMBER(10) PRIMARY KEY, DESCRICAO "
    "VARCHAR2(40))",
    "CREATE TABLE ORVEX_GER.HISTORICO_WORKFLOW (CHAVE NUMBER(10), ID_TABELA_BASE NUMBER(5))",
    "CREATE TABLE ORVEX_RH.CARGO (ID_CARGO NUMBER(5) PRIMARY KEY, DESCRICAO VARCHAR2(40))",
    "CREATE TABLE ORVEX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO NUMBER(10) PRIMARY KEY, NOME "
    "VARCHAR2(60),"
    " ID_CARGO NUMBER(5) REFERENCES ORVEX_RH.CARGO, USERNAME VARCHAR2(30), NUMERO_CARTAO "
    "NUMBER(10),"
    " LIBERAR_REQUISICAO_EPI NUMBER(1), ID_ENTIDADE NUMBER(10))",
    "CREATE TABLE ORVEX_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5) PRIMARY KEY, RAZAO_SOCIAL "
    "VARCHAR2(60),"
    " ENDERECO VARCHAR2(60), NUMERO VARCHAR2(10), CGC VARCHAR2(14), INSCRICAO_ESTADUAL "
    "VARCHAR2(20), LOGOTIPO BLOB)",
    "CREATE TABLE ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER(5), DATA DATE,"
    " CHAVE VARCHAR2(40), ESPECIE VARCHAR2(3), DOCUMENTO NUMBER(10), DESCRICAO_ERRO CLOB)",
    "CREATE TABLE ORVEX_MAT.CONTA_CORRENTE_ESTOQUE (SEQUENCIAL_MATERIAL NUMBER(10), "
    "CODIGO_FUNCIONARIO"
    " NUMBER(10), CODIGO_MATERIAL NUMBER(10), TIPO_CONTA_CORRENTE CHAR(1), OPERACAO CHAR(1), "
    "QUANTIDADE"
    " NUMBER(12,3), VALOR_TOTAL NUMBER(14,2), DESCONTADO CHAR(1), DATA_SALDO DATE, DATA_VENCIMENTO "
    "DATE,"
    " DOCUMENTO NUMBER(10), ESPECIE VARCHAR2(3), CODIGO_OBJETO_CUSTO NUMBER(10), DEVOLVIDO "
    "NUMBER(1),"
    " USUARIO_DEVOLUCAO VARCHAR2(30), DATA_DEVOLUCAO DATE, ID_TIPO_DEVOLUCAO NUMBER(5))",
    "CREATE TABLE ORVEX_MAT.VALE_FUNCIONARIOS (ID_VALE_FUNCIONARIO NUMBER(10) PRIMARY KEY, "
    "ANO_DOCUMENTO"
    " NUMBER(4), NUMERO_DOCUMENTO NUMBER(10), VALOR NUMBER(14,2), SEQUENCIA_PARCELA NUMBER(3), "
    "SITUACAO"
    " CHAR(1), DATA_EMISSAO DATE, DATA_VENCIMENTO DATE, CODIGO_MATERIAL NUMBER(10))",
    "CREATE SEQUENCE ORVEX_MAT.SQ_VALE_FUNCIONARIO START WITH 100 INCREMENT BY 1 NOCACHE NOCYCLE",
    "CREATE TABLE ORVEX.ORVEX_SESSION (NAME VARCHAR2(64), C_VALUE VARCHAR2(200), N_VALUE NUMBER)",
    "CREATE TABLE ORVEX.CONFIG_ORVEX (UTILIZA_REQUISICAO_FUNCIONARIO NUMBER(1), VERSAO "
    "VARCHAR2(10))",
    "CREATE TABLE ORVEX.USUARIO (USERNAME VARCHAR2(30) NOT NULL, USER_ID NUMBER(10) NOT NULL, "
    "PRIMARY KEY (USERNAME))",
    "CREATE VIEW ALL_USERS AS SELECT USERNAME, USER_ID FROM ORVEX.USUARIO",
    "INSERT INTO ORVEX.USUARIO VALUES ('JSILVA', 42)",
    "CREATE TABLE T (A NUMBER, B VARCHAR2(20), D DATE)",
    "INSERT INTO ORVEX_MAT.MATERIAL VALUES (1, 'PARAFUSO SEXTAVADO', 10, 'M', 'UN', 30, 15, 1)",
    "INSERT INTO ORVEX_MAT.MATERIAL VALUES (2, 'LUVA DE RASPA', 20, 'G', 'PR', 60, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.MATERIAL VALUES (3, 'Óculos de proteção', 20, 'M', 'UN', 90, NULL, 2)",
    "INSERT INTO ORVEX_MAT.MATERIAL VALUES (4, 'PARA''FUSO ESPECIAL', 10, 'M', 'UN', NULL, NULL, "
    "NULL)",
    "INSERT INTO ORVEX_MAT.MATERIAL VALUES (5, 'CAPACETE', 30, 'G', 'UN', 365, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME) VALUES (1, 'CENTRAL')",
    "INSERT INTO ORVEX_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME) VALUES (2, 'FILIAL')",
    "INSERT INTO ORVEX_MAT.ALMOXARIFADO VALUES (3, 'DESATIVADO', 0)",
    "INSERT INTO ORVEX_MAT.ENDERECO_ALMOXARIFADO VALUES (10, 'A-01')",
    "INSERT INTO ORVEX_MAT.ENDERECO_ALMOXARIFADO VALUES (11, 'B-07')",
    "INSERT INTO ORVEX_MAT.ESTOQUE VALUES (1, 1, 100, 10)",
    "INSERT INTO ORVEX_MAT.ESTOQUE VALUES (2, 1, 50, NULL)",
    "INSERT INTO ORVEX_MAT.ESTOQUE VALUES (3, 2, 5, 11)",
    "INSERT INTO ORVEX_MAT.ESTOQUE VALUES (4, 1, 0, NULL)",
    "INSERT INTO ORVEX_MAT.TIPO_MOVIMENTACAO VALUES (1, 'CONSUMO')",
    "INSERT INTO ORVEX_MAT.TIPO_DEVOLUCAO VALUES (1, 'BOM ESTADO')",
    "INSERT INTO ORVEX_MAT.TIPO_DEVOLUCAO VALUES (2, 'DANIFICADO')",
    "INSERT INTO ORVEX_GER.OBJETO_CUSTO VALUES (500, 'MANUTENCAO')",
    "INSERT INTO ORVEX_GER.OBJETO_CUSTO VALUES (501, 'PRODUCAO')",
    "INSERT INTO ORVEX_GER.EMPENHO VALUES (900, 'EMP 2024')",
    "INSERT INTO ORVEX_GER.HISTORICO_WORKFLOW VALUES (77, 5)",
    "INSERT INTO ORVEX_RH.CARGO VALUES (1, 'MECANICO')",
    "INSERT INTO ORVEX_RH.FUNCIONARIO VALUES (7, 'JOAO DA SILVA', 1, 'JSILVA', 1234, 1, 70)",
    "INSERT INTO ORVEX_RH.FUNCIONARIO VALUES (8, 'MARIA SOUZA', NULL, NULL, NULL, 0, 80)",
    "INSERT INTO ORVEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, ENDERECO, NUMERO, CGC, "
    "INSCRICAO_ESTADUAL)"
    " VALUES (1, 'ORVEX INDUSTRIA LTDA', 'RUA A', '100', '12345678000190', '123456')",
    "INSERT INTO ORVEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, ENDERECO, NUMERO, CGC) VALUES "
    "(2, 'FILIAL SA',"
    " 'AV B', '5', '98765432000110')",
    "INSERT INTO ORVEX_MAT.REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, DATA, AUTORIZANTE, "
    "ATENDIDA,"
    " TIPO_REQUISICAO, CODIGO_FUNCIONARIO, CODIGO_ALMOXARIFADO_DESTINO, ID_REQUISICAO) VALUES "
    "(2024, 1,"
    " DATE '2024-03-10', 'CARLOS', NULL, 'F', 7, 1, 77)",
    "INSERT INTO ORVEX_MAT.REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, DATA, AUTORIZANTE, "
    "ATENDIDA,"
    " TIPO_REQUISICAO, CODIGO_FUNCIONARIO, CODIGO_ALMOXARIFADO_DESTINO, DATA_ATENDIMENTO) VALUES "
    "(2024, 2,"
    " DATE '2024-03-12', 'ANA', 1, 'A', NULL, 2, DATE '2024-03-13')",
    "INSERT INTO ORVEX_MAT.REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, DATA, AUTORIZANTE, "
    "TIPO_REQUISICAO,"
    " CODIGO_FUNCIONARIO, CODIGO_ALMOXARIFADO_DESTINO) VALUES (2024, 3, DATE '2024-03-15', '', "
    "'A', 8, 1)",
    "INSERT INTO ORVEX_MAT.REQUISICAO (ANO_REQUISICAO, NUMERO_REQUISICAO, DATA, AUTORIZANTE, "
    "ATENDIDA,"
    " TIPO_REQUISICAO, CODIGO_FUNCIONARIO, CODIGO_ALMOXARIFADO_DESTINO) VALUES (2023, 1,"
    " TIMESTAMP '2023-12-20 08:00:00', 'CARLOS', 1, 'F', 7, 1)",
    "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO VALUES (2024, 1, 1, 1001, 10, 'UN', 10, 0, NULL, 1, "
    "'n', NULL, 500, 900)",
    "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO VALUES (2024, 1, 2, 1002, 2, 'PR', 2, 0, NULL, 1, NULL, "
    "NULL, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO VALUES (2024, 1, 3, 1003, 1, 'UN', 1, NULL, NULL, 2, "
    "'s', NULL, 501, NULL)",
    "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO VALUES (2024, 1, 5, 1004, 1, 'UN', 1, 0, NULL, 1, NULL, "
    "NULL, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO VALUES (2024, 1, 4, 1005, 3, 'UN', 0, 0, NULL, 1, NULL, "
    "NULL, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO VALUES (2024, 2, 1, 2001, 5, 'UN', 5, 5, DATE "
    "'2024-03-13', 2, NULL,"
    " NULL, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.ITEM_REQUISICAO VALUES (2023, 1, 2, 3001, 1, 'PR', 1, 1, NULL, 1, NULL, "
    "NULL, 500, NULL)",
    "INSERT INTO ORVEX_MAT.CONTA_CORRENTE_ESTOQUE VALUES (3001, 7, 2, 'F', 'S', 1, 25.5, 'S', DATE "
    "'2023-12-21',"
    " DATE '2024-06-21', 1, 'REQ', 500, NULL, NULL, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.CONTA_CORRENTE_ESTOQUE VALUES (3002, 7, 1, 'F', 'S', 4, 8, 'S', DATE "
    "'2024-03-10',"
    " DATE '2024-04-10', 1, 'REQ', 500, 1, 'JSILVA', DATE '2024-03-11', 1)",
    "INSERT INTO ORVEX_MAT.CONTA_CORRENTE_ESTOQUE VALUES (3003, 7, 1, 'F', 'E', 2, 4, 'S', DATE "
    "'2024-03-11',"
    " NULL, 2, 'DEV', 500, NULL, NULL, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.CONTA_CORRENTE_ESTOQUE VALUES (3004, 7, 3, 'F', 'S', 1, 100.1, 'N', "
    "DATE '2024-03-12',"
    " DATE '2024-09-12', 1, 'REQ', NULL, NULL, NULL, NULL, NULL)",
    "INSERT INTO ORVEX_MAT.CONTA_CORRENTE_ESTOQUE VALUES (1002, 7, 2, 'F', 'S', 1, 10, 'S', DATE "
    "'2024-03-15',"
    " DATE '2024-04-15', 3, 'REQ', 501, 1, NULL, NULL, NULL)",
    "INSERT INTO ORVEX.ORVEX_SESSION VALUES ('*BDE*USER NAME', 'JSILVA', 2)",
    "INSERT INTO ORVEX.ORVEX_SESSION VALUES ('*BDE*DEFAULT COMPANY', '1', 1)",
    "INSERT INTO ORVEX.ORVEX_SESSION VALUES ('OUTRO*BDE*', 'X', 0)",
    "INSERT INTO ORVEX.CONFIG_ORVEX VALUES (1, '2.0')",
    "INSERT INTO T VALUES (1, 'a', DATE '2024-01-31')",
    "INSERT INTO T VALUES (2, NULL, NULL)",
    "INSERT INTO T VALUES (10, 'Ab', TIMESTAMP '2024-02-29 13:45:10')",
};

// The sized types are matched by prefix, since the declared text carries its length: NUMBER(12,3)
// is a Number and VARCHAR2(30 BYTE) a Text. The others have to match whole, and a type not listed,
// such as TIMESTAMP, comes out as Unknown.
ValueKind kindOfType(const QString& declared) {
  const QString t = declared.toUpper();
  if (t.startsWith(QLatin1String("NUMBER")) || t.startsWith(QLatin1String("INT")) ||
      t == QLatin1String("FLOAT"))
    return ValueKind::Number;
  if (t.startsWith(QLatin1String("VARCHAR2")) || t.startsWith(QLatin1String("CHAR")) ||
      t == QLatin1String("CLOB"))
    return ValueKind::Text;
  if (t == QLatin1String("DATE")) return ValueKind::Date;
  if (t == QLatin1String("BLOB")) return ValueKind::Blob;
  return ValueKind::Unknown;
}

// SQLite hands out a null pointer for a NULL value, and fromUtf8 turns that into a null QString,
// so callers can pass a column or argument straight in.
QString text(const unsigned char* s) {
  return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// Answers the translator's questions about names: tables and views are read from the live SQLite
// database, so they are known as soon as their CREATE has run, while routines come from a fixed
// list filled once in the constructor.
class TestCatalog : public Catalog {
 public:
  TestCatalog(sqlite3* db) : db_(db) {
    // Ties a routine's server name, in upper case and fully qualified, to the SQLite function that
    // stands in for it. The second name has to be one that registerRoutines registers, and the
    // number of parameters has to agree with the argument count given there. A result left out is
    // Unknown, which is how the procedures are entered.
    auto add = [&](const char* name, const char* sqliteName, bool procedure, QStringList params,
                   ValueKind result = ValueKind::Unknown) {
      RoutineInfo r{QLatin1String(name), QLatin1String(sqliteName), procedure, params, result};
      routines_.insert(r.name, r);
    };
    add("ORVEX.PKG_ORVEX.GET_EMPRESA", "test_get_empresa", false, {}, ValueKind::Number);
    add("ORVEX.PKG_ORVEX.SET_EMPRESA", "test_set_empresa", true, {QStringLiteral("P_EMPRESA")});
    add("ORVEX.SET_NLS_PARAMETERS", "test_set_nls", true, {});
    add("ORVEX.PKG_ERRO.MENSAGEM_ERRO", "test_mensagem_erro", false, {QStringLiteral("P_TEXTO")},
        ValueKind::Text);
    add("ORVEX.FORMATA_CNPJ", "test_formata_cnpj", false, {QStringLiteral("P_CNPJ")},
        ValueKind::Text);
    add("ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO", "test_estoque_atual", false,
        {QStringLiteral("P_MATERIAL"), QStringLiteral("P_ALMOXARIFADO"), QStringLiteral("P_DATA")},
        ValueKind::Number);
    // This one keeps the server's name in SQLite too, dot included; registerRoutines uses the same
    // spelling. The # belongs to the parameter names, as Oracle allows it in identifiers.
    add("ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL", "ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL", true,
        {QStringLiteral("ANO_REQUISICAO#"), QStringLiteral("NUMERO_REQUISICAO#"),
         QStringLiteral("USUARIO#")});
    add("ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", "test_grava_inconsistencia",
        true, {});
    add("ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", "test_zera_inconsistencia",
        true, {});
  }

  // The comparison is case-sensitive, so the name has to arrive in upper case. ORVEX_PCP is
  // accepted although the fixture creates nothing in it.
  bool isSchema(const QString& name) const override {
    return QStringList{"ORVEX", "ORVEX_MAT", "ORVEX_GER", "ORVEX_FIS", "ORVEX_RH", "ORVEX_PCP"}
        .contains(name);
  }
  // The pointer leads into routines_ itself. It stays good as long as the catalog lives, because
  // nothing is inserted after the constructor.
  const RoutineInfo* routine(const QString& name) const override {
    auto it = routines_.constFind(name);
    return it == routines_.constEnd() ? nullptr : &it.value();
  }
  std::optional<QVector<ColumnDef>> columns(const QString& name) const override {
    QVector<ColumnDef> cols;
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(storageName(name)).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW)
        cols.append({text(sqlite3_column_text(s, 1)), kindOfType(text(sqlite3_column_text(s, 2)))});
    // Finalizing a null statement does nothing, so a failed prepare can take the same path.
    sqlite3_finalize(s);
    if (cols.isEmpty()) return std::nullopt;
    return cols;
  }
  // The number stays the same even while the fixture is creating its tables; columns() keeps no
  // copy and asks SQLite on each call.
  quint64 version() const override { return 0; }

 private:
  // Borrowed from TestDatabase, which opens and closes the connection.
  sqlite3* db_;
  QHash<QString, RoutineInfo> routines_;
};

// Runs one statement already written for SQLite, past the translator, and throws DatabaseError if
// it does not prepare or finish. The arguments go to ?1, ?2 and so on in the order given. Numbers
// are bound as doubles, which is enough for keys: 2024.0 equals a stored 2024 in a comparison.
void exec(sqlite3* db, const QString& sql, std::initializer_list<QVariant> args = {}) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
  int i = 1;
  for (const QVariant& a : args) {
    // In Qt 6 a QVariant holding a null QString is not itself null, so the empty text needs its
    // own test. A NULL user passed through text() becomes such a string and ends up as NULL again,
    // in keeping with Oracle, where the empty text is NULL.
    if (a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty()))
      sqlite3_bind_null(s, i);
    else if (a.typeId() == QMetaType::QString)
      sqlite3_bind_text(s, i, a.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_double(s, i, a.toDouble());
    ++i;
  }
  int rc;
  // Rows are thrown away, but the statement is stepped until it stops returning them, so that rc
  // ends as SQLITE_DONE or an error.
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// The user data is the TestDatabase given at registration, so two fixtures each keep their own
// company.
TestDatabase* owner(sqlite3_context* ctx) {
  return static_cast<TestDatabase*>(sqlite3_user_data(ctx));
}

// Gives the connection SQLite functions that play the server's routines. Where a routine has an
// effect, it either changes a field of the fixture or writes a row through the calling connection,
// so a later query of the same case can see that the call took place.
void registerRoutines(sqlite3* db, TestDatabase* self) {
  // The body is a plain function pointer, so the lambdas below cannot capture anything. Whatever
  // they need has to come from the context: the fixture through owner(), the connection through
  // sqlite3_context_db_handle.
  auto fn = [&](const char* name, int n, void (*body)(sqlite3_context*, int, sqlite3_value**)) {
    sqlite3_create_function_v2(db, name, n, SQLITE_UTF8, self, body, nullptr, nullptr, nullptr);
  };
  fn("test_get_empresa", 0,
     [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int64(c, owner(c)->company); });
  // The value set here is what test_get_empresa returns from then on, for this fixture only.
  fn("test_set_empresa", 1, [](sqlite3_context* c, int, sqlite3_value** v) {
    owner(c)->company = sqlite3_value_int64(v[0]);
    sqlite3_result_null(c);
  });
  fn("test_set_nls", 0, [](sqlite3_context* c, int, sqlite3_value**) {
    // Server schema and table are a single quoted SQLite name with a dot inside. Without the
    // quotes SQLite would read ORVEX as the name of an attached database.
    exec(sqlite3_context_db_handle(c),
         QStringLiteral("INSERT INTO \"ORVEX.ORVEX_SESSION\" VALUES ('NLS', 'DD/MM/YYYY', NULL)"));
    sqlite3_result_null(c);
  });
  fn("test_mensagem_erro", 1, [](sqlite3_context* c, int, sqlite3_value** v) {
    // NULL has to be caught before the text is read, since sqlite3_value_text would return a null
    // pointer. A NULL message therefore stays NULL and gets no prefix.
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return sqlite3_result_null(c);
    const QByteArray m =
        "Mensagem: " + QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
    sqlite3_result_text(c, m.constData(), int(m.size()), SQLITE_TRANSIENT);
  });
  // Cuts the 14 digits into groups of 2, 3, 3, 4 and 2: 12345678000190 becomes 12.345.678/0001-90.
  // All five pieces go into one arg() call, which fills the places at once and does not search
  // inserted text for further markers.
  fn("test_formata_cnpj", 1, [](sqlite3_context* c, int, sqlite3_value** v) {
    const QString s = text(sqlite3_value_text(v[0]));
    const QByteArray f = QStringLiteral("%1.%2.%3/%4-%5")
                             .arg(s.mid(0, 2), s.mid(2, 3), s.mid(5, 3), s.mid(8, 4), s.mid(12, 2))
                             .toUtf8();
    sqlite3_result_text(c, f.constData(), int(f.size()), SQLITE_TRANSIENT);
  });
  // The third argument, the date, is accepted but not used: the stock is the present sum. Material
  // 1 in warehouse 1 gives 100. A pair without stock rows gives NULL and not 0, because sum() over
  // nothing is NULL.
  fn("test_estoque_atual", 3, [](sqlite3_context* c, int, sqlite3_value** v) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        sqlite3_context_db_handle(c),
        "SELECT sum(QUANTIDADE) FROM \"ORVEX_MAT.ESTOQUE\" WHERE CODIGO_MATERIAL = ?1 AND "
        "CODIGO_ALMOXARIFADO = ?2",
        -1, &s, nullptr);
    sqlite3_bind_value(s, 1, v[0]);
    sqlite3_bind_value(s, 2, v[1]);
    // The value belongs to the statement, so it is copied into the result before the statement is
    // finalized.
    if (sqlite3_step(s) == SQLITE_ROW) sqlite3_result_value(c, sqlite3_column_value(s, 0));
    sqlite3_finalize(s);
  });
  // Marks the request as attended with the time and the user. A year and number that match no
  // request update nothing and still count as success.
  fn("ORVEX_MAT.CONFIRMAR_SAIDA_MATERIAL", 3, [](sqlite3_context* c, int, sqlite3_value** v) {
    try {
      exec(
          sqlite3_context_db_handle(c),
          QStringLiteral(
              "UPDATE \"ORVEX_MAT.REQUISICAO\" SET ATENDIDA = 1, DATA_ATENDIMENTO = ora_sysdate(), "
              "USUARIO_ATENDIMENTO = ?3 WHERE ANO_REQUISICAO = ?1 AND NUMERO_REQUISICAO = ?2"),
          {sqlite3_value_double(v[0]), sqlite3_value_double(v[1]), text(sqlite3_value_text(v[2]))});
      sqlite3_result_null(c);
    } catch (const DatabaseError& e) {
      // The failure becomes an error of the calling statement, so run() meets it as a failed step
      // and throws it again as DatabaseError.
      sqlite3_result_error(c, e.what(), -1);
    }
  });
  // The row is always the same, as the catalog lists no parameters for this routine; a test can
  // look for the key K1.
  fn("test_grava_inconsistencia", 0, [](sqlite3_context* c, int, sqlite3_value**) {
    exec(sqlite3_context_db_handle(c),
         QStringLiteral("INSERT INTO \"ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO\" VALUES (1, "
                        "ora_sysdate(), 'K1', "
                        "'REQ', 1, 'Conta sem contrapartida')"));
    sqlite3_result_null(c);
  });
  // Only returns NULL and touches no table, so a case can show that the call is translated and
  // runs, but not that rows disappear.
  fn("test_zera_inconsistencia", 0,
     [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); });
  // Records the two arguments as one text joined by a slash, so that 'A' and 'B' leave A/B under
  // the name ROLE. The catalog has no entry for this function.
  fn("ora_set_role", 2, [](sqlite3_context* c, int, sqlite3_value** v) {
    exec(sqlite3_context_db_handle(c),
         QStringLiteral("INSERT INTO \"ORVEX.ORVEX_SESSION\" VALUES ('ROLE', ?1, NULL)"),
         {text(sqlite3_value_text(v[0])) + QLatin1Char('/') + text(sqlite3_value_text(v[1]))});
    sqlite3_result_null(c);
  });
}

// Writes one result cell the way the expected texts spell it. NULL becomes the word NULL, which
// keeps it apart from an empty text, and a blob becomes lower-case hex, so the bytes 10 and 255
// read 0aff.
QString valueText(sqlite3_stmt* s, int i) {
  // The type is asked before the value is read, because SQLite leaves it undefined once a read has
  // converted the column.
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
      return QStringLiteral("NULL");
    case SQLITE_INTEGER:
      return QString::number(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
      return oracle::numberText(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
      return QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                                            sqlite3_column_bytes(s, i))
                                     .toHex());
    default:
      return text(sqlite3_column_text(s, i));
  }
}

// Binds a test's value by its Qt type. Unlike exec(), it keeps integers as integers, and it turns
// dates into the day numbers that oracle::toDays gives.
void bindValue(sqlite3_stmt* s, int index, const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    sqlite3_bind_null(s, index);
    return;
  }
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
      sqlite3_bind_int64(s, index, v.toLongLong());
      break;
    case QMetaType::Double:
      sqlite3_bind_double(s, index, v.toDouble());
      break;
    case QMetaType::QDate:
      sqlite3_bind_double(s, index, oracle::toDays(v.toDate()));
      break;
    // The time of day goes along as milliseconds since midnight: 13:45:10 is passed as 49510000. A
    // plain QDate above has no such part.
    case QMetaType::QDateTime:
      sqlite3_bind_double(
          s, index,
          oracle::toDays(v.toDateTime().date(), v.toDateTime().time().msecsSinceStartOfDay()));
      break;
    // Every type not named above is bound as its text, not just strings.
    default: {
      const QByteArray t = v.toString().toUtf8();
      if (t.isEmpty())
        sqlite3_bind_null(s, index);  // the empty text is NULL, as the driver binds it
      else
        sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
  }
}

}  // namespace

// Keeps the catalog behind impl_, so that TestCatalog can remain private to this source file.
struct TestDatabase::Impl {
  explicit Impl(sqlite3* db) : catalog(db) {}
  TestCatalog catalog;
};

// The order matters: the connection needs its functions and the catalog before the first run(),
// because run() translates with the catalog and the translated SQL may call those functions.
TestDatabase::TestDatabase() {
  // A fixed clock lets expected texts contain results that depend on the current time. The request
  // of 2024-03-10 is then 10 days, 10 hours, 30 minutes and 15 seconds old. The setting names no
  // database, so it outlives this object unless it is cleared.
  setServerClock([] { return QDateTime(QDate(2024, 3, 20), QTime(10, 30, 15)); });
  // Each open of :memory: makes a new private database, so fixtures share no rows.
  sqlite3_open(":memory:", &db_);
  int off = 0;
  // With this off, a double-quoted name that matches no column is an error. SQLite could otherwise
  // take it for a string literal, and a wrongly translated name would pass as a constant.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, &off);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, &off);
  // SQLite enforces foreign keys only when told to, per connection. From here on the inserts in
  // kSchema must put parents first: materials before request items, CARGO before FUNCIONARIO.
  exec(db_, QStringLiteral("PRAGMA foreign_keys = ON"));
  state_.db = db_;
  // The same name is in ORVEX.USUARIO with id 42 and belongs to employee 7, so queries on the
  // current user find rows.
  state_.user = QStringLiteral("JSILVA");
  registerDialectFunctions(db_, &state_);
  ensureDialectObjects(db_);
  // SQLite keeps this address as the functions' user data until the connection closes, so the
  // object must stay where it was built.
  registerRoutines(db_, this);
  impl_ = std::make_unique<Impl>(db_);
  try {
    // Each statement is translated against what the earlier ones created, so a table has to come
    // before its views, indexes and rows.
    for (const char* sql : kSchema) run(QString::fromUtf8(sql));
  } catch (...) {
    sqlite3_close(db_);  // the destructor does not run for a constructor that throws
    setServerClock({});
    throw;
  }
}

TestDatabase::~TestDatabase() {
  // sqlite3_close refuses a connection that still has open statements, which is why run()
  // finalizes its statement before each throw as well as at the normal end.
  sqlite3_close(db_);
  setServerClock({});
}

const Catalog& TestDatabase::catalog() const {
  return impl_->catalog;
}

// Translates the server's SQL, runs the resulting SQLite steps in order and returns the rows as
// text, cells joined by | and rows by line breaks, as in 1|PARAFUSO SEXTAVADO. Anything but a
// query returns an empty text, and so does a query without rows.
QString TestDatabase::run(const QString& sql, const std::vector<Bind>& binds) {
  const db::sqlite::Translation t = translate(sql, catalog());
  QStringList rows;
  for (const Step& step : t.steps) {
    if (step.kind != Step::Kind::Sql) continue;  // no transaction is open in a fixture
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, step.sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
      const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
      sqlite3_finalize(s);
      // The step's SQL is added because it is the translated text, which the test's author has not
      // written and could not see otherwise.
      throw DatabaseError(message + QStringLiteral(" in ") + step.sql);
    }
    for (int i = 0; i < t.parameters.size(); ++i) {
      // The parameter list belongs to the whole translation, but a single step may use fewer. A
      // step without placeholders has a count of 0 and stops here at once, before SQLite is asked
      // to bind an index it does not have.
      if (i + 1 > sqlite3_bind_parameter_count(s)) break;
      QVariant value;
      bool found = false;
      // Names are matched without regard to case, and the search does not stop at a match, so of
      // two binds with the same name the later one counts.
      for (const Bind& b : binds) {
        if (QString::fromUtf8(b.name).compare(t.parameters[i], Qt::CaseInsensitive) == 0) {
          value = b.value;
          found = true;
        }
      }
      // A missing value fails the test but does not end the run: the empty QVariant is bound as
      // NULL.
      if (!found) ADD_FAILURE() << "no value for parameter " << t.parameters[i].toStdString();
      bindValue(s, i + 1, value);
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      // Rows of a statement that is not a query are skipped, yet stepping goes on so that the
      // statement completes.
      if (t.kind != db::sqlite::Translation::Kind::Query) continue;
      QStringList row;
      for (int i = 0; i < sqlite3_column_count(s); ++i) row << valueText(s, i);
      rows << row.join(QLatin1Char('|'));
    }
    if (rc != SQLITE_DONE) {
      // The message is copied before the statement is finalized, as later SQLite calls may replace
      // it.
      const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
      sqlite3_finalize(s);
      throw DatabaseError(message);
    }
    sqlite3_finalize(s);
  }
  return rows.join(QLatin1Char('\n'));
}

namespace {

// Puts the columns into the short form the cases use, one letter for each kind:
// CODIGO_MATERIAL:N,NOME:T. U stands for a kind the translator could not tell.
QString describeColumns(const QVector<ResultColumn>& columns) {
  QStringList out;
  for (const ResultColumn& c : columns) {
    const char* k = "U";
    switch (c.kind) {
      case ValueKind::Number:
        k = "N";
        break;
      case ValueKind::Text:
        k = "T";
        break;
      case ValueKind::Date:
        k = "D";
        break;
      case ValueKind::Blob:
        k = "B";
        break;
      case ValueKind::Unknown:
        break;
    }
    out << c.name + QLatin1Char(':') + QLatin1String(k);
  }
  return out.join(QLatin1Char(','));
}

}  // namespace

TEST_P(Translation, GivesWhatOracleGives) {
  const Case& c = GetParam();
  // Every case builds the whole fixture anew, so what one case inserts or updates never reaches
  // another.
  TestDatabase db;
  const QString expect = QString::fromUtf8(c.expect);
  QString got;
  try {
    got = db.run(QString::fromUtf8(c.sql), c.binds);
    // For statements that return nothing, the check query reads back their effect, and its rows
    // replace the first result. It runs without binds, and not at all if the statement itself
    // threw.
    if (c.check) got = db.run(QString::fromUtf8(c.check));
  } catch (const DatabaseError& e) {
    // The mark lets an error travel in the same text as a result. A case that expects rows but
    // gets an error then fails with the message in view.
    got = QLatin1Char('!') + e.message();
  }
  if (expect.startsWith(QLatin1Char('~'))) {
    // Oracle promises no order without ORDER BY: compare the rows as a set.
    QStringList want = expect.mid(1).split(QLatin1Char('\n')), have = got.split(QLatin1Char('\n'));
    // Sorting both sides keeps duplicates, so a row returned twice does not pass for one returned
    // once.
    want.sort();
    have.sort();
    EXPECT_EQ(have.join(QLatin1Char('\n')).toStdString(),
              want.join(QLatin1Char('\n')).toStdString());
  } else if (expect.startsWith(QLatin1Char('!'))) {
    // Only a part of the message has to match, so a case can name the telling words and leave out
    // the rest.
    EXPECT_TRUE(got.startsWith(QLatin1Char('!')) && got.contains(expect.mid(1)))
        << "expected error containing: " << expect.mid(1).toStdString()
        << "\n got: " << got.toStdString();
  } else {
    EXPECT_EQ(got.toStdString(), expect.toStdString());
  }
  // The column check is optional. It translates the case's own SQL again, after it has run, and
  // looks at names and kinds without touching the rows.
  if (c.columns) {
    const db::sqlite::Translation t = translate(QString::fromUtf8(c.sql), db.catalog());
    EXPECT_EQ(describeColumns(t.columns).toStdString(), std::string(c.columns));
  }
}

}  // namespace db::sqlite::test

// Demo registers: companies, warehouses and addresses, groups, units, return types, materials
// with their stock and opening movements, job titles, employees, cost objects, commitments,
// movement types, parameters and the configuration row.
#include "DemoParts.h"

namespace server::demo {

namespace {

using V = QVariant;
// A QVariant holding no value, put wherever a row has nothing for a column. The gap has to be
// written out because insert() binds by position, and leaving it out would shift every later value
// one column to the left.
const V null;

// Needs the groups, units and return types from registers(), whose codes appear here as plain
// values. The default return types used, 1 to 3, belong to company 1.
void materials(sqlite3* db) {
  // The quoted name is one SQLite identifier that contains a dot, not a schema followed by a
  // table. This SQL goes to SQLite directly, so it must be written in SQLite's own dialect.
  native::Statement s(db,
                      "INSERT INTO \"ORVEX_MAT.MATERIAL\" (CODIGO_MATERIAL, NOME, CODIGO_GRUPO, "
                      "CODIGO_UNIDADE_MEDIDA, TIPO_VALIDACAO_DURABILIDADE, DURABILIDADE_EPI, "
                      "TEMPO_REQUISICAO_MATERIAL, TIPO_DEVOLUCAO_DEFAULT, CUSTO_UNITARIO) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  // Values follow the column list above, nine to a row. Rows without a validation type carry
  // durability 0 and no request time; where a request time is given it is shorter than the
  // durability, as 15 against 30 for material 1. Qt reads these narrow literals as UTF-8, so
  // saving the source in another encoding would spoil the accented names.
  const QList<QVariantList> rows = {
      {1, "LUVA DE VAQUETA", 10, "PR", "M", 30, 15, 1, 12.5},
      {2, "LUVA NITRÍLICA", 10, "PR", "G", 15, 7, 1, 8.9},
      {3, "BOTINA DE SEGURANÇA COM BICO DE AÇO", 11, "PR", "M", 180, 90, 2, 89.9},
      {4, "CAPACETE DE SEGURANÇA ABA FRONTAL", 12, "UN", "M", 365, 180, null, 35.0},
      {5, "ÓCULOS DE PROTEÇÃO INCOLOR", 13, "UN", "M", 60, 30, 3, 9.75},
      {6, "PROTETOR AURICULAR TIPO PLUG", 12, "PR", "M", 30, null, 1, 1.8},
      {7, "CANETA ESFEROGRÁFICA AZUL", 20, "UN", null, 0, null, null, 1.2},
      {8, "PAPEL SULFITE A4 (500 FOLHAS)", 20, "PC", null, 0, null, null, 24.9},
      {9, "CHAVE COMBINADA 13 MM", 30, "UN", null, 0, null, 2, 18.4},
      {10, "ALICATE UNIVERSAL 8 POL", 30, "UN", null, 0, null, 2, 42.0},
      {11, "PARAFUSO SEXTAVADO M8 X 30", 40, "UN", null, 0, null, null, 0.35},
      {12, "PORCA SEXTAVADA M8", 40, "UN", null, 0, null, null, 0.12},
      {13, "ÓLEO LUBRIFICANTE SAE 40", 50, "LT", null, 0, null, null, 21.0},
      {14, "GRAXA DE LÍTIO", 50, "KG", null, 0, null, null, 32.5},
      {15, "AVENTAL DE RASPA", 10, "UN", "M", 90, 60, 1, 27.0},
      {16, "MÁSCARA PFF2", 12, "UN", "G", 7, 3, 3, 4.5},
  };
  for (const QVariantList& r : rows) insert(s, r);
}

// Stock records (material, warehouse, address) with an opening inventory on 1 Dec 2025.
void stock(sqlite3* db) {
  // A stock record holds the place and the minimum but no quantity. stockAt() gets the quantity by
  // summing movements, so a record added here without an opening movement would show a stock of
  // zero.
  native::Statement estoque(
      db,
      "INSERT INTO \"ORVEX_MAT.ESTOQUE\" (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
      "ID_ENDERECO_ALMOXARIFADO, ESTOQUE_MINIMO) VALUES (?1, ?2, ?3, ?4)");
  // Written as the owner, with the name fixed in the SQL. The requisition and account entry
  // columns that insertMovement() can fill are left out.
  native::Statement movement(db,
                             "INSERT INTO \"ORVEX_MAT.MOVIMENTO_ESTOQUE\" (ID_MOVIMENTO, "
                             "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                             "DATA, OPERACAO, QUANTIDADE, TIPO_ORIGEM, USUARIO) VALUES (?1, ?2, "
                             "?3, ?4, ?5, ?6, ?7, 'ORVEX')");
  struct Record {
    int material, warehouse;
    // A QVariant rather than an int, so that a record can have no address.
    V address;
    double opening;
  };
  // An address must lie in the record's own warehouse: 1 to 3 belong to warehouse 1, 4 and 5 to
  // warehouse 2, 6 and 7 to warehouse 3, and 8 to warehouse 4. Each pair of material and warehouse
  // appears once; a repeated pair would have its two openings added together by stockAt(). The
  // last record has no address and opens exactly at the minimum of 5.
  const QList<Record> records = {
      {1, 1, 1, 100},   {1, 3, 6, 60},    {1, 4, 8, 40},  {2, 1, 1, 80},  {2, 3, 6, 50},
      {3, 3, 7, 30},    {4, 3, 7, 20},    {5, 1, 2, 40},  {5, 3, 6, 40},  {6, 3, 6, 200},
      {7, 1, 2, 500},   {8, 1, 3, 50},    {9, 1, 3, 15},  {9, 2, 4, 12},  {10, 2, 4, 8},
      {11, 1, 3, 2000}, {12, 1, 3, 2000}, {13, 2, 5, 60}, {14, 2, 5, 25}, {15, 3, 7, 25},
      {16, 3, 6, 300},  {4, 1, null, 5},
  };
  // Numbering from 1 relies on a movement table that is still empty. The 22 openings take ids 1 to
  // 22 and the two history rows 23 and 24; insertMovement() later continues from the highest id it
  // finds.
  qint64 id = 0;
  for (const Record& r : records) {
    insert(estoque, {r.material, r.warehouse, r.address, 5});
    insert(movement, {++id, r.material, r.warehouse, day(2025, 12, 1, 8), "E", r.opening, "INV"});
  }
  // Material 1 in the central warehouse has a history, for the stock at past dates:
  // 100 on 1 Dec, 90 from 20 Dec, 110 from 2 Jan 2026.
  insert(movement, {++id, 1, 1, day(2025, 12, 20, 10), "S", 10, "REQ"});
  // The hours matter to stockAt(): with these rows alone, asking for 20 Dec as a whole day counts
  // to its end and gives 90, while asking for 09:00 that day still gives 100.
  insert(movement, {++id, 1, 1, day(2026, 1, 2, 9), "E", 20, "NF"});
}

// Job titles go in before the employees who refer to them; the companies must already exist.
void people(sqlite3* db) {
  native::Statement cargo(db,
                          "INSERT INTO \"ORVEX_RH.CARGO\" (ID_CARGO, DESCRICAO) VALUES (?1, ?2)");
  // The range-for keeps this temporary list alive until the loop ends.
  for (const QVariantList& r : QList<QVariantList>{{1, "OPERADOR DE MÁQUINAS"},
                                                   {2, "SOLDADORA"},
                                                   {3, "AUXILIAR DE MANUTENÇÃO"},
                                                   {4, "ALMOXARIFE"},
                                                   {5, "SUPERVISOR DE PRODUÇÃO"}})
    insert(cargo, r);
  // USERNAME ties an employee to a database user by name. createDemoData() creates those users
  // after the catalog is committed, so a name changed here must change in its user list too, in
  // upper case.
  native::Statement f(
      db,
      "INSERT INTO \"ORVEX_RH.FUNCIONARIO\" (CODIGO_FUNCIONARIO, NOME, CODIGO_EMPRESA, "
      "ID_CARGO, ID_ENTIDADE, NUMERO_CARTAO, USERNAME, LIBERAR_REQUISICAO_EPI) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  // Employee 6 has no job title, card or user name, which gives the data a case with all three
  // missing. Employee 4 alone has the last flag set, and employee 7 is the one from company 2.
  const QList<QVariantList> rows = {
      {1, "JOÃO DA SILVA", 1, 1, 501, 1001, "JSILVA", 0},
      {2, "MARIA APARECIDA SOUZA", 1, 2, 502, 1002, "MSOUZA", 0},
      {3, "PEDRO HENRIQUE LIMA", 1, 3, 503, 1003, null, 0},
      {4, "ANA PAULA FERREIRA", 1, 4, 504, 1004, "ALMOX1", 1},
      {5, "CARLOS EDUARDO ROCHA", 1, 4, 505, 1005, "ALMOX2", 0},
      {6, "LUCAS MARTINS", 1, null, 506, null, null, 0},
      {7, "FERNANDA OLIVEIRA", 2, 1, 507, 2001, null, 0},
  };
  for (const QVariantList& r : rows) insert(f, r);
}

// Runs first and goes from parent to child: companies, then their warehouses, then the addresses
// inside those. The codes are fixed numbers that the other functions repeat, so renumbering a row
// here means changing its uses there.
void registers(sqlite3* db) {
  native::Statement empresa(db,
                            "INSERT INTO \"ORVEX_FIS.EMPRESA\" (CODIGO_EMPRESA, RAZAO_SOCIAL, "
                            "NOME_FANTASIA, ENDERECO, NUMERO, CIDADE, UF, CGC, INSCRICAO_ESTADUAL, "
                            "LOGOTIPO) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  // The tax number is stored as 14 bare digits and punctuated for display by formatTaxNumber(),
  // here as 12.345.678/0001-95. Neither company's number starts with zero, so no digit is lost
  // even if it is kept as a number.
  insert(empresa, {1, "ORVEX Indústria Metalúrgica Ltda", "ORVEX METALÚRGICA", "Rua das Indústrias",
                   "1500", "JOINVILLE", "SC", "12345678000195", "254.123.987", logoBitmap()});
  insert(empresa, {2, "ORVEX Comércio de Peças S.A.", "ORVEX PEÇAS", "Avenida Brasil", "20",
                   "CURITIBA", "PR", "98765432000110", null, null});

  native::Statement almox(db,
                          "INSERT INTO \"ORVEX_MAT.ALMOXARIFADO\" (CODIGO_ALMOXARIFADO, NOME, "
                          "CODIGO_EMPRESA) VALUES (?1, ?2, ?3)");
  for (const QVariantList& r : QList<QVariantList>{{1, "ALMOXARIFADO CENTRAL", 1},
                                                   {2, "ALMOXARIFADO DE MANUTENÇÃO", 1},
                                                   {3, "ALMOXARIFADO DE EPI", 1},
                                                   {4, "ALMOXARIFADO DA FILIAL", 2}})
    insert(almox, r);
  native::Statement endereco(
      db,
      "INSERT INTO \"ORVEX_MAT.ENDERECO_ALMOXARIFADO\" (ID_ENDERECO_ALMOXARIFADO, "
      "CODIGO_ALMOXARIFADO, DESCRICAO) VALUES (?1, ?2, ?3)");
  for (const QVariantList& r : QList<QVariantList>{{1, 1, "A-01-01"},
                                                   {2, 1, "A-01-02"},
                                                   {3, 1, "A-02-01"},
                                                   {4, 2, "B-01-01"},
                                                   {5, 2, "B-01-02"},
                                                   {6, 3, "C-01-01"},
                                                   {7, 3, "C-01-02"},
                                                   {8, 4, "D-01-01"}})
    insert(endereco, r);
  native::Statement grupo(
      db, "INSERT INTO \"ORVEX_MAT.GRUPO_MATERIAL\" (CODIGO_GRUPO, DESCRICAO) VALUES (?1, ?2)");
  for (const QVariantList& r : QList<QVariantList>{{10, "EPI - PROTEÇÃO DAS MÃOS E DO CORPO"},
                                                   {11, "EPI - PROTEÇÃO DOS PÉS"},
                                                   {12, "EPI - PROTEÇÃO DA CABEÇA E RESPIRATÓRIA"},
                                                   {13, "EPI - PROTEÇÃO VISUAL"},
                                                   {20, "MATERIAL DE ESCRITÓRIO"},
                                                   {30, "FERRAMENTAS"},
                                                   {40, "PARAFUSOS E FIXAÇÃO"},
                                                   {50, "LUBRIFICANTES"},
                                                   {90, "MATERIAIS DIVERSOS"}})
    insert(grupo, r);
  native::Statement unidade(db,
                            "INSERT INTO \"ORVEX_MAT.UNIDADE_MEDIDA\" (CODIGO_UNIDADE_MEDIDA, "
                            "DESCRICAO) VALUES (?1, ?2)");
  for (const QVariantList& r : QList<QVariantList>{{"UN", "UNIDADE"},
                                                   {"PC", "PACOTE"},
                                                   {"PR", "PAR"},
                                                   {"KG", "QUILOGRAMA"},
                                                   {"LT", "LITRO"},
                                                   {"CX", "CAIXA"}})
    insert(unidade, r);
  // Return types belong to a company, so company 2 repeats the description of type 1 under its own
  // id, 5.
  native::Statement devolucao(db,
                              "INSERT INTO \"ORVEX_MAT.TIPO_DEVOLUCAO\" (ID_TIPO_DEVOLUCAO, "
                              "DESCRICAO, CODIGO_EMPRESA) VALUES (?1, ?2, ?3)");
  for (const QVariantList& r : QList<QVariantList>{{1, "DEVOLUÇÃO NORMAL", 1},
                                                   {2, "DESGASTE NATURAL", 1},
                                                   {3, "DANIFICADO", 1},
                                                   {4, "DESLIGAMENTO", 1},
                                                   {5, "DEVOLUÇÃO NORMAL", 2}})
    insert(devolucao, r);
  native::Statement objeto(db,
                           "INSERT INTO \"ORVEX_GER.OBJETO_CUSTO\" (CODIGO_OBJETO_CUSTO, "
                           "DESCRICAO, CODIGO_EMPRESA) VALUES (?1, ?2, ?3)");
  for (const QVariantList& r : QList<QVariantList>{{100, "PRODUÇÃO - USINAGEM", 1},
                                                   {200, "MANUTENÇÃO INDUSTRIAL", 1},
                                                   {300, "ADMINISTRATIVO", 1},
                                                   {400, "SEGURANÇA DO TRABALHO", 1}})
    insert(objeto, r);
  native::Statement empenho(db,
                            "INSERT INTO \"ORVEX_GER.EMPENHO\" (CODIGO_EMPENHO, DESCRICAO, "
                            "CODIGO_EMPRESA) VALUES (?1, ?2, ?3)");
  for (const QVariantList& r : QList<QVariantList>{{3101, "MATERIAL DE CONSUMO", 1},
                                                   {3102, "EQUIPAMENTOS DE PROTEÇÃO INDIVIDUAL", 1},
                                                   {3103, "FERRAMENTAS E UTENSÍLIOS", 1}})
    insert(empenho, r);
  // The operation is fixed to 'S' in the SQL, so ?3 and ?4 are the online accounting flag and the
  // account, not the operation.
  native::Statement tipo(
      db,
      "INSERT INTO \"ORVEX_MAT.TIPO_MOVIMENTACAO\" (CODIGO_TIPO_MOVIMENTACAO, DESCRICAO, "
      "OPERACAO, CONTABILIZA_ONLINE, CONTA_CONTABIL) VALUES (?1, ?2, 'S', ?3, ?4)");
  // Types 3 and 4 both have online accounting switched on, but type 4 has no account, so the data
  // covers that combination as well.
  for (const QVariantList& r :
       QList<QVariantList>{{1, "SAÍDA PARA CONSUMO", 0, null},
                           {2, "SAÍDA DE EPI PARA FUNCIONÁRIO", 0, null},
                           {3, "SAÍDA PARA MANUTENÇÃO", 1, "3.1.02.001"},
                           {4, "SAÍDA COM CONTABILIZAÇÃO ON-LINE", 1, null}})
    insert(tipo, r);
}

void parameters(sqlite3* db) {
  native::Statement p(
      db,
      "INSERT INTO \"ORVEX_MAT.PARAMETRO_MATERIAIS\" (CODIGO_EMPRESA, "
      "UTILIZA_DEVOLUCAO_FUNCIONARIO, UTILIZA_LEITURA_CRACHA, IMPRIME_VALE_FUNCIONARIO) "
      "VALUES (?1, ?2, ?3, ?4)");
  // Company 1 has employee returns on, with badge reading and voucher printing off; company 2
  // below has all three on.
  insert(p, {1, 1, 0, 0});
  insert(p, {2, 1, 1, 1});
  native::Statement b(
      db,
      "INSERT INTO \"ORVEX_PCP.PARAMETRO_BALANCA\" (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
      "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
      "CONTROLE_FLUXO_LEITOR) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  // The two stations differ in every reader setting, from port and speed to parity and flow
  // control.
  insert(b, {1, "BALCAO01", "COM1", 9600, 8, 1, "Nenhum", "Hardware"});
  insert(b, {2, "BALCAO02", "COM2", 1200, 7, 2, "Par", "Nenhum"});
  // Changes the configuration row that must already be there. With no WHERE it would touch every
  // row, and on an empty table it would succeed without setting anything.
  native::exec(db, QStringLiteral("UPDATE \"ORVEX.CONFIG_ORVEX\" SET PLANO_CONTAS_UNIFICADO = 1, "
                                  "UTILIZA_REQUISICAO_FUNCIONARIO = 1"));
}

}  // namespace

// The order follows the references: materials name groups and units, stock names materials and
// addresses, and people and parameters name companies. createDemoData() calls this inside its
// transaction, before the requisitions, and commits after the bulk data is in.
void createCatalog(sqlite3* db) {
  registers(db);
  materials(db);
  stock(db);
  people(db);
  parameters(db);
}

}  // namespace server::demo

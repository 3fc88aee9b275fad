// entrega-host with the real library playing the returns, the requisition search and the
// multi-select lookup: the examples, and scripts of the cases around them (types not required,
// a missing type after rows already returned), each checked on the server afterwards.
#include "DeliveryFootprint.h"
#include "HostTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "server/Server.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A demo server made once by the host itself, copied for every run that changes it.
class Site {
 public:
  // Built on the first call and kept until the program ends, so the host creates the demo server
  // once however many tests run.
  static Site& instance() {
    static Site site;
    return site;
  }
  bool ready() const { return ready_; }
  const QProcessEnvironment& env() const { return env_; }

  // A fresh copy of the demo server.
  QString copy(const QString& name) {
    // The same name gives the same path, so tests that must not share data need different names.
    const QString path = dir_.filePath(name + QStringLiteral(".db"));
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
      // QFile::copy does not overwrite, so an older copy goes first. The -wal file may hold
      // changes SQLite has committed but not yet moved into the main file; without it the copy
      // could lack them. When the demo has none, a stale one beside the copy is still removed.
      QFile::remove(path + suffix);
      if (QFile::exists(demo_ + suffix)) QFile::copy(demo_ + suffix, path + suffix);
    }
    return path;
  }
  // Shared by all tests: server copies, scripts and pictures land here, so file names must not
  // clash.
  QString folder() const { return dir_.path(); }

 private:
  Site() {
    // Must be set before the host runs below, and play() passes the same environment so that later
    // runs find the settings of this creation.
    env_.insert(QStringLiteral("ENTREGA_CONFIG"), dir_.filePath(QStringLiteral("entrega.conf")));
    demo_ = dir_.filePath(QStringLiteral("demo.db"));
    // A script with nothing but a comment: the host creates the server and ends without touching a
    // screen.
    const QString empty =
        hostapp::writeFile(dir_.path(), QStringLiteral("empty.txt"), QStringLiteral("# nothing\n"));
    // gtest's ASSERT macros cannot be used in a constructor, so the outcome is only kept here and
    // asserted in the fixture's SetUp.
    ready_ = hostapp::runHost({QStringLiteral("--db"), demo_, QStringLiteral("--demo"),
                               QStringLiteral("--script"), empty},
                              env_)
                 .exitCode == 0;
  }
  QTemporaryDir dir_;
  QProcessEnvironment env_;
  QString demo_;
  bool ready_ = false;
};

// Rows of a statement run on a server file as its owner.
QList<QVariantList> rows(const QString& path, const QString& sql) {
  auto database = server::openAsOwner(path);
  auto q = db::makeTempQuery(database->databaseName());
  q->setSqlText(sql);
  q->open();
  return screentest::allRows(*q);
}

// Prepares a copy before it is played on; execSql is for statements that return no rows, where
// rows() uses open().
void exec(const QString& path, const QString& sql) {
  auto database = server::openAsOwner(path);
  auto q = db::makeTempQuery(database->databaseName());
  q->setSqlText(sql);
  q->execSql();
}

// An employee's account entries by material: returned?, by whom, when, with which type.
struct Entry {
  int devolvido = 0;
  QString usuario;
  QDateTime data;
  // Kept as a QVariant so that an entry returned without a type (NULL) can be told from one with
  // type 0.
  QVariant tipo;
};
// Keyed by material: if an employee has several entries of one material, the last row read stands.
// NVL makes an entry never returned read as 0, and a material absent from the map also reads as 0
// through the const operator[].
QMap<int, Entry> account(const QString& path, int funcionario) {
  QMap<int, Entry> entries;
  for (const QVariantList& r :
       rows(path, QStringLiteral("SELECT CODIGO_MATERIAL, NVL(DEVOLVIDO, 0), USUARIO_DEVOLUCAO, "
                                 "DATA_DEVOLUCAO, ID_TIPO_DEVOLUCAO FROM "
                                 "ORVEX_MAT.CONTA_CORRENTE_ESTOQUE WHERE CODIGO_FUNCIONARIO = %1 "
                                 "AND OPERACAO = 'S'")
                      .arg(funcionario)))
    entries.insert(r[0].toInt(), {r[1].toInt(), r[2].toString(), r[3].toDateTime(), r[4]});
  return entries;
}

// Every test takes a named copy of the shared demo server, changes it with exec() where the case
// needs it, plays a script with play() and reads the employee's entries back with account(). Since
// the copies are separate, the tests do not depend on their order.
class EndToEndReturns : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Site::instance().ready()) << "the demo server could not be made";
  }
  // `db` must be a file already made, normally from Site::copy, as --demo is not passed. The
  // checks are EXPECT because ASSERT cannot be used in a function that returns a value; a caller
  // goes on after a failure here.
  hostapp::HostRun play(const QString& db, const QString& script) {
    const hostapp::HostRun run =
        hostapp::runHost({QStringLiteral("--db"), db, QStringLiteral("--script"), script,
                          QStringLiteral("--out"), Site::instance().folder()},
                         Site::instance().env());
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    return run;
  }
  // Writes into the shared folder and gives back what writeFile returns, ready to be passed to
  // play().
  QString script(const QString& name, const QString& text) {
    return hostapp::writeFile(Site::instance().folder(), name, text);
  }
};

TEST_F(EndToEndReturns, TheReturnsExampleReturnsTwoRowsWithTheirTypes) {
  const QString db = Site::instance().copy(QStringLiteral("returns"));
  // Taken a minute early, so that a return date stored without fractions of a second does not fall
  // before it.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
  const hostapp::HostRun run = play(db, QStringLiteral(ENTREGA_EXAMPLES_DIR "/returns.txt"));
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // All materials (3 rows), the same groups (2 rows), and the list after the return (titles).
  ASSERT_EQ(lines.size(), 4 + 3 + 1) << run.out.toStdString();
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3 | BOTINA"))) << lines[2].toStdString();
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("15 | AVENTAL"))) << lines[6].toStdString();
  // Titles with no row after them: both rows of the second list were returned, so nothing is left
  // to show.
  EXPECT_EQ(lines[7], QStringLiteral("Material | Nome | Data | Quantidade | Tipo | Descrição"));

  const QMap<int, Entry> joao = account(db, 1);
  for (int material : {1, 15}) {
    SCOPED_TRACE(material);
    EXPECT_EQ(joao[material].devolvido, 1);
    EXPECT_EQ(joao[material].usuario, QStringLiteral("ENTREGA_APP"));
    EXPECT_GE(joao[material].data, before);
  }
  EXPECT_EQ(joao[1].tipo.toInt(), 1);
  EXPECT_EQ(joao[15].tipo.toInt(), 2) << "the type picked with F3";
  EXPECT_EQ(joao[3].devolvido, 0) << "the boots were not picked";
  EXPECT_TRUE(QFileInfo::exists(Site::instance().folder() + "/devolucao-2026-1.png"));
}

TEST_F(EndToEndReturns, WithoutRequiredTypesARowWithoutTypeIsReturnedWithNone) {
  const QString db = Site::instance().copy(QStringLiteral("no-types"));
  // Turns off the required type for company 1. Together with the missing default of material 16
  // below, this gives a row that has no type and may still be returned; both changes must be made
  // before the host starts.
  exec(db, QStringLiteral("UPDATE ORVEX_MAT.PARAMETRO_MATERIAIS SET UTILIZA_DEVOLUCAO_FUNCIONARIO "
                          "= 0 WHERE CODIGO_EMPRESA = 1"));
  exec(db, QStringLiteral("UPDATE ORVEX_MAT.MATERIAL SET TIPO_DEVOLUCAO_DEFAULT = NULL WHERE "
                          "CODIGO_MATERIAL = 16"));
  // Maria (requisition 2026/7): every material, her gloves and her masks returned, no question.
  play(db, script(QStringLiteral("no-types.txt"), QStringLiteral("type EdtAno 2026\n"
                                                                 "type Edit7 7\n"
                                                                 "key Tab\n"
                                                                 "click AdrockRadioButton2\n"
                                                                 "dump DBGrid1\n"
                                                                 "select DBGrid1 1\n"
                                                                 "ctrl-select DBGrid1 3\n"
                                                                 "click btnDevolver\n")));
  // The grid's rows 1, 2 and 3 are materials 2, 5 and 16. The script picks rows 1 and 3, so 5 must
  // stay as it was.
  const QMap<int, Entry> maria = account(db, 2);
  EXPECT_EQ(maria[2].devolvido, 1);
  EXPECT_EQ(maria[2].tipo.toInt(), 1);
  EXPECT_EQ(maria[16].devolvido, 1);
  // A database NULL may arrive as an invalid QVariant or as a valid one that is null; either
  // counts as no type.
  EXPECT_FALSE(maria[16].tipo.isValid() && !maria[16].tipo.isNull()) << "no type";
  EXPECT_EQ(maria[5].devolvido, 0);
}

TEST_F(EndToEndReturns, AMissingTypeIsRefusedAfterTheRowsBeforeItWereReturned) {
  const QString db = Site::instance().copy(QStringLiteral("missing-type"));
  // Only the default type is taken away here and the company's parameter stays as the demo has it,
  // so the same row that passes in the test above is now refused.
  exec(db, QStringLiteral("UPDATE ORVEX_MAT.MATERIAL SET TIPO_DEVOLUCAO_DEFAULT = NULL WHERE "
                          "CODIGO_MATERIAL = 16"));
  const hostapp::HostRun run = play(
      db, script(QStringLiteral("missing-type.txt"),
                 QStringLiteral("type EdtAno 2026\n"
                                "type Edit7 7\n"
                                "key Tab\n"
                                "click AdrockRadioButton2\n"
                                "select DBGrid1 1\n"
                                "shift-select DBGrid1 3\n"
                                "expect-selected DBGrid1 1 2 3\n"
                                "click btnDevolver\n"
                                "expect-message \"É necessário informar o Tipo de Devolução ! \"\n"
                                "dump DBGrid1\n")));
  // The list is not read again after the refusal: the rows returned are still listed.
  EXPECT_EQ(run.out.count(QLatin1Char('\n')), 4) << run.out.toStdString();
  // The rows are returned one by one from the top, and the refusal at row 3 does not undo the
  // earlier ones: materials 2 and 5 stay returned, 16 does not.
  const QMap<int, Entry> maria = account(db, 2);
  EXPECT_EQ(maria[2].devolvido, 1);
  EXPECT_EQ(maria[5].devolvido, 1);
  EXPECT_EQ(maria[5].tipo.toInt(), 3);
  EXPECT_EQ(maria[16].devolvido, 0) << "refused: no type";
}

TEST_F(EndToEndReturns, TheSearchExampleLoadsTheRequisitionChosenInTheWarehouse) {
  const QString db = Site::instance().copy(QStringLiteral("search"));
  // Sums the withdrawn quantities of served and unserved requisitions, a NULL flag counting as
  // unserved. A requisition marked as served, or a changed total, would alter the result.
  const auto state = [&] {
    return rows(db, QStringLiteral("SELECT NVL(R.ATENDIDA, 0), SUM(I.QUANTIDADE_RETIRADA) FROM "
                                   "ORVEX_MAT.REQUISICAO R, ORVEX_MAT.ITEM_REQUISICAO I WHERE "
                                   "R.ANO_REQUISICAO = I.ANO_REQUISICAO AND R.NUMERO_REQUISICAO = "
                                   "I.NUMERO_REQUISICAO GROUP BY NVL(R.ATENDIDA, 0)"));
  };
  const QList<QVariantList> before = state();
  const hostapp::HostRun run =
      play(db, QStringLiteral(ENTREGA_EXAMPLES_DIR "/search-by-warehouse.txt"));
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Every requisition with items (16), those of warehouse 3 not served (5), the items loaded.
  ASSERT_EQ(lines.size(), 17 + 6 + 2) << run.out.toStdString();
  EXPECT_EQ(lines[17], QStringLiteral("Data | Ano Requisição | Nº Requisição | Autorizante"));
  EXPECT_EQ(lines[21], QStringLiteral("09/01/2026 | 2026 | 7 | ANA FERREIRA"));
  EXPECT_TRUE(lines[24].startsWith(QStringLiteral("1 | LUVA DE VAQUETA | 1 |")))
      << lines[24].toStdString();
  EXPECT_EQ(state(), before) << "searching writes nothing";
  EXPECT_TRUE(QFileInfo::exists(Site::instance().folder() + "/pesquisa-requisicao.png"));
}

TEST_F(EndToEndReturns, TheMultiSelectExampleGivesTheMarkedRows) {
  const hostapp::HostRun run = play(Site::instance().copy(QStringLiteral("lookup")),
                                    QStringLiteral(ENTREGA_EXAMPLES_DIR "/multiselect-lookup.txt"));
  // The result is the last thing printed and the titles the first; the rows between them are not
  // checked.
  EXPECT_TRUE(run.out.endsWith(QStringLiteral("result: 2 | 4\n"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("  | Código | Almoxarifado\n")))
      << run.out.toStdString();
}

}  // namespace

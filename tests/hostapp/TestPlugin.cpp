// A stand-in plug-in for the host's tests: the library's three entries over the test screen.
// DBSync reads (and deletes) the connection rows the host left in orvex.orvex_session and the
// screen shows them, so a script can dump what the host handed over.
#include "TestForms.h"

#include "entrega/entrega.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QLabel>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

db::Database* database = nullptr;
QString parameters;

void say(const QString& text) {
  QTextStream out(stdout);
  out << "test plug-in: " << text << '\n';
}

// The entry that $HOSTAPP_PLUGIN_REFUSE names answers ENTREGA_FAILED, as the library does when
// it has shown the user a failure.
bool refused(const char* entry) {
  return qEnvironmentVariable("HOSTAPP_PLUGIN_REFUSE") == QLatin1String(entry);
}

}  // namespace

extern "C" {

ENTREGA_EXPORT int32_t ENTREGA_CALL DBSync(int32_t, EntregaDatabaseHandle handle, int32_t) {
  say(QStringLiteral("DBSync"));
  if (refused("DBSync")) return ENTREGA_FAILED;
  if (!database) {
    database = new db::Database();
    database->setDatabaseName(QStringLiteral("HOSTAPP_PLUGIN"));
  }
  database->close();
  database->attach(static_cast<db::ConnectionHandle*>(handle));
  auto query = db::makeTempQuery(database->databaseName());
  query->setSql({QStringLiteral(
      "select * from orvex.orvex_session where name like '*BDE*%' order by n_value")});
  query->open();
  QStringList lines;
  for (query->first(); !query->eof(); query->next())
    lines << query->fieldByName(QStringLiteral("NAME")).asString().remove(QStringLiteral("*BDE*")) +
                 QLatin1Char('=') + query->fieldByName(QStringLiteral("C_VALUE")).asString();
  query->close();
  query->setSql({QStringLiteral("delete orvex.orvex_session where name like '*BDE*%'")});
  query->execSql();
  parameters = lines.join(QLatin1Char('\n'));
  return ENTREGA_OK;
}

ENTREGA_EXPORT int32_t ENTREGA_CALL executa_saida_material(int32_t, int32_t modal) {
  if (refused("executa_saida_material")) return ENTREGA_FAILED;
  auto form = ui::createForm<hostapp::TF_Teste>();
  form->lblParametros->setText(parameters);
  form->lblModal->setText(QString::number(modal & 0xff));
  form->ShowModal();
  return ENTREGA_OK;
}

ENTREGA_EXPORT int32_t ENTREGA_CALL LibExit(void) {
  say(QStringLiteral("LibExit"));
  delete database;
  database = nullptr;
  return refused("LibExit") ? ENTREGA_FAILED : ENTREGA_OK;
}
}

// A query on a database alias: SQL text as a list of lines, named parameters, a prepared
// statement kept while the text stays the same, and update statements for cached updates.
#pragma once

#include "DataSet.h"
#include "Driver.h"
#include "Params.h"

#include <QStringList>
#include <array>

namespace db {

class Database;

// Statements that write one cached record back: ":NAME" takes the new value of field NAME,
// ":OLD_NAME" the value it had when read.
class UpdateSql : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  QStringList modifySql;
  QStringList insertSql;
  QStringList deleteSql;
};

class Query : public DataSet {
  Q_OBJECT
 public:
  explicit Query(QObject* parent = nullptr,
                 const QString& databaseName = QStringLiteral("Data_Base"));
  ~Query() override;

  QString databaseName() const { return databaseName_; }
  void setDatabaseName(const QString& alias);
  Database& database() const;

  // The statement. Changing it closes the query and rebuilds the parameter list, keeping the
  // values of parameters whose names stay.
  QStringList sql() const { return sql_; }
  void setSql(const QStringList& lines);
  void setSqlText(const QString& text);  // split at line breaks
  void clearSql() { setSql({}); }
  void addSql(const QString& line);
  // The lines joined, each followed by CR LF, as the host's string lists give them.
  QString sqlText() const;

  Params& params() { return params_; }
  const Params& params() const { return params_; }
  Param& paramByName(const QString& name) { return params_.byName(name); }

  // Runs a statement that returns no rows.
  void execSql();
  qint64 rowsAffected() const { return rowsAffected_; }

 protected:
  void openCursor(QVector<ColumnInfo>& columns) override;
  bool fetchRow(QVector<QVariant>& row) override;
  void closeCursor() override;
  void applyRecord(UpdateStatus status, const QVector<QVariant>& values,
                   const QVector<QVariant>& original) override;
  void startApply() override;
  void finishApply(bool success) override;

 private:
  DriverStatement& prepared();
  void bindParams(DriverStatement& statement);
  void unprepare();

  // While cached updates are applied: per kind of change (indexed by UpdateStatus), its update
  // statement prepared once and which field (and whether its old value) each parameter takes.
  struct ApplyStatement {
    std::unique_ptr<Query> query;
    QVector<int> fields;  // -1: no such field, the parameter stays null
    QVector<bool> old;
  };
  std::unique_ptr<std::array<ApplyStatement, 4>> applying_;

  QString databaseName_;
  QStringList sql_;
  QString text_;  // the lines joined, as sqlText() gives them
  Params params_;
  std::unique_ptr<DriverStatement> statement_;
  QVector<int> paramSlots_;  // per parameter of the statement, where bindParams found it
  quint64 preparedOn_ = 0;   // serial of the handle the statement was prepared on
  Database* openOn_ = nullptr;
  qint64 rowsAffected_ = 0;
};

// Calls a stored procedure by name with named input parameters.
class StoredProc : public QObject {
  Q_OBJECT
 public:
  explicit StoredProc(QObject* parent = nullptr,
                      const QString& databaseName = QStringLiteral("Data_Base"));
  QString databaseName;
  QString storedProcName;
  Params& params() { return params_; }
  Param& paramByName(const QString& name) { return params_.byName(name); }
  void execProc();

 private:
  Params params_;
};

// The block StoredProc sends: the procedure called with each parameter passed by name.
QString procedureCallSql(const QString& procedure, const QStringList& paramNames);

// A query created for one statement and freed when it goes out of scope, also on failure.
std::unique_ptr<Query> makeTempQuery(const QString& databaseName = QStringLiteral("Data_Base"));

// A savepoint that is rolled back unless released, so a block of writes lands whole or not at all.
class SavepointGuard {
 public:
  SavepointGuard(Database& database, const QString& name);
  ~SavepointGuard();
  SavepointGuard(const SavepointGuard&) = delete;
  SavepointGuard& operator=(const SavepointGuard&) = delete;
  void release();

 private:
  DriverConnection* connection_;
  QString name_;
  bool done_ = false;
};

}  // namespace db

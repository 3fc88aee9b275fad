// The steps of a translated statement, with the atomicity of a block.
#include "Steps.h"

namespace db::sqlite {

// Counts only what runSql reports, so transaction steps add nothing. The index passed is the
// position in translation.steps, with Commit and Rollback steps counted too.
qint64 runSteps(const Translation& translation, DriverConnection& connection,
                const std::function<qint64(int)>& runSql) {
  const bool block = translation.kind == Translation::Kind::Block;
  static const QString kBlock = QStringLiteral("ora_block");
  qint64 changes = 0;
  if (block) connection.savepoint(kBlock);
  try {
    for (int i = 0; i < translation.steps.size(); ++i) {
      const Step& step = translation.steps[i];
      if (step.kind == Step::Kind::Commit || step.kind == Step::Kind::Rollback) {
        if (block) {
          // The rollback must come before the release, which would otherwise keep the block's
          // work; rolling back to a savepoint leaves it open, so the release is needed in both
          // cases.
          if (step.kind == Step::Kind::Rollback) connection.rollbackToSavepoint(kBlock);
          connection.releaseSavepoint(kBlock);
        }
        // When the block's savepoint had opened the transaction, releasing it has already ended
        // that transaction and nothing is left to commit or roll back.
        if (connection.inTransaction())
          step.kind == Step::Kind::Commit ? connection.commit() : connection.rollback();
        if (block) connection.savepoint(kBlock);
        continue;
      }
      changes += runSql(i);
    }
  } catch (...) {
    if (block) {
      // An error during this cleanup is dropped so that the caller gets the one that stopped the
      // block.
      try {
        connection.rollbackToSavepoint(kBlock);
        connection.releaseSavepoint(kBlock);
      } catch (...) {
      }
    }
    throw;
  }
  if (block) connection.releaseSavepoint(kBlock);
  return changes;
}

}  // namespace db::sqlite

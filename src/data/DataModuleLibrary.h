// The library's connection data module: the one connection Database1 (alias Data_Base) through
// which every statement of the library runs, its after-connect steps, the language dispatcher
// and the grid suite's translations.
#pragma once

#include "Localizer.h"

#include "platform/db/Database.h"

#include <QObject>
#include <QStringList>

namespace entrega {

// The active language of the screens: 1 Portuguese, 2 Spanish, 3 English; other numbers are
// kept as given.
class LanguageDispatcher {
 public:
  QStringList languages{QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                        QStringLiteral("English")};
  int activeLanguage = 1;
};

class TDataModule_Library : public QObject {
  Q_OBJECT
 public:
  explicit TDataModule_Library(QObject* owner = nullptr);
  ~TDataModule_Library() override;

  db::Database* Database1;
  LanguageDispatcher siLangDispatcher_Main;
  Localizer cxLocalizer;

  // Makes the given company the current company of the server session.
  void SetEmpresa(double codigo_empresa);

  // The parameter list the connection uses when it opens on its own: the server name, the
  // account and its password come from the site settings.
  static QStringList configuredParams();
  // The engine's driver of the site settings: ORACLE (the embedded server) unless it says ODBC.
  static QString configuredDriver();

  void DataModuleCreate();
  void Database1AfterConnect(db::Database& database);
};

extern TDataModule_Library* DataModule_Library;

}  // namespace entrega

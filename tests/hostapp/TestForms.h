// Small screens for the host's tests: a screen on the library's base form with the kinds of
// controls the real screens use (edits with exit handlers, a numeric edit, buttons that ask
// questions and open a nested modal dialog, a check box, a data grid), and the nested dialog.
#pragma once

#include "MemoryDataSet.h"
#include "forms/TF_Single_Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SpeedButton;
class TNumEdit;
}  // namespace ui

namespace hostapp {

class TF_Teste : public entrega::TF_Single_Form {
  Q_OBJECT
 public:
  explicit TF_Teste(QWidget* parent = nullptr);

  QLineEdit* Edit1;  // leaving it with "erro" is refused with a warning
  QLineEdit* Edit2;
  ui::TNumEdit* NumEdit1;
  QLabel* Label1;  // what the handlers did
  QLabel* lblParametros;
  QLabel* lblModal;
  QCheckBox* CheckBox1;
  ui::SpeedButton* B_Mensagem;  // asks "Confirma a operação ?"
  QPushButton* B_Detalhe;       // opens TF_Detalhe modally
  ui::SpeedButton* B_Desabilitado;
  ui::SpeedButton* B_Imprimir;      // asks where to print and writes raw bytes there
  ui::SpeedButton* B_DoisDetalhes;  // opens TF_Detalhe twice, one after the other
  ui::DataGrid* DBGrid1;
  db::MemoryDataSet* Q_Itens;

  // The screen refuses to close while set (with the message the delivery screen shows).
  bool refuseClose = false;
  // Shown in an information box when the screen shows, when not empty.
  QString welcome;

  void FormShow(QObject* sender) override;
  void FormClose(QObject* sender, ui::CloseAction& action) override;
  void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

 private:
  void Edit1Exit();
  void B_MensagemClick();
  void B_DetalheClick();
  void B_ImprimirClick();
};

class TF_Detalhe : public ui::Form {
  Q_OBJECT
 public:
  explicit TF_Detalhe(QWidget* parent = nullptr);
  QLineEdit* edtNome;
  QPushButton* B_OK;
  QPushButton* B_Cancelar;
};

// A stand-in for the library's shared multi-select lookup, named as it is, with the call a host
// makes through the meta-object system: the list typed in edtEscolha (comma-separated) on OK.
class TF_ListaTeste : public ui::Form {
  Q_OBJECT
 public:
  explicit TF_ListaTeste(QWidget* parent = nullptr);
  Q_INVOKABLE QVariant OpenFromHost(const QVariantMap& parametros);
  QVariantMap received;  // the parameters of the last call
  QLineEdit* edtEscolha;
  QPushButton* B_OK;
  QPushButton* B_Cancela;
};

}  // namespace hostapp

// The returns panel of the delivery screen: its two lists, the rows picked in the grid, the
// return types (required or not, picked with F3 or typed) and what Devolver leaves on the server,
// row by row.
#include "DeliveryFixture.h"

#include "data/SharedRoutines.h"
#include "platform/db/Error.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Hooks.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

using deliverytest::DeliveryTest;

// An entry of the employee's account as the server holds it.
struct Entry {
  // NVL in the query turns a NULL flag into 0, so an entry that was never returned and one marked
  // 0 compare alike.
  int devolvido = 0;
  QString usuario;
  QDateTime data;
  // Kept as a QVariant because toInt() gives 0 for both NULL and 0, and one test must tell no type
  // from type 0.
  QVariant tipo;
};

// The helpers count rows and columns from 0, as the grid does. Most tests copy listed() before
// pressing Devolver, because a successful return reads the list again and the returned rows are
// then gone from it.
class ReturnsTest : public DeliveryTest {
 protected:
  // Reads the table itself and not the screen's list, so a test sees what Devolver wrote even when
  // the list is stale or already empty.
  Entry entry(double sequencial) {
    const auto r = rows(QStringLiteral("SELECT NVL(DEVOLVIDO, 0), USUARIO_DEVOLUCAO, "
                                       "DATA_DEVOLUCAO, ID_TIPO_DEVOLUCAO FROM "
                                       "ORVEX_MAT.CONTA_CORRENTE_ESTOQUE WHERE "
                                       "SEQUENCIAL_MATERIAL = %1")
                            .arg(sequencial));
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // The check for an empty result below then keeps r[0] from being read, and the caller gets a
    // default entry with devolvido 0.
    EXPECT_EQ(r.size(), 1);
    if (r.isEmpty()) return {};
    return {r[0][0].toInt(), r[0][1].toString(), r[0][2].toDateTime(), r[0][3]};
  }
  // SEQUENCIAL_MATERIAL of the rows listed, in list order.
  QList<double> listed() {
    // Position i here is grid row i, which lets the tests pair seq[i] with setRowSelected(i,
    // true).
    QList<double> s;
    for (const QString& t : texts(*form->qryMaterialDevolver, "SEQUENCIAL_MATERIAL"))
      s << t.toDouble();
    return s;
  }
  QStringList materials() { return texts(*form->qryMaterialDevolver, "CODIGO_MATERIAL"); }
  QPoint cell(int row, int column) {
    // visualRect answers in viewport coordinates, so a click at this point has to go to the grid's
    // viewport and not to the grid.
    return form->DBGrid1->visualRect(form->DBGrid1->model()->index(row, column)).center();
  }
  void clickCell(int row, int column, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(form->DBGrid1->viewport(), Qt::LeftButton, mods, cell(row, column));
  }
  void devolver() { QTest::mouseClick(form->btnDevolver, Qt::LeftButton); }
  // Sets the return type code of a listed row as the grid would.
  void setType(int row, const QVariant& type) {
    auto* list = form->qryMaterialDevolver;
    // Record numbers start at 1 and grid rows at 0, so row 1 is record 2. The list stays on this
    // record afterwards.
    list->setRecNo(row + 1);
    list->edit();
    list->fieldByName("TIPO_DEVOLUCAO_DEFAULT").setValue(type);
    // Posting ends the edit, so the value is in the row and not pending when the test goes on.
    list->post();
  }
  // The user of the session, as the server writes it.
  QString user() { return entrega::UsuarioBanco().trimmed(); }
};

TEST_F(ReturnsTest, TheSameGroupListAndTheListOfAllMaterialsOfTheEmployee) {
  showScreen();
  EXPECT_FALSE(form->Panel2->isVisible());
  load("2026", "7");  // Maria: gloves of her own group among the items
  ASSERT_TRUE(form->Panel2->isVisible());
  EXPECT_TRUE(form->AdrockRadioButton1->isChecked());
  EXPECT_EQ(materials(), QStringList{"2"});
  EXPECT_TRUE(form->btnDevolver->isEnabled());
  // Columns 4 and 5 hold the type's code and its description; they show here because the company
  // requires return types.
  EXPECT_TRUE(form->DBGrid1->column(4).visible());
  EXPECT_TRUE(form->DBGrid1->column(5).visible());
  QTest::mouseClick(form->AdrockRadioButton2, Qt::LeftButton);
  EXPECT_EQ(materials(), (QStringList{"2", "5", "16"}));
  QTest::mouseClick(form->AdrockRadioButton1, Qt::LeftButton);
  EXPECT_EQ(materials(), QStringList{"2"});

  // The choice stays for the next requisition; a requisition of another employee lists his.
  QTest::mouseClick(form->AdrockRadioButton2, Qt::LeftButton);
  load("2026", "1");  // João
  // Three rows prove that the choice was kept: the same-group list of this requisition has only 1
  // and 15, and material 3 comes with the full list.
  EXPECT_EQ(materials(), (QStringList{"1", "3", "15"}));
  EXPECT_EQ(texts(*form->qryMaterialDevolver, "TIPO_DEVOLUCAO"),
            (QStringList{"DEVOLUÇÃO NORMAL", "DESGASTE NATURAL", "DEVOLUÇÃO NORMAL"}));
  load("2026", "2");  // not for an employee
  EXPECT_FALSE(form->Panel2->isVisible());
  EXPECT_FALSE(form->qryMaterialDevolver->active());
  // The panel is opened again first, so that clearing the number has something to hide.
  load("2026", "1");
  load("2026", "");
  EXPECT_FALSE(form->Panel2->isVisible());
}

TEST_F(ReturnsTest, TheRowsPickedAreReturnedWithTheirTypesByTheSessionsUser) {
  showScreen();
  load("2026", "1");
  ASSERT_EQ(materials(), (QStringList{"1", "15"}));
  const QList<double> seq = listed();
  clickCell(0, 1);
  QTest::keyClick(form->DBGrid1, Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(form->DBGrid1->selectedRows(), (QList<int>{0, 1}));
  // Both bounds come from the server's clock, as the test machine's may differ. The second added
  // on each side lets a return time cut to whole seconds still fall between them.
  const QDateTime before = entrega::DataHoraServidor().addSecs(-1);
  devolver();
  const QDateTime after = entrega::DataHoraServidor().addSecs(1);
  for (double s : seq) {
    const Entry e = entry(s);
    EXPECT_EQ(e.devolvido, 1);
    EXPECT_EQ(e.usuario, user());
    EXPECT_GE(e.data, before);
    EXPECT_LE(e.data, after);
    // The test sets no type, so 1 is the default the rows were listed with.
    EXPECT_EQ(e.tipo.toInt(), 1);
  }
  // The list is read again: nothing is left to return, and the button goes off.
  EXPECT_TRUE(form->qryMaterialDevolver->isEmpty());
  EXPECT_FALSE(form->btnDevolver->isEnabled());
  EXPECT_TRUE(form->DBGrid1->selectedRows().isEmpty());
}

TEST_F(ReturnsTest, AMissingTypeStopsAtItsRowAndTheRowsBeforeStayReturnedOnce) {
  showScreen();
  load("2026", "1");
  const QList<double> seq = listed();
  // Only the second row loses its type; the first keeps its default and can be returned before the
  // check fails.
  setType(1, QVariant());
  form->DBGrid1->setRowSelected(0, true);
  form->DBGrid1->setRowSelected(1, true);
  // Queued before the click, because the message comes up while Devolver is still running.
  dialogs.expect({QStringLiteral("É necessário informar o Tipo de Devolução ! "),
                  ui::MsgButton::Ok,
                  ui::MsgKind::Information,
                  {},
                  ui::MsgButtons::Ok});
  devolver();
  const Entry first = entry(seq[0]);
  // Rows are handled one at a time in list order, and a stop does not undo those already written.
  EXPECT_EQ(first.devolvido, 1);
  EXPECT_EQ(entry(seq[1]).devolvido, 0);
  // The returned row is therefore still listed and can be picked again, which the second half of
  // this test depends on.
  EXPECT_EQ(listed(), seq) << "the list is not read again";

  // The same pick again, now with a type: the row returned before is not returned a second time.
  server.exec(QStringLiteral("UPDATE ORVEX_MAT.CONTA_CORRENTE_ESTOQUE SET DATA_DEVOLUCAO = "
                             "DATE '2026-01-02' WHERE SEQUENCIAL_MATERIAL = %1")
                  .arg(seq[0]));
  setType(1, 2.0);
  form->DBGrid1->setRowSelected(0, true);
  form->DBGrid1->setRowSelected(1, true);
  devolver();
  const Entry again = entry(seq[0]);
  // The old date set above serves as a marker: a second write would have replaced it with the
  // current time.
  EXPECT_EQ(again.data.date(), QDate(2026, 1, 2)) << "its return was not written over";
  const Entry second = entry(seq[1]);
  EXPECT_EQ(second.devolvido, 1);
  EXPECT_EQ(second.tipo.toInt(), 2);
}

TEST_F(ReturnsTest, ARowReturnedMeanwhileByAnotherCounterKeepsThatReturn) {
  showScreen();
  load("2026", "1");
  const QList<double> seq = listed();
  // Written behind the open list, so the screen still offers the row as not returned.
  server.exec(QStringLiteral("UPDATE ORVEX_MAT.CONTA_CORRENTE_ESTOQUE SET DEVOLVIDO = 1, "
                             "USUARIO_DEVOLUCAO = 'BALCAO2', DATA_DEVOLUCAO = DATE '2026-01-05', "
                             "ID_TIPO_DEVOLUCAO = 3 WHERE SEQUENCIAL_MATERIAL = %1")
                  .arg(seq[0]));
  const auto stockIn = [&] {
    return rows(QStringLiteral("SELECT COUNT(*) FROM ORVEX_MAT.MOVIMENTO_ESTOQUE WHERE "
                               "TIPO_ORIGEM = 'DEV' AND SEQUENCIAL_MATERIAL = %1")
                    .arg(seq[0]))[0][0]
        .toInt();
  };
  // Counted after the other counter's update, so whatever that update adds to the table is already
  // in the figure.
  const int movements = stockIn();
  form->DBGrid1->setRowSelected(0, true);
  form->DBGrid1->setRowSelected(1, true);
  devolver();
  const Entry other = entry(seq[0]);
  EXPECT_EQ(other.usuario, "BALCAO2");
  EXPECT_EQ(other.data.date(), QDate(2026, 1, 5));
  EXPECT_EQ(other.tipo.toInt(), 3);
  EXPECT_EQ(stockIn(), movements) << "no second movement back into stock";
  // The row already returned is passed over without ending the run: the next picked row is still
  // returned.
  EXPECT_EQ(entry(seq[1]).usuario, user());
}

TEST_F(ReturnsTest, WithoutRequiredTypesTheColumnsHideAndNoTypeIsWrittenAsNone) {
  server.exec(
      "UPDATE ORVEX_MAT.PARAMETRO_MATERIAIS SET UTILIZA_DEVOLUCAO_FUNCIONARIO = 0 WHERE "
      "CODIGO_EMPRESA = 1");
  // The two materials cover both ways of having no type, NULL here and 0 below; both must end as
  // NULL in the account.
  server.exec(
      "UPDATE ORVEX_MAT.MATERIAL SET TIPO_DEVOLUCAO_DEFAULT = NULL WHERE CODIGO_MATERIAL = 1");
  server.exec(
      "UPDATE ORVEX_MAT.MATERIAL SET TIPO_DEVOLUCAO_DEFAULT = 0 WHERE CODIGO_MATERIAL = 15");
  showScreen();
  load("2026", "1");
  EXPECT_FALSE(form->DBGrid1->column(4).visible());
  EXPECT_FALSE(form->DBGrid1->column(5).visible());
  ui::setFocus(form->DBGrid1);  // the type column it selects is hidden: moving still works
  QTest::keyClick(form->DBGrid1, Qt::Key_Down);
  EXPECT_EQ(form->qryMaterialDevolver->recNo(), 2);
  const QList<double> seq = listed();
  form->DBGrid1->setRowSelected(0, true);
  form->DBGrid1->setRowSelected(1, true);
  devolver();  // no message: types are not required
  for (double s : seq) {
    const Entry e = entry(s);
    EXPECT_EQ(e.devolvido, 1);
    EXPECT_TRUE(db::isNull(e.tipo)) << "a type 0 is written as none";
  }
}

TEST_F(ReturnsTest, F3OnTheTypeColumnPicksAReturnTypeOfTheCompany) {
  entrega::TF_PesquisaGlobal5* lookup = entrega::F_PesquisaGlobal5;
  // A type of the other company is never offered.
  showScreen();
  load("2026", "1");
  const QList<double> seq = listed();
  ui::setFocus(form->DBGrid1);
  EXPECT_EQ(form->DBGrid1->selectedIndex(), 4) << "entering the grid selects \"Tipo\"";
  EXPECT_EQ(form->qryMaterialDevolver->state(), db::DataSet::State::Edit);
  QStringList offered;
  // The driver runs inside the F3 key press below, while the dialog is open, so offered is filled
  // by the time that call returns.
  modals.expect("F_PesquisaGlobal5", [&](QDialog&) {
    for (int row = 1; row <= lookup->Query->recordCount(); ++row) {
      lookup->Query->setRecNo(row);
      offered << lookup->Query->field(0).asString() + " " + lookup->Query->field(1).asString();
    }
    EXPECT_EQ(lookup->ComboBox1->currentText(), "Tipo Devolução");
    EXPECT_EQ(lookup->ComboBox2->currentText(), "Iniciado");
    // Record 3 is the third type offered, DANIFICADO, hence the code 3 expected in the list
    // afterwards.
    lookup->Query->setRecNo(3);
    QTest::mouseClick(lookup->B_OK, Qt::LeftButton);
  });
  QTest::keyClick(form->DBGrid1, Qt::Key_F3);
  EXPECT_EQ(offered, (QStringList{"1 DEVOLUÇÃO NORMAL", "2 DESGASTE NATURAL", "3 DANIFICADO",
                                  "4 DESLIGAMENTO"}));
  auto& list = *form->qryMaterialDevolver;
  EXPECT_EQ(list.fieldByName("TIPO_DEVOLUCAO_DEFAULT").asInteger(), 3);
  EXPECT_EQ(list.fieldByName("TIPO_DEVOLUCAO").asString(), "DANIFICADO");

  // Cancelled: the row stays as it is.
  modals.expect("F_PesquisaGlobal5",
                [&](QDialog&) { QTest::mouseClick(lookup->B_Cancela, Qt::LeftButton); });
  QTest::keyClick(form->DBGrid1, Qt::Key_F3);
  EXPECT_EQ(list.fieldByName("TIPO_DEVOLUCAO_DEFAULT").asInteger(), 3);
  // In another column F3 opens nothing.
  form->DBGrid1->setSelectedIndex(1);
  // No driver is queued for this key press, since no dialog may open.
  QTest::keyClick(form->DBGrid1, Qt::Key_F3);

  form->DBGrid1->setRowSelected(0, true);
  devolver();
  EXPECT_EQ(entry(seq[0]).tipo.toInt(), 3);
  EXPECT_EQ(entry(seq[1]).devolvido, 0);
}

TEST_F(ReturnsTest, ATypeTypedIsDescribedWhenItsCellIsLeftAndCountsEvenWhileStillTyped) {
  showScreen();
  load("2026", "1");
  const QList<double> seq = listed();
  auto& list = *form->qryMaterialDevolver;
  clickCell(0, 4);
  uitest::type(*form, "4");
  uitest::press(*form, Qt::Key_Return);  // on to the next column
  EXPECT_EQ(form->DBGrid1->selectedIndex(), 5);
  EXPECT_EQ(list.fieldByName("TIPO_DEVOLUCAO").asString(), "DESLIGAMENTO");
  // Control adds the second row to the pick; a plain click would leave the first row out.
  clickCell(1, 4, Qt::ControlModifier);
  ASSERT_EQ(form->DBGrid1->selectedRows(), (QList<int>{0, 1}));
  uitest::type(*form, "99");  // no such type: described as nothing, sent as typed
  // The 99 is still in the cell's editor at this point, so Devolver has to take it over before it
  // sends the row.
  devolver();
  EXPECT_EQ(entry(seq[0]).tipo.toInt(), 4);
  EXPECT_EQ(entry(seq[1]).tipo.toInt(), 99);
}

TEST_F(ReturnsTest, DevolverWithNothingPickedOnlyReadsTheListAgain) {
  showScreen();
  load("2026", "7");
  QTest::mouseClick(form->AdrockRadioButton2, Qt::LeftButton);
  const QList<double> seq = listed();
  // Guards the reads of seq[1] and seq[2] below.
  ASSERT_EQ(seq.size(), 3);
  // Marks the middle row outside the screen, so a fresh read shows as three rows becoming two.
  server.exec(QStringLiteral("UPDATE ORVEX_MAT.CONTA_CORRENTE_ESTOQUE SET DEVOLVIDO = 1 WHERE "
                             "SEQUENCIAL_MATERIAL = %1")
                  .arg(seq[1]));
  devolver();
  EXPECT_EQ(listed(), (QList<double>{seq[0], seq[2]}));
  EXPECT_EQ(entry(seq[0]).devolvido, 0);
  EXPECT_EQ(entry(seq[2]).devolvido, 0);
}

TEST_F(ReturnsTest, AnEmptyListKeepsDevolverOffAndItsGridGetsNoRow) {
  server.exec(
      "UPDATE ORVEX_MAT.CONTA_CORRENTE_ESTOQUE SET DEVOLVIDO = 1 WHERE CODIGO_FUNCIONARIO = 2");
  showScreen();
  load("2026", "7");
  // The panel depends on the requisition being for an employee, not on there being rows to return.
  ASSERT_TRUE(form->Panel2->isVisible());
  EXPECT_TRUE(form->qryMaterialDevolver->isEmpty());
  EXPECT_FALSE(form->btnDevolver->isEnabled());
  ui::setFocus(form->DBGrid1);
  // Typing and Down are the keys with which a grid could start or append a row; the count must
  // stay 0 after both.
  uitest::type(*form, "3");
  QTest::keyClick(form->DBGrid1, Qt::Key_Down);
  EXPECT_EQ(form->qryMaterialDevolver->recordCount(), 0);
}

}  // namespace

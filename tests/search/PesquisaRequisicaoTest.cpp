// The requisition search: its six lists with their filters on the demo data, the first list on
// show, the row colours and legend, typed filters that try to change the statements, and what
// OK and Cancel hand to the delivery screen.
#include "SearchFixture.h"

#include "data/SharedRoutines.h"
#include "platform/db/Error.h"

#include <QImage>

namespace {

using searchtest::SearchTest;

// One row of the table below: the filters to set and the list they must produce. A null text
// leaves that filter's box unticked. The period is decided by from alone, so a case that gives
// from must also give to, or the second date is set to an empty text.
struct ListCase {
  const char* name;
  int atendimento;   // the radio group's item
  const char* from;  // period, when given
  const char* to;
  const char* material;
  const char* autorizante;
  const char* almoxarifado;
  const char* query;  // the list that feeds the grid
  // Compared as a whole list, so order counts as well as content: the not served list, for
  // example, has 2026/9 before 2026/7.
  QStringList expected;
};

class Lists : public SearchTest, public ::testing::WithParamInterface<ListCase> {};

// The dialog has already searched once on show, with item 1 selected, before a case sets its own
// filters. Neither the radio group nor the boxes search by themselves, so the filters are all in
// place when search() clicks the button.
TEST_P(Lists, FindTheRequisitionsOfTheirFilters) {
  const ListCase& c = GetParam();
  showDialog();
  dialog->RadioGroup1->setItemIndex(c.atendimento);
  if (c.from) {
    // The box is ticked before the dates are written because ticking it fills both with today. In
    // the reverse order the dates of the case would be overwritten.
    dialog->CheckBox1->setChecked(true);
    dialog->MaskEdit1->setText(QString::fromLatin1(c.from));
    dialog->MaskEdit2->setText(QString::fromLatin1(c.to));
  }
  if (c.material) {
    dialog->CheckBox2->setChecked(true);
    dialog->Edit1->setText(QString::fromLatin1(c.material));
  }
  if (c.autorizante) {
    dialog->CheckBox3->setChecked(true);
    dialog->Edit3->setText(QString::fromLatin1(c.autorizante));
  }
  if (c.almoxarifado) {
    dialog->chbAlmoxarifado->setChecked(true);
    dialog->edtAlmoxarifado->setText(QString::fromLatin1(c.almoxarifado));
  }
  search();
  EXPECT_EQ(listed(), c.expected);
  // Stops here when the grid has no data set, since the next line dereferences it.
  ASSERT_NE(dialog->DBGrid1->dataSet(), nullptr);
  EXPECT_EQ(dialog->DBGrid1->dataSet()->objectName(), QString::fromLatin1(c.query));
  // Exactly one of the six lists may be open after a search. This also proves that
  // Q_Requisicao_Autorizante, opened on show, is closed again when a case ends on another list.
  for (db::Query* q : {dialog->Q_Requisicao_Material, dialog->Q_Requisicao_Material_Periodo,
                       dialog->Q_Requisicao_Autorizante, dialog->Q_Requisicao_Autorizante_Periodo,
                       dialog->Q_Requisicao_Todas, dialog->Q_Requisicao_Todas_Periodo})
    EXPECT_EQ(q->active(), q->objectName() == QLatin1String(c.query))
        << q->objectName().toStdString();
}

// Items 0, 1 and 2 must end on the Material, Autorizante and Todas lists, and a period selects the
// _Periodo variant of each. The lambda at the end uses the case's name as the test's name, so
// names must be unique and hold only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lists,
    ::testing::Values(ListCase{"Served",
                               0,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr,
                               "Q_Requisicao_Material",
                               {"2025/1", "2025/40", "2025/50", "2026/3"}},
                      ListCase{"ServedInAPeriod",
                               0,
                               "01/12/2025",
                               "10/12/2025",
                               nullptr,
                               nullptr,
                               nullptr,
                               "Q_Requisicao_Material_Periodo",
                               {"2025/1", "2025/40"}},
                      ListCase{"ServedWithAMaterial",
                               0,
                               nullptr,
                               nullptr,
                               "1",
                               nullptr,
                               nullptr,
                               "Q_Requisicao_Material",
                               {"2025/50"}},
                      // Typed in lower case, searched in upper case.
                      ListCase{"ServedByAnAuthoriser",
                               0,
                               nullptr,
                               nullptr,
                               nullptr,
                               "carlos rocha",
                               nullptr,
                               "Q_Requisicao_Material",
                               {"2025/1"}},
                      ListCase{"ServedFromAWarehouse",
                               0,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr,
                               "3",
                               "Q_Requisicao_Material",
                               {"2025/40", "2025/50", "2026/3"}},
                      ListCase{
                          "NotServed",
                          1,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          nullptr,
                          "Q_Requisicao_Autorizante",
                          {"2026/1", "2026/2", "2026/4", "2026/5", "2026/6", "2026/9", "2026/7",
                           "2026/8", "2026/10", "2026/11", "2026/12", "2026/13", "2026/900"}},
                      // 2026/10 has no items: found through its destination warehouse.
                      ListCase{"NotServedFromAWarehouseThroughAnItemOrTheDestination",
                               1,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr,
                               "2",
                               "Q_Requisicao_Autorizante",
                               {"2026/2", "2026/6", "2026/8", "2026/10", "2026/13"}},
                      ListCase{"NotServedInAPeriod",
                               1,
                               "08/01/2026",
                               "08/01/2026",
                               nullptr,
                               nullptr,
                               nullptr,
                               "Q_Requisicao_Autorizante_Periodo",
                               {"2026/4", "2026/5", "2026/6", "2026/9"}},
                      ListCase{"NotServedWithAMaterial",
                               1,
                               nullptr,
                               nullptr,
                               "3",
                               nullptr,
                               nullptr,
                               "Q_Requisicao_Autorizante",
                               {"2026/4", "2026/9"}},
                      ListCase{"NotServedByAnAuthoriser",
                               1,
                               nullptr,
                               nullptr,
                               nullptr,
                               "MARCOS PEREIRA",
                               nullptr,
                               "Q_Requisicao_Autorizante",
                               {"2026/2", "2026/5", "2026/6", "2026/13", "2026/900"}},
                      ListCase{"AllFromAWarehouse",
                               2,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr,
                               "4",
                               "Q_Requisicao_Todas",
                               {"2026/12"}},
                      // Through the items only: 2026/10, without items, never shows here.
                      ListCase{"AllFromTheDestinationWarehouseNeedItems",
                               2,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr,
                               "2",
                               "Q_Requisicao_Todas",
                               {"2026/2", "2026/6", "2026/8", "2026/13"}},
                      ListCase{"AllInAPeriod",
                               2,
                               "01/12/2025",
                               "31/12/2025",
                               nullptr,
                               nullptr,
                               nullptr,
                               "Q_Requisicao_Todas_Periodo",
                               {"2025/1", "2025/40", "2025/50"}},
                      ListCase{"AllInAPeriodThatEndsBeforeItStarts",
                               2,
                               "31/12/2025",
                               "01/12/2025",
                               nullptr,
                               nullptr,
                               nullptr,
                               "Q_Requisicao_Todas_Periodo",
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchTest, OpensOnTheNotServedRequisitionsWithEveryFilterOff) {
  showDialog();
  EXPECT_EQ(dialog->windowTitle(), "Pesquisa Requisição para Saída");
  EXPECT_EQ(dialog->RadioGroup1->itemIndex(), 1);
  EXPECT_EQ(dialog->RadioGroup1->button(1)->text(), "&Não Atendidas");
  // The same 13 requisitions as the NotServed case, here found by the search that runs on show.
  EXPECT_EQ(listed().size(), 13);
  EXPECT_EQ(dialog->DBGrid1->dataSet(), dialog->Q_Requisicao_Autorizante);
  for (QCheckBox* box :
       {dialog->CheckBox1, dialog->CheckBox2, dialog->CheckBox3, dialog->chbAlmoxarifado})
    EXPECT_FALSE(box->isChecked());
  // The list's type is written out because the date edits and the text edits are of different
  // classes, and a plain braced list could not deduce a common pointer type.
  for (QWidget* edit :
       std::initializer_list<QWidget*>{dialog->MaskEdit1, dialog->MaskEdit2, dialog->Edit1,
                                       dialog->Edit3, dialog->edtAlmoxarifado}) {
    EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
    EXPECT_EQ(background(edit), QColor(240, 240, 240)) << edit->objectName().toStdString();
  }
  EXPECT_TRUE(dialog->MaskEdit1->isEmpty());
  EXPECT_FALSE(dialog->b_material->isEnabled());
  EXPECT_FALSE(dialog->btnAlmoxarifado->isEnabled());
  EXPECT_TRUE(dialog->chbAlmoxarifado->isEnabled());
  // Changing a filter does not search by itself.
  dialog->RadioGroup1->setItemIndex(0);
  // A search on item 0 would leave the four served requisitions; the count of 13 shows that the
  // old list is still there.
  EXPECT_EQ(listed().size(), 13);
}

TEST_F(SearchTest, EmployeeRequisitionsAreRedAndTheOthersBlackWithTheirLegend) {
  showDialog();
  EXPECT_TRUE(dialog->Label3->isVisible());
  EXPECT_TRUE(dialog->Label4->isVisible());
  EXPECT_EQ(dialog->Label3->text(), "Materiais");
  EXPECT_EQ(dialog->Label4->text(), "Funcionários");
  EXPECT_TRUE(dialog->Label4->font().bold());

  // 2026/1 (an employee's) first, 2026/2 (type A) second; the cell in focus is neither.
  ASSERT_EQ(listed().mid(0, 2), (QStringList{"2026/1", "2026/2"}));
  // Puts the focus cell at column 3 of the fifth record, which is grid row 4. Records count from 1
  // and rows from 0, so rows 0 and 1, sampled below, are painted without the selection's colours.
  dialog->DBGrid1->setSelectedIndex(3);
  dialog->Q_Requisicao_Autorizante->setRecNo(5);
  // The viewport is grabbed rather than the whole grid, because visualRect() gives positions
  // relative to the viewport; with the headers in the picture the cells would be shifted.
  const QImage image = dialog->DBGrid1->viewport()->grab().toImage();
  // Counts the clearly red pixels of a cell. The limits accept shades of red at the edges of
  // letters: pure red (255, 0, 0) counts, while black fails on its red part and white on its green
  // and blue. Text covers only part of a cell, so one such pixel is enough proof.
  auto redIn = [&](int row, int column) {
    const QRect r = dialog->DBGrid1->visualRect(dialog->DBGrid1->model()->index(row, column));
    int red = 0;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence the inclusive
    // comparisons.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++red;
      }
    return red;
  };
  EXPECT_GT(redIn(0, 3), 0) << "an employee's requisition in red";
  EXPECT_EQ(redIn(1, 3), 0) << "the others in black";

  // The cell that has the focus keeps the selection's white text.
  dialog->DBGrid1->setFocus();
  dialog->Q_Requisicao_Autorizante->setRecNo(1);
  // The drawing handler is called directly with a cell made by hand: selected, and answering "F"
  // for whatever field is asked. That describes an employee's row, which would be red if the
  // selection did not take precedence.
  ui::DrawCellArgs cell;
  cell.selected = true;
  cell.value = [](const QString&) { return QVariant(QStringLiteral("F")); };
  dialog->DBGrid1DrawColumnCell(cell);
  EXPECT_EQ(cell.fontColor, QColor(Qt::white));
}

TEST_F(SearchTest, TheLegendShowsOnlyWhereEmployeeRequisitionsAreUsed) {
  // The setting is changed before the dialog is created, so that it is already in place when the
  // dialog decides on its legend.
  server.exec("UPDATE ORVEX.CONFIG_ORVEX SET UTILIZA_REQUISICAO_FUNCIONARIO = 0");
  showDialog();
  EXPECT_FALSE(dialog->Label3->isVisible());
  EXPECT_FALSE(dialog->Label4->isVisible());
  // The dialog is destroyed and created again, so the second setting is judged by a fresh form. A
  // NULL setting must hide the legend just as 0 does.
  dialog.reset();
  server.exec("UPDATE ORVEX.CONFIG_ORVEX SET UTILIZA_REQUISICAO_FUNCIONARIO = NULL");
  showDialog();
  EXPECT_FALSE(dialog->Label4->isVisible());
}

// Texts that would change a statement if they were pasted into it: the authoriser travels as a
// bound value and is looked for as typed; a code that is no number stops the search; nothing on
// the server changes.
TEST_F(SearchTest, TypedFiltersNeverChangeTheStatements) {
  // Between them the texts hold quotes, a second statement, an early closing bracket and a comment
  // before a digit. None is a whole number, so each must also be refused as a material code and as
  // a warehouse code.
  const QStringList hostile = {QStringLiteral("X' OR '1'='1"),
                               QStringLiteral("'; DELETE FROM ORVEX_MAT.REQUISICAO; --"),
                               QStringLiteral("0) OR (1=1"), QStringLiteral("/* */ 1")};
  // Row counts from before the dialog opens, compared again after the loop to show that no text
  // removed or added a row.
  const int requisicoes = count("SELECT COUNT(*) FROM ORVEX_MAT.REQUISICAO");
  const int materiais = count("SELECT COUNT(*) FROM ORVEX_MAT.MATERIAL");
  // Inside an SQL literal a doubled quote stands for one, so the stored authoriser is exactly the
  // first text of the list. 2026/11 is not served and therefore belongs to the list the dialog
  // opens with. Without this row each search would come back empty, and nothing would show that
  // the text is really looked for as typed.
  server.exec(
      "UPDATE ORVEX_MAT.REQUISICAO SET AUTORIZANTE = 'X'' OR ''1''=''1' WHERE ANO_REQUISICAO = "
      "2026 AND NUMERO_REQUISICAO = 11");
  showDialog();
  for (const QString& text : hostile) {
    SCOPED_TRACE(text.toStdString());
    dialog->CheckBox3->setChecked(true);
    dialog->Edit3->setText(text);
    search();
    // Only the requisition whose authoriser is that very text.
    EXPECT_EQ(listed(), text == hostile[0] ? QStringList{"2026/11"} : QStringList{});
    // Each filter is switched off before the next is tried, so that every expected result or
    // message comes from one text in one edit.
    dialog->CheckBox3->setChecked(false);

    dialog->CheckBox2->setChecked(true);
    dialog->Edit1->setText(text);
    // The edit is not left here, so its own check of the code does not come first; the search
    // itself fails when it converts the text to a number.
    dialogs.expect(QStringLiteral("'%1' is not a valid integer value").arg(text));
    search();
    dialog->CheckBox2->setChecked(false);

    dialog->chbAlmoxarifado->setChecked(true);
    dialog->edtAlmoxarifado->setText(text);
    dialogs.expect("Almoxarifado inválido ou não cadastrado.");
    // Calls the exit handler directly instead of moving the focus. A false result from guarded()
    // means that the handler was stopped by its error and did not run to the end.
    EXPECT_FALSE(ui::guarded([&] { dialog->edtAlmoxarifadoExit(dialog->edtAlmoxarifado); }));
    EXPECT_TRUE(dialog->edtAlmoxarifado->text().isEmpty());
    dialog->chbAlmoxarifado->setChecked(false);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM ORVEX_MAT.REQUISICAO"), requisicoes);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ORVEX_MAT.MATERIAL"), materiais);
}

TEST_F(SearchTest, OkHandsTheChosenRequisitionOverAndCancelNothing) {
  // The year edit, the header query and the type callback are what the dialog writes to when a
  // requisition is chosen. They belong to the test, so their contents can be checked after the
  // dialog has closed.
  QLineEdit ano;
  ano.setText("2025");
  db::Query header;
  header.setSql(
      {"SELECT NUMERO_REQUISICAO, ANO_REQUISICAO, TIPO_REQUISICAO FROM "
       "ORVEX_MAT.REQUISICAO WHERE NUMERO_REQUISICAO = :NUMERO_REQUISICAO AND "
       "ANO_REQUISICAO = :ANO_REQUISICAO"});
  // The question mark differs both from a real type and from the empty type an empty list hands
  // over, so it shows whether the callback ran.
  QString tipo = "?";
  // Has to be called after every showDialog(), because that creates a new dialog whose
  // deliveryScreen is not yet connected.
  auto link = [&] {
    dialog->deliveryScreen = {&ano, &header, [&](const QString& t) { tipo = t; }, {}};
  };
  showDialog();
  link();
  // Record 7 counts by position: the list runs 2026/1, 2, 4, 5, 6, 9, 7, so the seventh entry
  // happens to be number 7.
  dialog->Q_Requisicao_Autorizante->setRecNo(7);  // 2026/7, Maria's
  QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton);
  EXPECT_TRUE(dialog->cancelou);
  EXPECT_EQ(ano.text(), "2025");
  EXPECT_FALSE(header.active());
  EXPECT_EQ(tipo, "?");

  showDialog();
  link();
  dialog->Q_Requisicao_Autorizante->setRecNo(7);
  QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
  uitest::flushDeletes();
  EXPECT_FALSE(dialog->cancelou);
  EXPECT_EQ(dialog->NumeroRequisicao, 7);
  EXPECT_EQ(dialog->AnoRequisicao, 2026);
  EXPECT_EQ(ano.text(), "2026");
  // OK opens the header query itself, with the chosen number and year as its parameters; the test
  // only supplied the statement.
  ASSERT_TRUE(header.active());
  EXPECT_EQ(header.fieldByName("NUMERO_REQUISICAO").asInteger(), 7);
  EXPECT_EQ(tipo, "F");

  // An empty list hands over number 0 and year 0.
  showDialog();
  link();
  dialog->RadioGroup1->setItemIndex(0);
  dialog->CheckBox2->setChecked(true);
  // No served requisition has material 8, which gives the empty list needed here.
  dialog->Edit1->setText("8");
  search();
  ASSERT_TRUE(listed().isEmpty());
  QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
  EXPECT_EQ(ano.text(), "0");
  // The query was opened with number 0 and year 0, which match no requisition. The type handed
  // over is then empty rather than the "?" set at the start, so the callback ran here too.
  EXPECT_TRUE(header.isEmpty());
  EXPECT_EQ(tipo, "");
}

TEST_F(SearchTest, ADoubleClickConfirmsAndTheCloseBoxDoesNotCountAsCancelled) {
  showDialog();
  bool confirmed = false;
  // Only the callback is connected here; its being called is taken as the sign that the choice was
  // confirmed.
  dialog->deliveryScreen.SetTipoRequisicao = [&](const QString&) { confirmed = true; };
  // Set by hand to see whether closing the window touches it. Had it been left alone, an unchanged
  // value could not be told from one the close had written as false.
  dialog->cancelou = true;
  dialog->close();
  EXPECT_TRUE(dialog->cancelou) << "the close box leaves it as it was";
  EXPECT_FALSE(confirmed);
  showDialog();
  dialog->deliveryScreen.SetTipoRequisicao = [&](const QString&) { confirmed = true; };
  // Row 1 is the second entry, 2026/2. The number 2 at the end therefore shows that the clicked
  // row was handed over, since the first row would have given 1.
  const QRect cell = dialog->DBGrid1->visualRect(dialog->DBGrid1->model()->index(1, 0));
  // A single click comes first, as with a real mouse, where a press and release precede the double
  // click. Both use viewport coordinates, which is what visualRect() returns.
  QTest::mouseClick(dialog->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(dialog->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(dialog->NumeroRequisicao, 2);
}

}  // namespace

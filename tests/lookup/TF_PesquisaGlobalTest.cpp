// The simple lookup on a real server, driven through the modal runner: the search pattern by
// mode, the first list on show, the result and the kept row across calls of one instance, the
// keys in the search text and in the list, the search panel off, the title-click order kept by
// a later search, a refused reordering, a missing parameter, and hostile search texts that
// find rows as typed and change nothing.
#include "LookupServer.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "search/PesquisaRequisicaoStatements.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using entrega::TF_PesquisaGlobal;
using lookuptest::columnTexts;

// The statement is kept as separate lines because some tests leave its middle out: elements 0 and
// 2 together form a list with no :WordSearch parameter, and element 0 alone is a statement on
// which the first search fails.
const QStringList kAutorizantes = entrega::pesquisa::autorizanteLookupSql();
// These stand in ascending name order, the order the statement returns, so an index here is also a
// position in the list: record 2 is kAll[1].
const QStringList kAll = {"ANA FERREIRA", "CARLOS ROCHA", "MARCOS PEREIRA"};

class PesquisaGlobalTest : public lookuptest::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    dialog = ui::createForm<TF_PesquisaGlobal>();
  }
  void TearDown() override {
    // The form is dropped before the base fixture is torn down. As a plain member it would
    // otherwise live until the fixture's destructor, which runs after TearDown.
    dialog.reset();
    LookupTest::TearDown();
  }

  // The caller's preparation: its lines, the result column and the search panel.
  void prepare(const QStringList& lines, int resultField = 1, bool wordSearch = true) {
    // A test may prepare the same dialog several times, so the old lines go first; otherwise the
    // new statement would be appended to the previous one.
    dialog->Query->clearSql();
    for (const QString& line : lines) dialog->Query->addSql(line);
    dialog->ResultField = resultField;
    dialog->WordSearch = wordSearch;
  }
  // Queues a driver that acts on the dialog and then cancels it if it is still open.
  void drive(std::function<void(TF_PesquisaGlobal&)> act) {
    // The driver is only queued here and runs later, inside the modal Open(), so act is copied
    // into the closure. The lambdas passed in may capture locals by reference as long as Open() is
    // called before those locals end.
    modals.expect("F_PesquisaGlobal", [this, act](QDialog&) {
      act(*dialog);
      // An act that has already confirmed or closed the dialog leaves it hidden. Skipping the
      // cancel then keeps the outcome the act produced.
      if (dialog->isVisible()) QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton);
    });
  }
  QStringList list() { return columnTexts(*dialog->Query, 0); }
  QString pattern() {
    // This reads the value bound to the parameter, not the statement text, so it can be used only
    // with a statement that contains :WordSearch.
    return dialog->Query->paramByName(QStringLiteral("WordSearch")).value().toString();
  }

  ui::FormPtr<TF_PesquisaGlobal> dialog;
};

TEST_F(PesquisaGlobalTest, TheFormAsDesigned) {
  EXPECT_EQ(dialog->objectName(), QStringLiteral("F_PesquisaGlobal"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pesquisa "));
  EXPECT_EQ(dialog->size(), QSize(426, 336));
  EXPECT_EQ(dialog->B_OK->text(), QStringLiteral("&OK"));
  EXPECT_EQ(dialog->B_Cancela->text(), QStringLiteral("&Cancela"));
  EXPECT_EQ(dialog->B_Tabela->text(), QStringLiteral("&Tabela"));
  // The form is not shown in this test, so isVisible() would be false for any child. isHidden()
  // tells a button that was hidden explicitly from one merely waiting for its parent.
  EXPECT_TRUE(dialog->B_Tabela->isHidden());
  EXPECT_EQ(dialog->B_Pesquisa->text(), QStringLiteral("&Pesquisar"));
  EXPECT_EQ(dialog->Word_Search->text(), QStringLiteral("%"));
  EXPECT_TRUE(dialog->RadioButton1->isChecked());
  EXPECT_EQ(dialog->RadioButton2->toolTip(),
            QStringLiteral("Considera o início do campo para executar a pesquisa"));
  EXPECT_TRUE(dialog->DBGrid1->readOnly());
  EXPECT_TRUE(dialog->DBGrid1->horizontalHeader()->font().bold());
  EXPECT_EQ(dialog->Panel1->height(), 62);
  EXPECT_EQ(ui::popupMenu(dialog->DBGrid1), dialog->PopupMenu1);
  EXPECT_EQ(ui::popupMenu(dialog->Panel1), dialog->PopupMenu2);
  EXPECT_EQ(dialog->Pesquisar2->text(), QStringLiteral("&Localizar"));
}

// One search in one mode: the radio button counted from 1, the text as typed, the value expected
// in the parameter, and the names then listed.
struct PatternCase {
  int radio;  // 1 "Conteúdo", 2 "Iniciado por", 3 "Finalizado por"
  QString text;
  QString pattern;
  QStringList rows;
};

TEST_F(PesquisaGlobalTest, TheSearchPatternFollowsTheMode) {
  // The text is trimmed and upper-cased, and the mode decides where the percent signs go. With "
  // rocha \t", mode 1 gives "%ROCHA%" and finds CARLOS ROCHA. Mode 2 turns "rocha" into "ROCHA%",
  // which finds nobody because no name starts that way, and mode 3 turns "marcos" into "%MARCOS",
  // which fails likewise at the other end. An empty text in mode 1 becomes "%%" and matches each
  // name.
  const QList<PatternCase> cases = {
      {1, "", "%%", kAll},
      {1, "  rocha \t", "%ROCHA%", {"CARLOS ROCHA"}},
      {2, "  carlos  ", "CARLOS%", {"CARLOS ROCHA"}},
      {2, "rocha", "ROCHA%", {}},
      {3, " pereira ", "%PEREIRA", {"MARCOS PEREIRA"}},
      {3, "marcos", "%MARCOS", {}},
      {1, " abc ", "%ABC%", {}},
      {2, " abc ", "ABC%", {}},
      {3, " abc ", "%ABC", {}},
  };
  prepare(kAutorizantes);
  // The cases run inside a single Open(), so each search must replace the previous pattern and
  // rows; anything left over would show up in the next case.
  drive([&](TF_PesquisaGlobal& d) {
    QRadioButton* radios[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3};
    for (const PatternCase& c : cases) {
      SCOPED_TRACE(c.text.toStdString());
      radios[c.radio - 1]->setChecked(true);
      d.Word_Search->setText(c.text);
      QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
      EXPECT_EQ(pattern(), c.pattern);
      EXPECT_EQ(list(), c.rows);
    }
  });
  // The driver ends by cancelling, and a cancelled call returns null even though searches were
  // made and rows were listed.
  EXPECT_TRUE(db::isNull(dialog->Open()));
}

struct ShowCase {
  bool wordSearch;
  QStringList lines;
  QStringList rows;
};

TEST_F(PesquisaGlobalTest, EachShowClearsTheTextAndListsWhatTheStyleAllows) {
  // A requisition without an authoriser: the unfiltered list has an empty row, the first
  // filtered one ("%%") does not.
  exec(
      "update orvex_mat.requisicao set autorizante = null where ano_requisicao = 2026 and "
      "numero_requisicao = 10");
  // In SQL a null is not LIKE '%%', so the requisition without an authoriser drops out of the
  // filtered list. Without the filter line its null is listed, read back as an empty string after
  // the three names.
  const QList<ShowCase> cases = {
      {true, kAutorizantes, kAll},
      {false, {kAutorizantes[0], kAutorizantes[2]}, kAll + QStringList{""}},  // nulls last
  };
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.wordSearch);
    prepare(c.lines, 1, c.wordSearch);
    // A leftover text is planted before the call. If showing the dialog did not clear it, the
    // first search would use "%XYZ%" and list nobody.
    dialog->Word_Search->setText(QStringLiteral("xyz"));
    drive([&](TF_PesquisaGlobal& d) {
      EXPECT_EQ(d.Word_Search->text(), QString());
      EXPECT_EQ(d.Panel1->isVisible(), c.wordSearch);
      EXPECT_EQ(d.Pesquisar1->isEnabled(), c.wordSearch);
      // With the panel the user starts typing at once; without it the list takes the focus. The
      // casts give both branches of the conditional one common pointer type.
      EXPECT_EQ(uitest::focused(d), c.wordSearch ? static_cast<QWidget*>(d.Word_Search)
                                                 : static_cast<QWidget*>(d.DBGrid1));
      // The second case's statement has no :WordSearch, so there is no parameter value to read.
      if (c.wordSearch) {
        EXPECT_EQ(pattern(), QStringLiteral("%%"));
      }
      EXPECT_EQ(list(), c.rows);
    });
    EXPECT_TRUE(db::isNull(dialog->Open()));
    EXPECT_FALSE(dialog->Query->active()) << "closed on return";
  }
}

// One call on the shared instance: how the user ends it, what Open() returns, and which values
// GetResults() gives for columns 1 and 2 afterwards. An invalid QVariant stands for null.
struct CallCase {
  const char* name;
  std::function<void(TF_PesquisaGlobal&)> act;  // ends the call unless it cancels by default
  QVariant result;
  QVariant kept1;  // GetResults(1) afterwards
  QVariant kept2;
};

// The order of the cases matters, since each starts from what the previous call left. Cancelling
// or closing the window must still show row 3, confirmed by the first case, while confirming an
// empty list replaces it with nulls.
TEST_F(PesquisaGlobalTest, OneInstanceServesManyCallsAndKeepsTheRowConfirmedLast) {
  // The result column is 2, counted from 1, so Open() returns the name while GetResults(1) still
  // gives the code of the same row.
  prepare({QStringLiteral("select codigo_almoxarifado \"Código\", nome \"Nome\" from "
                          "orvex_mat.v_almoxarifado"),
           QStringLiteral("where nome like :WordSearch"),
           QStringLiteral(" order by codigo_almoxarifado")},
          2);
  auto ok = [](TF_PesquisaGlobal& d) { QTest::mouseClick(d.B_OK, Qt::LeftButton); };
  const QList<CallCase> cases = {
      {"third row",
       [&](TF_PesquisaGlobal& d) {
         d.Query->setRecNo(3);
         ok(d);
       },
       "ALMOXARIFADO DE EPI", 3.0, "ALMOXARIFADO DE EPI"},
      {"cancel", [](TF_PesquisaGlobal&) {}, QVariant(), 3.0, "ALMOXARIFADO DE EPI"},
      {"window closed", [](TF_PesquisaGlobal& d) { d.close(); }, QVariant(), 3.0,
       "ALMOXARIFADO DE EPI"},
      {"empty list",
       [&](TF_PesquisaGlobal& d) {
         // The pattern "%ZZZ%" matches no warehouse, so OK is pressed with no current row. Unlike
         // a cancel, this counts as a confirmation and clears the kept values. The next show
         // empties the text again, which is why the following case finds its first row.
         d.Word_Search->setText(QStringLiteral("zzz"));
         QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
         ok(d);
       },
       QVariant(), QVariant(), QVariant()},
      {"first row", ok, "ALMOXARIFADO CENTRAL", 1.0, "ALMOXARIFADO CENTRAL"},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.name);
    drive(c.act);
    const QVariant result = dialog->Open();
    // Null is compared separately because a null variant and an empty string both convert to "",
    // so the text comparison alone could not tell them apart.
    EXPECT_EQ(db::isNull(result), db::isNull(c.result));
    EXPECT_EQ(result.toString(), c.result.toString());
    EXPECT_EQ(dialog->GetResults(1).toDouble(), c.kept1.toDouble());
    EXPECT_EQ(db::isNull(dialog->GetResults(2)), db::isNull(c.kept2));
    EXPECT_EQ(dialog->GetResults(2).toString(), c.kept2.toString());
    EXPECT_FALSE(dialog->Query->active());
  }
}

enum class Outcome { Open, Confirmed, Cancelled };

// One key pressed in the search text or in the list, with its effect. When the key closes the
// dialog, the searches and endsInGrid members are not looked at.
struct KeyCase {
  const char* name;
  bool inGrid;
  int key;
  bool searches;
  bool endsInGrid;  // where the focus is afterwards (when the dialog stays open)
  Outcome outcome;
};

TEST_F(PesquisaGlobalTest, KeysInTheSearchTextAndInTheList) {
  // Enter has two meanings: in the text it searches and moves to the list, in the list it
  // confirms. F3 searches from the list but does nothing in the text, and Esc cancels from the
  // list only.
  const QList<KeyCase> cases = {
      {"Enter in the text", false, Qt::Key_Return, true, true, Outcome::Open},
      {"F3 in the text", false, Qt::Key_F3, false, false, Outcome::Open},
      {"Esc in the text", false, Qt::Key_Escape, false, false, Outcome::Open},
      {"Enter in the list", true, Qt::Key_Return, false, true, Outcome::Confirmed},
      {"F3 in the list", true, Qt::Key_F3, true, true, Outcome::Open},
      {"Esc in the list", true, Qt::Key_Escape, false, true, Outcome::Cancelled},
  };
  prepare(kAutorizantes);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = Outcome::Open;
    // The outcome has to be read before the clean-up cancel, so this test queues its own driver
    // instead of using drive(). A dialog still open after the key leaves the outcome at Open.
    modals.expect("F_PesquisaGlobal", [&](QDialog&) {
      TF_PesquisaGlobal& d = *dialog;
      // The text is set without searching. The list therefore still holds the three names unless
      // the key itself starts a search, which narrows it to CARLOS ROCHA.
      d.Word_Search->setText(QStringLiteral("rocha"));
      if (c.inGrid) d.DBGrid1->setFocus();
      uitest::press(d, c.key);
      if (d.isVisible()) {
        EXPECT_EQ(list(), c.searches ? QStringList{"CARLOS ROCHA"} : kAll);
        EXPECT_EQ(uitest::focused(d), c.endsInGrid ? static_cast<QWidget*>(d.DBGrid1)
                                                   : static_cast<QWidget*>(d.Word_Search));
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
      } else {
        outcome = d.result() == QDialog::Accepted ? Outcome::Confirmed : Outcome::Cancelled;
      }
    });
    const QVariant result = dialog->Open();
    EXPECT_EQ(outcome, c.outcome);
    // Enter in the list does not apply the text typed beforehand, so the first row of the
    // unfiltered list is returned, not CARLOS ROCHA.
    EXPECT_EQ(result.toString(), c.outcome == Outcome::Confirmed ? kAll[0] : QString());
  }
}

TEST_F(PesquisaGlobalTest, WithoutTheSearchPanelF3DoesNothingAndEnterConfirms) {
  // No :WordSearch parameter: a search would fail with a message the test does not expect.
  prepare({kAutorizantes[0], kAutorizantes[2]}, 1, false);
  drive([&](TF_PesquisaGlobal& d) {
    uitest::press(d, Qt::Key_F3);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(list(), kAll);
    // Moving off the first row shows that Enter returns the current record and not simply the
    // first one.
    d.Query->setRecNo(2);
    uitest::press(d, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(dialog->Open().toString(), kAll[1]);
}

TEST_F(PesquisaGlobalTest, TitleClicksToggleTheOrderAndASearchKeepsIt) {
  prepare(kAutorizantes);
  drive([&](TF_PesquisaGlobal& d) {
    const QStringList descending = {kAll[2], kAll[1], kAll[0]};
    // The list starts in ascending order, and the first click sorts ascending too, so nothing
    // seems to change until the second click reverses it.
    const QList<QStringList> afterClick = {kAll, descending, kAll, descending};
    for (const QStringList& expected : afterClick) {
      lookuptest::clickTitle(*d.DBGrid1, 0);
      EXPECT_EQ(list(), expected);
    }
    d.Word_Search->setText(QStringLiteral("ar"));
    QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
    // "%AR%" is found in MARCOS and CARLOS but not in ANA FERREIRA. MARCOS comes first because the
    // fourth click left the order descending.
    EXPECT_EQ(list(), QStringList({"MARCOS PEREIRA", "CARLOS ROCHA"}));
    EXPECT_EQ(lookuptest::cursorShape(), Qt::ArrowCursor);
  });
  dialog->Open();
}

TEST_F(PesquisaGlobalTest, ARefusedReorderingShowsErroNoFiltroOnceAndTheListComesBack) {
  // Column 1 is a constant, so the comparisons below read the second column, whose values reveal
  // the row order.
  prepare(
      {QStringLiteral("select 'somewhere' \"Onde\", nome \"Nome\" from orvex_mat.v_almoxarifado"),
       QStringLiteral(" order by codigo_almoxarifado desc")},
      2, false);
  drive([&](TF_PesquisaGlobal& d) {
    const QStringList before = columnTexts(*d.Query, 1);
    dialogs.expect(QStringLiteral("Erro no filtro!"));
    lookuptest::clickTitle(*d.DBGrid1, 1);
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(columnTexts(*d.Query, 1), before);
    // A known first name, warehouse 4 under the descending code order, ensures that the equality
    // above did not compare two empty lists.
    EXPECT_EQ(before.value(0), QStringLiteral("ALMOXARIFADO DA FILIAL"));
  });
  dialog->Open();
}

TEST_F(PesquisaGlobalTest, AStatementWithoutTheParameterFailsOnShowAndTheDialogStays) {
  // With the panel on, showing the dialog runs a first search, which has to fill a parameter this
  // statement lacks. The error is reported while the dialog is up, the query stays closed, and the
  // user can still cancel.
  prepare({kAutorizantes[0]}, 1, true);
  dialogs.expect(QStringLiteral("Parameter 'WordSearch' not found"));
  drive([&](TF_PesquisaGlobal& d) {
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Query->active());
  });
  EXPECT_TRUE(db::isNull(dialog->Open()));
}

TEST_F(PesquisaGlobalTest, HostileSearchTextsFindRowsAsTypedAndChangeNothing) {
  const QStringList hostile = lookuptest::hostileTexts();
  // The rows are stored under company 9, the one the statement below selects, so the expected
  // lists can consist of these texts alone.
  for (int i = 0; i < hostile.size(); ++i) addReturnType(100 + i, hostile[i], 9);
  // The counts are taken after the inserts, so any difference at the end would come from the
  // searches.
  const int types = countOf(QStringLiteral("orvex_mat.tipo_devolucao"));
  const int materials = countOf(QStringLiteral("orvex_mat.material"));
  prepare({QStringLiteral("select descricao \"Descrição\" from orvex_mat.tipo_devolucao"),
           QStringLiteral("where codigo_empresa = 9 and upper(descricao) like :WordSearch"),
           QStringLiteral(" order by id_tipo_devolucao")});
  // The match is by content, so a text may find more than its own row: text 3 also matches row 0,
  // and a lone quote finds rows 0, 1 and 4.
  const QList<QPair<QString, QStringList>> cases = {
      {hostile[0], {hostile[0]}}, {hostile[1], {hostile[1]}},
      {hostile[2], {hostile[2]}}, {hostile[3], {hostile[0], hostile[3]}},
      {hostile[4], {hostile[4]}}, {QStringLiteral("'"), {hostile[0], hostile[1], hostile[4]}},
  };
  drive([&](TF_PesquisaGlobal& d) {
    for (const auto& [text, rows] : cases) {
      SCOPED_TRACE(text.toStdString());
      d.Word_Search->setText(text);
      QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
      EXPECT_EQ(list(), rows);
    }
  });
  dialog->Open();
  EXPECT_EQ(countOf(QStringLiteral("orvex_mat.tipo_devolucao")), types);
  EXPECT_EQ(countOf(QStringLiteral("orvex_mat.material")), materials);
}

TEST_F(PesquisaGlobalTest, TheSharedInstanceIsTheOneCallersUse) {
  // release() hands the form to the global raw pointer, so from here the test itself must free it.
  entrega::F_PesquisaGlobal = ui::createForm<TF_PesquisaGlobal>().release();
  TF_PesquisaGlobal& shared = *entrega::F_PesquisaGlobal;
  shared.Query->setSql(kAutorizantes);
  shared.ResultField = 1;
  shared.WordSearch = true;
  // Each show clears the text, so the second word is typed into an empty field and not after the
  // first.
  for (const QString& text : {QStringLiteral("ana"), QStringLiteral("rocha")}) {
    modals.expect("F_PesquisaGlobal", [&](QDialog&) {
      uitest::type(shared, text);
      uitest::press(shared, Qt::Key_Return);  // searches and goes to the list
      uitest::press(shared, Qt::Key_Return);  // confirms
    });
    EXPECT_TRUE(shared.Open().toString().contains(text.toUpper()));
  }
  // The exchange empties the global pointer before the form is released, so nobody can reach a
  // freed form through it.
  ui::releaseForm(std::exchange(entrega::F_PesquisaGlobal, nullptr));
}

}  // namespace

// The two lookups over a caller's statement, their user side: keys in the search text, the
// column list and the list; focus on show by style; the list without a search panel; the
// single-row confirmation of variant 5 and its search button; ROWID columns; what one
// instance keeps between calls; double click and Enter in the list; the shared instances.
#include "VariantsFixture.h"
#include "platform/db/Values.h"

#include <QAction>
#include <QApplication>

namespace {

using namespace lookuptest;

// The places where a key can be pressed or the focus can end up; widgetOf() translates them into
// widgets of the variant under test.
enum class VariantFocus { Text, ColumnList, List };
enum class VariantOutcome { Open, Confirmed, Cancelled };

QWidget* widgetOf(TF_PesquisaGlobalBase& d, VariantFocus f) {
  switch (f) {
    case VariantFocus::Text:
      return d.Word_Search;
    case VariantFocus::ColumnList:
      return d.ComboBox1;
    case VariantFocus::List:
      return d.DBGrid1;
  }
  // The switch covers each enumerator; this return only satisfies a path that valid values do not
  // take.
  return nullptr;
}

// One key press. The to member matters only while the dialog stays open, and outcome tells which
// way a closed dialog went.
struct VariantKeyCase {
  V v;
  VariantFocus from;
  int key;
  bool searches;
  VariantFocus to;  // when the dialog stays open
  VariantOutcome outcome;
};

TEST_F(VariantsTest, KeysInTheSearchTextTheColumnListAndTheList) {
  // Enter in the text searches in both variants, but variant 5 leaves the focus there when several
  // rows are found. Esc cancels even from the text, unlike in the simple lookup. Enter in the
  // column list searches in variant 2 but confirms the current row in variant 5.
  const QList<VariantKeyCase> cases = {
      {V::Two, VariantFocus::Text, Qt::Key_Return, true, VariantFocus::List, VariantOutcome::Open},
      // Variant 5 ends quietly on several rows, before moving to the list.
      {V::Five, VariantFocus::Text, Qt::Key_Return, true, VariantFocus::Text, VariantOutcome::Open},
      {V::Two, VariantFocus::Text, Qt::Key_F3, true, VariantFocus::Text, VariantOutcome::Open},
      {V::Five, VariantFocus::Text, Qt::Key_F3, true, VariantFocus::Text, VariantOutcome::Open},
      {V::Two, VariantFocus::Text, Qt::Key_Escape, false, VariantFocus::Text,
       VariantOutcome::Cancelled},
      {V::Five, VariantFocus::Text, Qt::Key_Escape, false, VariantFocus::Text,
       VariantOutcome::Cancelled},
      {V::Two, VariantFocus::List, Qt::Key_Return, false, VariantFocus::List,
       VariantOutcome::Confirmed},
      {V::Five, VariantFocus::List, Qt::Key_Return, false, VariantFocus::List,
       VariantOutcome::Confirmed},
      {V::Two, VariantFocus::List, Qt::Key_F3, true, VariantFocus::List, VariantOutcome::Open},
      {V::Five, VariantFocus::List, Qt::Key_F3, true, VariantFocus::List, VariantOutcome::Open},
      {V::Two, VariantFocus::List, Qt::Key_Escape, false, VariantFocus::List,
       VariantOutcome::Cancelled},
      {V::Five, VariantFocus::List, Qt::Key_Escape, false, VariantFocus::List,
       VariantOutcome::Cancelled},
      // The search panel's menu takes Enter in variant 2; variant 5 has it on the text only.
      {V::Two, VariantFocus::ColumnList, Qt::Key_Return, true, VariantFocus::List,
       VariantOutcome::Open},
      {V::Five, VariantFocus::ColumnList, Qt::Key_Return, false, VariantFocus::ColumnList,
       VariantOutcome::Confirmed},
  };
  for (const VariantKeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << nameOf(c.v) << " from " << int(c.from) << " key "
                                    << QKeySequence(c.key).toString().toStdString());
    VariantOutcome outcome = VariantOutcome::Open;
    // The expectation names no form because either variant may be the one that opens.
    modals.expect([&](QDialog&) {
      TF_PesquisaGlobalBase& d = dialog(c.v);
      // Both variants' first operators find warehouses 2, 3 and 4 with this text.
      d.Word_Search->setText(QStringLiteral("almoxarifado d"));
      // The focus is set explicitly, since the dialog has already given it to the search text on
      // showing.
      widgetOf(d, c.from)->setFocus();
      uitest::press(d, c.key);
      if (d.isVisible()) {
        // Three matching rows also keep variant 5 from confirming by itself, so a key that only
        // searches leaves the dialog open.
        EXPECT_EQ(codes(c.v),
                  c.searches ? QStringList({"2", "3", "4"}) : QStringList({"1", "2", "3", "4"}));
        EXPECT_EQ(uitest::focused(d), widgetOf(d, c.to));
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
      } else {
        outcome =
            d.result() == QDialog::Accepted ? VariantOutcome::Confirmed : VariantOutcome::Cancelled;
      }
    });
    const QVariant result = openAlmoxarifados(c.v);
    EXPECT_EQ(outcome, c.outcome);
    // A confirming key does not apply the text first, so the current row is still the first of the
    // unfiltered list, warehouse 1.
    EXPECT_EQ(result.toString(), c.outcome == VariantOutcome::Confirmed ? "1" : "");
  }
}

struct VariantShowCase {
  V v;
  pgStyle style;
  VariantFocus focus;
};

TEST_F(VariantsTest, TheStyleDecidesThePanelAndTheFocusOnShow) {
  const QList<VariantShowCase> cases = {
      {V::Two, pgWordSearch, VariantFocus::Text},
      {V::Five, pgWordSearch, VariantFocus::Text},
      {V::Two, pgSingle, VariantFocus::List},
      {V::Five, pgSingle, VariantFocus::List},
  };
  for (const VariantShowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << nameOf(c.v) << " style " << int(c.style));
    // The text is set before the call because these variants keep it when shown, which allows the
    // selection check below.
    dialog(c.v).Word_Search->setText(QStringLiteral("almox"));
    drive(c.v, [&](TF_PesquisaGlobalBase& d) {
      const bool panel = c.style == pgWordSearch;
      EXPECT_EQ(d.Panel1->isVisible(), panel);
      EXPECT_EQ(searchButton(c.v)->isVisible(), panel);
      EXPECT_EQ(d.Pesquisar1->isEnabled(), panel);
      EXPECT_EQ(uitest::focused(d), widgetOf(d, c.focus));
      if (c.v == V::Five) {
        // Variant 5 also records the style in its Tag: 1 with the search panel, 0 without.
        EXPECT_EQ(five->Tag, panel ? 1 : 0);
        if (panel) {
          // The kept text comes up selected, so typing replaces it and does not add to it.
          EXPECT_EQ(d.Word_Search->selectedText(), QStringLiteral("almox"));
        }
      }
    });
    open(c.v, kAlmoxarifados, 1, 2, 1, c.style);
  }
}

TEST_F(VariantsTest, WithoutTheSearchPanelF3DoesNothingAndEnterConfirms) {
  for (V v : {V::Two, V::Five}) {
    SCOPED_TRACE(nameOf(v));
    // An earlier call with the panel leaves its column list.
    drive(v, [](TF_PesquisaGlobalBase&) {});
    // This call puts the name column first, the reverse of the next statement, so the column list
    // shows which of the two calls filled it.
    open(v,
         QStringLiteral("select nome \"Nome\", codigo_almoxarifado \"Código\" from "
                        "orvex_mat.v_almoxarifado order by codigo_almoxarifado"),
         2, 1, 1, pgWordSearch);
    drive(v, [&](TF_PesquisaGlobalBase& d) {
      // The statement text is compared because a search for an empty text would list the same four
      // rows and go unnoticed.
      const QStringList before = d.Query->sql();
      uitest::press(d, Qt::Key_F3);
      EXPECT_EQ(d.Query->sql(), before) << "no search";
      EXPECT_EQ(codes(v), QStringList({"1", "2", "3", "4"}));
      d.Query->setRecNo(2);
      uitest::press(d, Qt::Key_Return);
      EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(openAlmoxarifados(v, pgSingle).toInt(), 2);
    // A call without the panel does not rebuild the column list, so the entry from the earlier
    // call is still first although the new statement begins with the code.
    EXPECT_EQ(dialog(v).ComboBox1->itemText(0), QStringLiteral("Nome")) << "kept";
  }
}

// One search started with Enter. The focus and rows are checked only when the dialog stays open.
struct SingleRowCase {
  V v;
  QString text;
  VariantOutcome outcome;
  VariantFocus focus;  // when open
  QStringList rows;    // when open
};

TEST_F(VariantsTest, Variant5ConfirmsTheOnlyRowFoundAndStopsQuietlyOnMore) {
  // "ALMOXARIFADO DE EPI%" finds one row, so variant 5 confirms it and returns 3, while variant 2
  // just moves to the list. "ALMOXARIFADO DE%" finds two rows, and variant 5 stops with the focus
  // still in the text. With no rows it does move to the list.
  const QList<SingleRowCase> cases = {
      {V::Five, "almoxarifado de epi", VariantOutcome::Confirmed, VariantFocus::Text, {}},
      {V::Five, "almoxarifado de", VariantOutcome::Open, VariantFocus::Text, {"2", "3"}},
      {V::Five, "zzz", VariantOutcome::Open, VariantFocus::List, {}},
      {V::Two, "almoxarifado de epi", VariantOutcome::Open, VariantFocus::List, {"3"}},
  };
  for (const SingleRowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << nameOf(c.v) << " " << c.text.toStdString());
    VariantOutcome outcome = VariantOutcome::Open;
    modals.expect([&](QDialog&) {
      TF_PesquisaGlobalBase& d = dialog(c.v);
      setSearch(d, "Almoxarifado", "Iniciado", Case::Upper, c.text);
      d.Word_Search->setFocus();
      // The current record is moved away from the start, so finding it on record 1 afterwards is
      // the search's doing. An empty list reports record 0.
      d.Query->setRecNo(3);
      uitest::press(d, Qt::Key_Return);
      if (d.isVisible()) {
        EXPECT_EQ(codes(c.v), c.rows);
        EXPECT_EQ(d.Query->recNo(), c.rows.isEmpty() ? 0 : 1) << "on the first row";
        EXPECT_EQ(uitest::focused(d), widgetOf(d, c.focus));
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
      } else {
        outcome =
            d.result() == QDialog::Accepted ? VariantOutcome::Confirmed : VariantOutcome::Cancelled;
      }
    });
    const QVariant result = openAlmoxarifados(c.v);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(result.toString(), c.outcome == VariantOutcome::Confirmed ? "3" : "");
  }
}

TEST_F(VariantsTest, Variant5SearchButtonFollowsTheTextAndF3SearchesAnyway) {
  // The button follows the text, and the text is kept between calls, so the test starts from an
  // empty one.
  five->Word_Search->clear();
  drive(V::Five, [&](TF_PesquisaGlobalBase& d) {
    EXPECT_FALSE(five->B_Localiza->isEnabled());
    uitest::type(d, QStringLiteral("a"));
    EXPECT_TRUE(five->B_Localiza->isEnabled());
    uitest::press(d, Qt::Key_Backspace);
    EXPECT_FALSE(five->B_Localiza->isEnabled());
    uitest::press(d, Qt::Key_F3);  // an empty text: every row, so no confirmation
    // With "Iniciado" an empty text leaves just '%', which matches all four names. F3 gets here
    // although the button is disabled.
    EXPECT_TRUE(d.Query->sql().contains(R"(WHERE Upper("Almoxarifado") LIKE '%' )"));
    EXPECT_EQ(codes(V::Five), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(d.isVisible());
    // 'ALMOXARIFADO DA%' matches warehouse 4 alone, so the click searches and also closes the
    // dialog with that row.
    d.Word_Search->setText(QStringLiteral("almoxarifado da"));
    QTest::mouseClick(five->B_Localiza, Qt::LeftButton);
  });
  EXPECT_EQ(openAlmoxarifados(V::Five).toInt(), 4);
  EXPECT_TRUE(five->B_Localiza->isEnabled()) << "kept with its text for the next call";
}

// The default field counts the statement's columns, ROWID included, while columns lists what
// ComboBox1 is expected to offer.
struct RowIdCase {
  V v;
  int defaultField;
  QStringList columns;  // of ComboBox1
  QString selected;
  bool rowIdVisible;
};

TEST_F(VariantsTest, Variant5HidesRowIdColumnsAndLeavesThemOutOfTheColumnList) {
  const QString sql = QStringLiteral(
      "select rowid, id_tipo_devolucao \"Código\", descricao \"Tipo Devolução\" from "
      "orvex_mat.tipo_devolucao where codigo_empresa = 1 order by id_tipo_devolucao");
  // Field 3 is "Tipo Devolução" in both variants, although it is the second entry in variant 5's
  // list: the number is resolved against the statement, not the list. Field 1 is the ROWID, which
  // variant 5 does not offer, so nothing is selected there.
  const QList<RowIdCase> cases = {
      {V::Five, 3, {"Código", "Tipo Devolução"}, "Tipo Devolução", false},
      {V::Five, 1, {"Código", "Tipo Devolução"}, "", false},
      {V::Two, 3, {"ROWID", "Código", "Tipo Devolução"}, "Tipo Devolução", true},
  };
  for (const RowIdCase& c : cases) {
    SCOPED_TRACE(testing::Message() << nameOf(c.v) << " default " << c.defaultField);
    drive(c.v, [&](TF_PesquisaGlobalBase& d) {
      QStringList items;
      for (int i = 0; i < d.ComboBox1->count(); ++i) items << d.ComboBox1->itemText(i);
      EXPECT_EQ(items, c.columns);
      EXPECT_EQ(d.ComboBox1->currentText(), c.selected);
      // The column is still part of the grid at index 0; variant 5 merely hides it.
      EXPECT_EQ(d.DBGrid1->column(0).fieldName().toUpper(), QStringLiteral("ROWID"));
      EXPECT_EQ(!d.DBGrid1->isColumnHidden(0), c.rowIdVisible);
      // Without a selected column a search would be refused, so this case is left to be cancelled
      // and returns null.
      if (c.selected.isEmpty()) return;
      // The text has to match at least two rows: a single match would make variant 5 close before
      // the second record can be chosen.
      setSearch(d, c.selected, "Contendo", Case::Upper, "o");
      search(c.v);
      EXPECT_EQ(!d.DBGrid1->isColumnHidden(0), c.rowIdVisible) << "after the search too";
      d.Query->setRecNo(2);
      QTest::mouseClick(d.B_OK, Qt::LeftButton);
    });
    // The result field is 1, the ROWID itself, so hiding a column does not stop the caller from
    // receiving its value.
    const QVariant rowId = open(c.v, sql, 1, c.defaultField, 1, pgWordSearch);
    EXPECT_EQ(db::isNull(rowId), c.selected.isEmpty()) << "the ROWID can still be returned";
  }
}

TEST_F(VariantsTest, OneInstanceKeepsTheTextTheCaseModeAndTheChoicesBetweenCalls) {
  for (V v : {V::Two, V::Five}) {
    SCOPED_TRACE(nameOf(v));
    // The choices are only set, without a search, and the call is then cancelled; they are kept
    // all the same.
    drive(v,
          [&](TF_PesquisaGlobalBase& d) { setSearch(d, "Código", "<>", Case::AsStored, "xyz"); });
    openAlmoxarifados(v);
    drive(v, [&](TF_PesquisaGlobalBase& d) {
      EXPECT_EQ(d.Word_Search->text(), QStringLiteral("xyz"));
      EXPECT_TRUE(d.RadioIdentico->isChecked());
      EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Código"));
      EXPECT_EQ(d.ComboBox2->currentText(), QStringLiteral("<>"));
    });
    // The second call goes without the panel, because with it the caller's defaults would select
    // the column and the operator anew.
    openAlmoxarifados(v, pgSingle);
  }
}

TEST_F(VariantsTest, DoubleClickAndEnterInTheListConfirmTheRow) {
  for (V v : {V::Two, V::Five}) {
    SCOPED_TRACE(nameOf(v));
    // The cell is counted from 0, so row 2 is the third warehouse and its code 3 is returned.
    drive(v, [&](TF_PesquisaGlobalBase& d) { lookuptest::doubleClickCell(*d.DBGrid1, 2, 1); });
    EXPECT_EQ(openAlmoxarifados(v).toInt(), 3);
  }
  // Variant 2's own key handler of the list does what the menu's Enter does.
  drive(V::Two, [&](TF_PesquisaGlobalBase& d) {
    d.Query->setRecNo(4);
    int key = Qt::Key_Return;
    // The handler is called directly, without a key event, so the confirmation cannot come from
    // the menu's shortcut instead.
    two->DBGrid1KeyDown(d.DBGrid1, key, Qt::NoModifier);
  });
  EXPECT_EQ(openAlmoxarifados(V::Two).toInt(), 4);
}

TEST_F(VariantsTest, ConfirmingAnEmptyListGivesNoValue) {
  for (V v : {V::Two, V::Five}) {
    SCOPED_TRACE(nameOf(v));
    drive(v, [&](TF_PesquisaGlobalBase& d) {
      // No warehouse is named "ZZZ". Variant 5 confirms by itself on exactly one row, so with none
      // it stays open and Enter can be tried in the list.
      setSearch(d, "Almoxarifado", "=", Case::Upper, "zzz");
      search(v);
      EXPECT_TRUE(d.Query->isEmpty());
      // The focus must be in the list, since Enter in the search text would start another search
      // instead of confirming.
      d.DBGrid1->setFocus();
      uitest::press(d, Qt::Key_Return);
      // The dialog ends as accepted although there is no row. A caller therefore has to test the
      // returned value for null and cannot take acceptance as proof of a choice.
      EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(db::isNull(openAlmoxarifados(v)));
  }
}

TEST_F(VariantsTest, TheSharedInstancesServeTheCallersOneAfterTheOther) {
  // Both forms pass to global raw pointers, so the test has to release them itself at the end.
  entrega::F_PesquisaGlobal2 = ui::createForm<TF_PesquisaGlobal2>().release();
  entrega::F_PesquisaGlobal5 = ui::createForm<TF_PesquisaGlobal5>().release();
  // The requisition search's material lookup, then the delivery form's warehouse lookup.
  modals.expect("F_PesquisaGlobal2", [](QDialog& d) {
    uitest::type(d, QStringLiteral("parafuso"));
    // Variant 2 does not confirm a single match by itself: the first Enter searches and moves to
    // the list, and the second confirms the row.
    uitest::press(d, Qt::Key_Return);
    uitest::press(d, Qt::Key_Return);
  });
  EXPECT_EQ(entrega::F_PesquisaGlobal2
                ->Open(entrega::pesquisa::materialLookupSql(), 1, 2, 1, pgWordSearch)
                .toInt(),
            11);
  // With "Iniciado" on the name, 'ALMOXARIFADO DE M%' matches only warehouse 2 and 'ALMOXARIFADO
  // C%' only warehouse 1, so one Enter both searches and confirms in variant 5.
  for (const QString& text :
       {QStringLiteral("almoxarifado de m"), QStringLiteral("almoxarifado c")}) {
    modals.expect("F_PesquisaGlobal5", [&](QDialog& d) {
      uitest::type(d, text);  // replaces the selected text of the last call
      uitest::press(d, Qt::Key_Return);
    });
    // The name comes first in this statement, so the search uses field 1 while the result is taken
    // from field 2, the code. The empty last argument adds no order of its own.
    const QVariant code = entrega::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG# 2055*/ Nome \"Nome\", Codigo_Almoxarifado \"Almoxarifado\" "
                       "FROM ORVEX_MAT.V_Almoxarifado "),
        2, 1, 1, pgWordSearch, QString());
    // The last letter tells the two texts apart: the one ending in "m" belongs to warehouse 2.
    EXPECT_EQ(code.toInt(), text.endsWith('m') ? 2 : 1);
  }
  // Each global is set to null before its form is released, so no pointer to a freed form remains
  // for later tests.
  ui::releaseForm(std::exchange(entrega::F_PesquisaGlobal2, nullptr));
  ui::releaseForm(std::exchange(entrega::F_PesquisaGlobal5, nullptr));
}

}  // namespace

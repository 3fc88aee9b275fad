// The two lookups over a caller's statement, their statement side: the forms as designed, the
// meaning of the default operator, every operator in every case mode giving the right rows,
// one condition between the markers, the ascending title-click order kept by a later search,
// the initial order of variant 5, hostile values found as typed without changing anything, and
// refused statements (before showing, on a search) with the hourglass gone on every path.
#include "VariantsFixture.h"
#include "delivery/SaidaMaterialReturnsStatements.h"
#include "platform/db/Error.h"
#include "platform/ui/Components.h"

#include <QAction>
#include <QMenu>

namespace {

using namespace lookuptest;

// The two variants share a base class but differ in size, position, operator order and menu
// placement. popupMenu2Owner is an object name, looked up at run time.
struct DesignCase {
  V v;
  QSize size;
  ui::FormPosition position;
  QStringList operators;
  QString pesquisar1;
  QString localizar1;
  const char* popupMenu2Owner;
  QString button;
  bool buttonEnabled;
};

TEST_F(VariantsTest, TheFormsAsDesigned) {
  const QStringList rest = {"=", "<", "<=", ">", ">=", "<>"};
  // The first three operators come in a different order in each variant, while the six comparisons
  // follow in the same order. A default operator number therefore means different things: 1 is
  // "Contendo" in variant 2 but "Iniciado" in variant 5.
  const QList<DesignCase> cases = {
      {V::Two,
       {705, 440},
       ui::FormPosition::ScreenCenter,
       QStringList{"Contendo", "Iniciado", "Finalizado"} + rest,
       "&Pesquisar",
       "&Localizar",
       "Panel1",
       "&Pesquisar",
       true},
      {V::Five,
       {540, 438},
       ui::FormPosition::Designed,
       QStringList{"Iniciado", "Finalizado", "Contendo"} + rest,
       "&Localizar",
       "Localizar",
       "Word_Search",
       "&Localizar",
       false},
  };
  for (const DesignCase& c : cases) {
    SCOPED_TRACE(nameOf(c.v));
    TF_PesquisaGlobalBase& d = dialog(c.v);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(d.size(), c.size);
    EXPECT_EQ(d.position(), c.position);
    QStringList items;
    for (int i = 0; i < d.ComboBox2->count(); ++i) items << d.ComboBox2->itemText(i);
    EXPECT_EQ(items, c.operators);
    EXPECT_FALSE(d.ComboBox1->isEditable());
    EXPECT_EQ(d.Pesquisar1->text(), c.pesquisar1);
    EXPECT_EQ(d.Localizar1->text(), c.localizar1);
    // The component carrying the search menu differs: the panel in variant 2, the text field in
    // variant 5. This decides which focused controls react to that menu's keys.
    EXPECT_EQ(ui::popupMenu(ui::findComponent<QWidget>(&d, c.popupMenu2Owner)), d.PopupMenu2);
    EXPECT_EQ(ui::popupMenu(&d), d.PopupMenu1);
    EXPECT_EQ(ui::popupMenu(d.DBGrid1), d.PopupMenu1);
    EXPECT_EQ(searchButton(c.v)->text(), c.button);
    // Variant 5 starts with its search button disabled, and typing a text enables it.
    EXPECT_EQ(searchButton(c.v)->isEnabled(), c.buttonEnabled);
    EXPECT_EQ(d.RadioMaiuscula->text(), QStringLiteral("&Maiúsculas"));
    EXPECT_EQ(d.RadioMinuscula->text(), QStringLiteral("Mi&núsculas"));
    EXPECT_EQ(d.RadioIdentico->text(), QStringLiteral("&Idêntico"));
    EXPECT_TRUE(d.RadioMaiuscula->isChecked());
    EXPECT_TRUE(d.B_Tabela->isHidden());
  }
  EXPECT_EQ(five->B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));
}

// Both defaults count from 1: the field within the caller's columns, the operator within the
// variant's own list. A number outside the list selects nothing.
struct DefaultsCase {
  V v;
  int defaultField;
  int defaultOperator;
  QString column;    // selected in ComboBox1 ("" none)
  QString operador;  // selected in ComboBox2
  QStringList rows;  // after searching "de" with the defaults (upper case)
};

TEST_F(VariantsTest, TheDefaultsPreselectTheColumnAndTheVariantsOperator) {
  // Operator 3 is "Finalizado" in variant 2, where '%DE' matches nothing, but "Contendo" in
  // variant 5, where '%DE%' finds warehouses 2 and 3. Operator 4 is "=" in both. Operator 10 lies
  // past the nine entries, operator 0 before the first, and field 3 past the two columns, so those
  // lists stay without a selection.
  const QList<DefaultsCase> cases = {
      {V::Two, 2, 1, "Almoxarifado", "Contendo", {"2", "3"}},
      {V::Five, 2, 1, "Almoxarifado", "Iniciado", {}},
      {V::Two, 2, 3, "Almoxarifado", "Finalizado", {}},
      {V::Five, 2, 3, "Almoxarifado", "Contendo", {"2", "3"}},
      {V::Two, 1, 4, "Código", "=", {}},
      {V::Five, 2, 10, "Almoxarifado", "", {}},
      {V::Two, 3, 0, "", "", {}},
  };
  for (const DefaultsCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << nameOf(c.v) << " " << c.defaultField << "/" << c.defaultOperator);
    drive(c.v, [&](TF_PesquisaGlobalBase& d) {
      EXPECT_EQ(d.ComboBox1->currentText(), c.column);
      EXPECT_EQ(d.ComboBox2->currentText(), c.operador);
      // The same instance is opened again for each case of its variant, so two entries show that
      // the column list is rebuilt and not extended.
      EXPECT_EQ(d.ComboBox1->count(), 2);
      if (c.column.isEmpty() || c.operador.isEmpty()) return;  // such a search fails
      d.Word_Search->setText(QStringLiteral("de"));
      search(c.v);
      EXPECT_EQ(codes(c.v), c.rows);
    });
    // Each call passes its own defaults, and with the search panel they replace whatever the
    // previous call left selected.
    open(c.v, kAlmoxarifados, 1, c.defaultField, c.defaultOperator, pgWordSearch);
  }
}

struct SearchCase {
  QString column;
  QString operador;
  Case mode;
  QString text;
  QStringList rows;
};

TEST_F(VariantsTest, EveryOperatorInEveryCaseModeGivesTheRightRows) {
  // Upper and Lower convert both the column and the typed text, while AsStored leaves both alone.
  // " de " is trimmed and becomes '%DE%', which finds 2 and 3, but "de" as stored misses the
  // capital names. Names compare as text: everything from "ALMOXARIFADO DE" upwards is 2 and 3,
  // and CENTRAL and DA FILIAL lie below it. "manutenção" becomes "MANUTENçãO" and so misses
  // warehouse 2. A typed percent sign works with the LIKE operators, but "=" takes it literally.
  const QList<SearchCase> cases = {
      {"Almoxarifado", "Contendo", Case::Upper, " de ", {"2", "3"}},
      {"Almoxarifado", "Contendo", Case::Lower, "DE", {"2", "3"}},
      {"Almoxarifado", "Contendo", Case::AsStored, "de", {}},
      {"Almoxarifado", "Iniciado", Case::Upper, "almoxarifado d", {"2", "3", "4"}},
      {"Almoxarifado", "Finalizado", Case::Upper, "epi", {"3"}},
      {"Almoxarifado", "Finalizado", Case::Lower, "EPI", {"3"}},
      {"Almoxarifado", "Finalizado", Case::AsStored, "epi", {}},
      {"Almoxarifado", "=", Case::AsStored, "ALMOXARIFADO CENTRAL", {"1"}},
      {"Almoxarifado", "=", Case::AsStored, "almoxarifado central", {}},
      {"Almoxarifado", "=", Case::Lower, "ALMOXARIFADO CENTRAL", {"1"}},
      {"Almoxarifado", "<>", Case::AsStored, "ALMOXARIFADO CENTRAL", {"2", "3", "4"}},
      {"Almoxarifado", ">=", Case::AsStored, "ALMOXARIFADO DE", {"2", "3"}},
      {"Almoxarifado", ">", Case::Upper, "almoxarifado de epi", {"2"}},
      {"Almoxarifado", "<", Case::AsStored, "ALMOXARIFADO DE", {"1", "4"}},
      {"Almoxarifado", "<=", Case::AsStored, "ALMOXARIFADO DA FILIAL", {"1", "4"}},
      {"Código", "<", Case::AsStored, "3", {"1", "2"}},
      {"Código", ">=", Case::Upper, "3", {"3", "4"}},
      // The client's case conversion leaves accented letters alone.
      {"Almoxarifado", "Contendo", Case::Upper, "manutenÇÃo", {"2"}},
      {"Almoxarifado", "Contendo", Case::Upper, "manutenção", {}},
      // Wildcards typed by the user keep their meaning.
      {"Almoxarifado", "Iniciado", Case::Upper, "%epi", {"3"}},
      {"Almoxarifado", "=", Case::Upper, "%epi", {}},
  };
  // The cases share one open dialog, so each search has to replace the previous condition;
  // conditions that piled up would narrow the later lists.
  drive(V::Two, [&](TF_PesquisaGlobalBase& d) {
    for (const SearchCase& c : cases) {
      SCOPED_TRACE((c.column + " " + c.operador + " [" + c.text + "]").toStdString());
      setSearch(d, c.column, c.operador, c.mode, c.text);
      search(V::Two);
      EXPECT_EQ(codes(V::Two), c.rows);
    }
  });
  openAlmoxarifados(V::Two);
}

TEST_F(VariantsTest, OneConditionStandsBetweenTheMarkersAndTheOrderStays) {
  // The caller's statement is wrapped as a sub-select, which lets a condition name the caller's
  // column titles in quotes. The marker comments show where the condition and the order belong.
  const QStringList wrapped = {"SELECT * FROM (", kAlmoxarifados, ")", "/* Clausula WHERE */"};
  // The whole statement is compared line by line, so the space at the end of the condition counts.
  // No order line follows the last marker until a title has been clicked.
  const QStringList lowerAlmox =
      wrapped +
      QStringList{R"(WHERE Lower("Almoxarifado") LIKE '%almox%' )", "/* Clausula ORDER BY */"};
  const QStringList ordered =
      wrapped + QStringList{R"(WHERE "Almoxarifado" LIKE 'ALMOXARIFADO D%' )",
                            "/* Clausula ORDER BY */", R"(ORDER BY "Almoxarifado")"};
  drive(V::Two, [&](TF_PesquisaGlobalBase& d) {
    setSearch(d, "Almoxarifado", "Contendo", Case::Upper, "de");
    search(V::Two);
    setSearch(d, "Almoxarifado", "Contendo", Case::Lower, "ALMOX");
    search(V::Two);
    // The first search's '%DE%' is gone: the second search replaced the text between the markers
    // and did not add to it.
    EXPECT_EQ(d.Query->sql(), lowerAlmox);
    lookuptest::clickTitle(*d.DBGrid1, 1);
    // By name the order is CENTRAL (1), DA FILIAL (4), DE EPI (3) and then warehouse 2.
    EXPECT_EQ(codes(V::Two), QStringList({"1", "4", "3", "2"}));
    setSearch(d, "Almoxarifado", "Iniciado", Case::AsStored, "ALMOXARIFADO D");
    search(V::Two);
    // The new condition replaces the old one, while the line after the order marker survives. The
    // result is warehouses 4, 3 and 2, still sorted by name.
    EXPECT_EQ(d.Query->sql(), ordered);
    EXPECT_EQ(codes(V::Two), QStringList({"4", "3", "2"}));
  });
  openAlmoxarifados(V::Two);
}

TEST_F(VariantsTest, TitleClicksOrderAscendingAlwaysAndKeepTheFilter) {
  for (V v : {V::Two, V::Five}) {
    SCOPED_TRACE(nameOf(v));
    drive(v, [&](TF_PesquisaGlobalBase& d) {
      // Before any search: the whole list.
      lookuptest::clickTitle(*d.DBGrid1, 1);
      EXPECT_EQ(codes(v), QStringList({"1", "4", "3", "2"}));
      lookuptest::clickTitle(*d.DBGrid1, 1);
      // Unlike the simple lookup, a second click on the same title does not reverse the order.
      EXPECT_EQ(codes(v), QStringList({"1", "4", "3", "2"})) << "the same title again";
      setSearch(d, "Almoxarifado", "Contendo", Case::Upper, "de");
      search(v);
      EXPECT_EQ(codes(v), QStringList({"3", "2"})) << "a search keeps the order";
      lookuptest::clickTitle(*d.DBGrid1, 0);
      EXPECT_EQ(codes(v), QStringList({"2", "3"})) << "an order keeps the filter";
      // Several clicks have been made by now. A single marker shows that an order replaces the
      // earlier one instead of adding another clause.
      EXPECT_EQ(d.Query->sql().count(QStringLiteral("/* Clausula ORDER BY */")), 1);
    });
    openAlmoxarifados(v);
  }
}

// The expected number of statement lines tells whether an order was added at opening: five lines
// make up the wrapper with its two markers, and the ORDER BY is the sixth.
struct OrderFieldCase {
  QString orderField;
  QStringList codes;
  int lines;
};

TEST_F(VariantsTest, Variant5StartsInTheOrderOfTheGivenColumn) {
  // An empty column name leaves the caller's own order alone. Spaces around the name are trimmed
  // before it is quoted, otherwise the identifier would not match the column title.
  const QList<OrderFieldCase> cases = {
      {"", {"1", "2", "3", "4"}, 5},
      {"Almoxarifado", {"1", "4", "3", "2"}, 6},
      {" Almoxarifado ", {"1", "4", "3", "2"}, 6},
  };
  for (const OrderFieldCase& c : cases) {
    SCOPED_TRACE(c.orderField.toStdString());
    drive(V::Five, [&](TF_PesquisaGlobalBase& d) {
      EXPECT_EQ(codes(V::Five), c.codes);
      EXPECT_EQ(d.Query->sql().size(), c.lines);
      if (c.lines == 6) {
        EXPECT_EQ(d.Query->sql().last(), QStringLiteral("ORDER BY \"Almoxarifado\""));
      }
    });
    open(V::Five, kAlmoxarifados, 1, 2, 1, pgWordSearch, c.orderField);
  }
}

TEST_F(VariantsTest, HostileValuesAreFoundAsTypedAndChangeNothing) {
  const QStringList hostile = lookuptest::hostileTexts();
  // The codes run from 100, so the code returned by a search identifies the text: text 4 is row
  // 104.
  for (int i = 0; i < hostile.size(); ++i) addReturnType(100 + i, hostile[i], 9);
  const int types = countOf(QStringLiteral("orvex_mat.tipo_devolucao"));
  const int materials = countOf(QStringLiteral("orvex_mat.material"));
  const QString sql = entrega::saida::tipoDevolucaoLookupSql(9);
  // Variant 2 lists the rows; variant 5 confirms the one row at once.
  drive(V::Two, [&](TF_PesquisaGlobalBase& d) {
    for (int i = 0; i < hostile.size(); ++i) {
      SCOPED_TRACE(hostile[i].toStdString());
      // Equality has to find exactly one row for each text, and the text reaches the server inside
      // the statement itself, so a quote in it must be read as part of the value.
      setSearch(d, "Tipo Devolução", "=", Case::AsStored, hostile[i]);
      search(V::Two);
      EXPECT_EQ(codes(V::Two), QStringList{QString::number(100 + i)});
    }
    setSearch(d, "Tipo Devolução", "Contendo", Case::Upper, "'");
    search(V::Two);
    EXPECT_EQ(codes(V::Two), QStringList({"100", "101", "104"}));
  });
  open(V::Two, sql, 1, 2, 1, pgWordSearch);
  // Variant 5 closes as soon as a search finds exactly one row, so each text needs a call of its
  // own, and the returned code shows which row was found.
  for (int i = 0; i < hostile.size(); ++i) {
    SCOPED_TRACE(hostile[i].toStdString());
    drive(V::Five, [&](TF_PesquisaGlobalBase& d) {
      setSearch(d, "Tipo Devolução", "=", Case::Upper, hostile[i]);
      search(V::Five);
    });
    EXPECT_EQ(open(V::Five, sql, 1, 2, 1, pgWordSearch).toInt(), 100 + i);
  }
  EXPECT_EQ(countOf(QStringLiteral("orvex_mat.tipo_devolucao")), types);
  EXPECT_EQ(countOf(QStringLiteral("orvex_mat.material")), materials);
}

TEST_F(VariantsTest, AStatementTheServerRefusesIsRaisedBeforeTheDialogShows) {
  for (V v : {V::Two, V::Five}) {
    SCOPED_TRACE(nameOf(v));
    // No driver is queued, because the statement is opened before the dialog appears and the
    // exception leaves Open() directly to the caller.
    EXPECT_THROW(
        open(v, QStringLiteral("select nada from orvex_mat.nao_existe"), 1, 1, 1, pgWordSearch),
        db::DatabaseError);
    EXPECT_FALSE(dialog(v).Query->active());
  }
}

TEST_F(VariantsTest, ARefusedSearchReachesTheErrorHandlerAndTheDialogStays) {
  QStringList errors;
  // An exception raised while the dialog handles a click goes to this handler and not to the
  // caller of Open(). Collecting the messages lets the test count them.
  ui::setExceptionHandler([&](const std::exception& e) { errors << ui::exceptionMessage(e); });
  QList<Qt::CursorShape> cursors;
  for (V v : {V::Two, V::Five}) {
    SCOPED_TRACE(nameOf(v));
    errors.clear();
    // The hook notes the cursor at the moment the query is about to open, the one point where the
    // hourglass can be seen from here.
    dialog(v).Query->beforeOpen = [&](db::DataSet&) { cursors << lookuptest::cursorShape(); };
    drive(v, [&](TF_PesquisaGlobalBase& d) {
      // Opening the list before the dialog is shown has already triggered the hook, so that entry
      // is dropped.
      cursors.clear();
      // No column chosen: the condition names an empty identifier.
      setSearch(d, "", "Contendo", Case::Upper, "x");
      search(v);
      EXPECT_EQ(errors.size(), 1);
      EXPECT_TRUE(d.isVisible());
      EXPECT_FALSE(d.Query->active());
      EXPECT_EQ(lookuptest::cursorShape(), Qt::ArrowCursor);
      // The next search that the server takes brings the list back.
      setSearch(d, "Almoxarifado", "Contendo", Case::Upper, "de");
      search(v);
      EXPECT_EQ(codes(v), QStringList({"2", "3"}));
      lookuptest::clickTitle(*d.DBGrid1, 1);
      // Three openings were attempted: the refused search, the accepted one and the title click.
      // Each ran under the wait cursor, and the arrow is back afterwards.
      EXPECT_EQ(cursors, QList<Qt::CursorShape>(3, Qt::WaitCursor));
      EXPECT_EQ(lookuptest::cursorShape(), Qt::ArrowCursor);
      // Confirming while a refused search left the list closed gives no value.
      setSearch(d, "", "Contendo", Case::Upper, "x");
      search(v);
      QTest::mouseClick(d.B_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(db::isNull(open(v, kAlmoxarifados, 1, 2, 3, pgWordSearch)));
    // The list was cleared at the start of this variant's turn, so two messages mean the two
    // searches without a column; the accepted search and the confirmation added none.
    EXPECT_EQ(errors.size(), 2);
    // The hook refers to a local list while the dialog belongs to the fixture and outlives this
    // function, so it must not stay attached.
    dialog(v).Query->beforeOpen = nullptr;
  }
}

}  // namespace

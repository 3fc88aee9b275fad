// The multi-select lookup: the parameter record and its reset, the result list in single and
// multi-select mode, the marks (all, none, inverted, double click), the active filter with its
// message and row colours, and search texts that try to change the statement.
#include "LookupServer.h"

#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using entrega::TF_PesquisaGlobal5Report;
using Result = std::optional<QStringList>;

// SEL is the mark column of the multi-select mode and starts at 0 in each row. It stands at index
// 0 of the query, so the code is read with listed(1) here. Sixteen rows are listed, in code order.
const QString kMateriais = QStringLiteral(
    "select 0 SEL, codigo_material \"Código\", nome \"Material\" from orvex_mat.material where "
    "codigo_material <= 16 order by codigo_material");
// The column ativo in this text is enough to turn the active filter on, without the caller naming
// a flag.
const QString kAlmoxarifados = QStringLiteral(
    "select codigo_almoxarifado \"Código\", nome \"Nome\", ativo from orvex_mat.almoxarifado "
    "order by codigo_almoxarifado");

class ReportTest : public lookuptest::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    report = ui::createForm<TF_PesquisaGlobal5Report>();
  }
  void TearDown() override {
    // The form goes first, while the connection its query uses still exists.
    report.reset();
    LookupTest::TearDown();
  }

  // Opens the lookup with a driver that acts on it and confirms (or cancels) what it leaves open.
  Result open(std::function<void(TF_PesquisaGlobal5Report&)> act, bool confirm = true) {
    // The driver is registered before Open(), which returns only when the dialog has closed. The
    // result is empty (nullopt) after a cancel, and a list, possibly without entries, after a
    // confirmation.
    modals.expect("F_PesquisaGlobal5Report", [this, act, confirm](QDialog&) {
      if (!report->isVisible()) return;  // it confirmed a single row itself
      act(*report);
      // The action may have closed the dialog itself, by a double click or a search that found one
      // row, and then there is no button left to press.
      if (report->isVisible())
        QTest::mouseClick(confirm ? report->B_OK : report->B_Cancela, Qt::LeftButton);
    });
    return report->Open();
  }
  // Fills the record for a multi-select call. It has to be repeated before each open(), because
  // every call ends with the record reset. The result field is counted without SEL, so 1 is the
  // code in kMateriais.
  void multi(const QString& sql, int resultField = 1) {
    report->parametrosPesquisa.Sql = sql;
    report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    report->parametrosPesquisa.ResultField = resultField;
  }
  // Codes listed (the first data column), as texts.
  QStringList listed(int column) { return lookuptest::columnTexts(*report->Query, column); }
  void clickBox(int row) {
    ui::DataGrid* grid = report->cxGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
  }
  // Reads the boxes as the grid shows them, "1" for marked and "0" for not, in list order.
  QStringList marks() {
    QStringList m;
    for (int row = 0; row < report->Query->recordCount(); ++row)
      m << (report->cxGrid1->cellChecked(row, 0) ? "1" : "0");
    return m;
  }

  ui::FormPtr<TF_PesquisaGlobal5Report> report;
};

TEST_F(ReportTest, TheRecordStartsAndEndsEveryCallReset) {
  // A reference to the live record, so each isReset() sees what the last call left in it.
  const entrega::TParametrosPesquisa& p = report->parametrosPesquisa;
  auto isReset = [&] {
    return p.Sql.isEmpty() && p.ResultField == 1 && p.DefaultField == 2 && p.DefaultOperator == 3 &&
           p.nomeCampoAtivo.isEmpty() && p.Style == entrega::pgWordSearch &&
           !p.utilizaMultiplasSelecao;
  };
  EXPECT_TRUE(isReset());
  multi(kMateriais);
  EXPECT_EQ(open([](TF_PesquisaGlobal5Report&) {}, false), std::nullopt) << "cancelled: nothing";
  EXPECT_TRUE(isReset());
  // A second call without filling the record runs the empty statement: nothing, no message.
  EXPECT_EQ(report->Open(), std::nullopt);
  EXPECT_TRUE(isReset());
  EXPECT_FALSE(report->Query->active());
}

TEST_F(ReportTest, SingleSelectReturnsTheCurrentRowsColumn) {
  report->parametrosPesquisa.Sql = QStringLiteral(
      "select codigo_material \"Código\", nome \"Material\" from orvex_mat.material where "
      "codigo_material <= 16 order by codigo_material");
  // Columns count from 1 here, so 2 returns the name and not the code.
  report->parametrosPesquisa.ResultField = 2;
  const Result result = open([this](TF_PesquisaGlobal5Report& d) {
    EXPECT_FALSE(d.grdColunSelecionado->visible());
    EXPECT_FALSE(d.pnlMultiplasSelecao->isVisible());
    EXPECT_FALSE(d.pnlAtivo->isVisible());
    EXPECT_EQ(d.dataColumns[0]->title(), "Código");
    EXPECT_TRUE(d.dataColumns[1]->visible());
    // The grid has more data columns than this statement has fields, and those left over are
    // hidden.
    EXPECT_FALSE(d.dataColumns[2]->visible());
    EXPECT_EQ(d.ComboBox1->count(), 2);
    // The defaults of the record, field 2 and operator 3, appear as "Material" and "Contendo".
    EXPECT_EQ(d.ComboBox1->currentText(), "Material");
    EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
    EXPECT_EQ(listed(0).size(), 16);
    // Record numbers start at 1, so this is the third row, whose name is the expected result.
    d.Query->setRecNo(3);
  });
  EXPECT_EQ(result, QStringList{"BOTINA DE SEGURANÇA COM BICO DE AÇO"});
}

TEST_F(ReportTest, MultiSelectReturnsTheMarkedRowsInListOrder) {
  multi(kMateriais);
  Result result = open([this](TF_PesquisaGlobal5Report& d) {
    EXPECT_TRUE(d.grdColunSelecionado->visible());
    EXPECT_EQ(d.grdColunSelecionado->title().trimmed(), "");
    EXPECT_TRUE(d.pnlMultiplasSelecao->isVisible());
    EXPECT_EQ(d.ComboBox1->count(), 2) << "SEL is not searched";
    // The lower row is marked first on purpose: the result below still comes in list order, code 2
    // before code 6.
    clickBox(5);
    clickBox(1);
    EXPECT_EQ(marks().mid(0, 6), (QStringList{"0", "1", "0", "0", "0", "1"}));
  });
  EXPECT_EQ(result, (QStringList{"2", "6"}));

  multi(kMateriais, 2);
  result = open([](TF_PesquisaGlobal5Report&) {});
  // An empty list is a confirmed answer and differs from the nullopt of a cancelled call.
  EXPECT_EQ(result, QStringList{}) << "several rows and none marked: an empty list";

  // One row listed is returned marked or not: here the search on show finds it and confirms.
  multi(
      QStringLiteral("select 0 SEL, codigo_material \"Código\" from orvex_mat.material where "
                     "codigo_material = 3"));
  // Without SEL the statement has a single field to search, so the usual default of 2 would point
  // past it. This is set after multi(), which leaves the default field as it was.
  report->parametrosPesquisa.DefaultField = 1;
  // The driver must not get as far as this action, since the dialog should have closed before it
  // runs.
  result = open([](TF_PesquisaGlobal5Report&) { ADD_FAILURE() << "it should have confirmed"; });
  EXPECT_EQ(result, QStringList{"3"});
}

TEST_F(ReportTest, AllNoneAndInvertedMarksAndADoubleClickThatMarksAndConfirms) {
  multi(kMateriais);
  const Result result = open([this](TF_PesquisaGlobal5Report& d) {
    // The current row is moved off the first one, so that a marking loop that lost its place would
    // show.
    d.Query->setRecNo(4);
    QTest::mouseClick(d.b_SelecionarTodos, Qt::LeftButton);
    EXPECT_EQ(marks(), QStringList(16, "1"));
    EXPECT_EQ(d.Query->recNo(), 4) << "the current row stays";
    QTest::mouseClick(d.b_DesmarcarTodos, Qt::LeftButton);
    EXPECT_EQ(marks(), QStringList(16, "0"));
    // Rows 0 and 2 are marked, so one inversion leaves the other 14 marked, the second brings back
    // these two, and the third gives the 14 again.
    clickBox(0);
    clickBox(2);
    const QStringList before = marks();
    QTest::mouseClick(d.b_InverterSelecao, Qt::LeftButton);
    QStringList inverted = before;
    for (QString& m : inverted) m = m == "1" ? "0" : "1";
    EXPECT_EQ(marks(), inverted);
    QTest::mouseClick(d.b_InverterSelecao, Qt::LeftButton);
    EXPECT_EQ(marks(), before) << "inverted twice, every mark is back";
    QTest::mouseClick(d.b_InverterSelecao, Qt::LeftButton);
    // A double click marks its row (the click before it clears the box first) and confirms.
    lookuptest::doubleClickCell(*d.cxGrid1, 0, 1);
  });
  ASSERT_TRUE(result);
  // The 14 inverted marks plus row 0, marked by the double click, make 15. Row 2, which holds code
  // 3, is the one left out.
  EXPECT_EQ(result->size(), 15);
  EXPECT_EQ(result->first(), "1");
  EXPECT_FALSE(result->contains("3"));
}

TEST_F(ReportTest, TheActiveFilterListsActiveRowsFirstAndNeedsOneState) {
  // Code 4 is made inactive before the lookup opens, so that each state of the two boxes gives a
  // different list.
  exec("update orvex_mat.almoxarifado set ativo = 0 where codigo_almoxarifado = 4");
  report->parametrosPesquisa.Sql = kAlmoxarifados;
  report->parametrosPesquisa.DefaultField = 2;
  const Result result = open([this](TF_PesquisaGlobal5Report& d) {
    EXPECT_TRUE(d.pnlAtivo->isVisible());
    // The caller left this name empty; the lookup filled it in after finding the column in the
    // statement.
    EXPECT_EQ(d.parametrosPesquisa.nomeCampoAtivo, "ATIVO");
    EXPECT_TRUE(d.chkAtivos->isChecked());
    EXPECT_FALSE(d.chkInativos->isChecked());
    EXPECT_EQ(listed(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(d.ComboBox1->count(), 2) << "the flag is not searched";
    EXPECT_FALSE(d.dataColumns[2]->visible()) << "nor shown";
    d.chkInativos->setChecked(true);
    EXPECT_EQ(listed(0), (QStringList{"1", "2", "3", "4"}));
    d.chkAtivos->setChecked(false);
    EXPECT_EQ(listed(0), QStringList{"4"});
    // The message is expected before the box is cleared, because clearing the last checked state
    // shows it at once.
    dialogs.expect({"Informe uma das situações, \"Ativo\" ou \"Inativo\" !",
                    ui::MsgButton::Ok,
                    ui::MsgKind::Information,
                    {},
                    ui::MsgButtons::Ok});
    d.chkInativos->setChecked(false);
    EXPECT_EQ(listed(0), QStringList{"4"}) << "the list stays as it was";
    // Active rows are listed again, so the confirmation returns code 1. Without this step the list
    // would still hold code 4 alone.
    d.chkAtivos->setChecked(true);
  });
  EXPECT_EQ(result, QStringList{"1"});
}

// The statement text is searched for the letters ATIVO wherever they stand, while the filter
// itself needs a real column. The second half shows that a flag given by the caller takes
// precedence.
TEST_F(ReportTest, ATIVOAnywhereTurnsTheFilterOnUnlessAFlagIsNamed) {
  // Inside another word, in a literal: the filter goes on the column ATIVO.
  report->parametrosPesquisa.Sql = QStringLiteral(
      "select codigo_almoxarifado \"Código\", 'NARRATIVO' nota, ativo from orvex_mat.almoxarifado");
  open(
      [](TF_PesquisaGlobal5Report& d) {
        EXPECT_TRUE(d.pnlAtivo->isVisible());
        EXPECT_EQ(d.Query->recordCount(), 4);
      },
      false);
  // A flag named by the caller is used instead.
  exec("update orvex_mat.almoxarifado set ativo = 0 where codigo_almoxarifado = 2");
  // The text still contains ativo, but the listed column is called flag, so the filter has to use
  // the name set below. Code 2, just made inactive, is then missing from the list.
  report->parametrosPesquisa.Sql = QStringLiteral(
      "select codigo_almoxarifado \"Código\", nome \"Nome\", ativo flag from "
      "orvex_mat.almoxarifado");
  report->parametrosPesquisa.nomeCampoAtivo = QStringLiteral("FLAG");
  open(
      [this](TF_PesquisaGlobal5Report& d) {
        EXPECT_EQ(d.parametrosPesquisa.nomeCampoAtivo, "FLAG");
        EXPECT_EQ(listed(0), (QStringList{"1", "3", "4"}));
      },
      false);
}

TEST_F(ReportTest, InactiveRowsAreRedAndTheCurrentRowWhiteOnNavy) {
  exec("update orvex_mat.almoxarifado set ativo = 0 where codigo_almoxarifado = 4");
  report->parametrosPesquisa.Sql = kAlmoxarifados;
  open(
      [](TF_PesquisaGlobal5Report& d) {
        // The inactive row has to be listed before its colour can be examined.
        d.chkInativos->setChecked(true);
        d.Query->setRecNo(2);
        // Calls the drawing handler directly with a hand-made cell and returns what it set. The
        // handler reads fields by name through the value function, which answers for the given row
        // and not for the current one.
        auto drawn = [&](int row) {
          ui::DrawCellArgs cell;
          cell.row = row;
          cell.value = [&d, row](const QString& field) {
            return d.Query->valueAt(row, d.Query->fieldByName(field).index());
          };
          d.cxGrid1DBTableView1CustomDrawCell(cell);
          return cell;
        };
        // Grid rows start at 0 and record numbers at 1: row 0 is an ordinary active row, row 3 is
        // the inactive code 4, and row 1 is the current record 2.
        EXPECT_EQ(drawn(0).fontColor, QColor(Qt::black));
        EXPECT_EQ(drawn(3).fontColor, QColor(Qt::red));
        EXPECT_EQ(drawn(1).fontColor, QColor(Qt::white));
        EXPECT_EQ(drawn(1).background, QColor(10, 36, 106));
        // The handler's colours alone do not prove that the grid uses them, so the painted picture
        // is examined too. The point lies one pixel inside the left edge, to meet background and
        // not text.
        const QImage image = d.cxGrid1->viewport()->grab().toImage();
        const QRect current = d.cxGrid1->visualRect(d.cxGrid1->model()->index(1, 1));
        EXPECT_EQ(image.pixelColor(current.left() + 1, current.center().y()), QColor(10, 36, 106));
      },
      false);
}

TEST_F(ReportTest, SearchTextsAreFoundAsTypedAndChangeNothing) {
  // Counted before any search, to compare with the count at the end: a DELETE that ran from a
  // search text would lower it.
  const int materials = countOf("orvex_mat.material");
  // The doubled quote is SQL for a single one, so the stored name is PEÇA D'ÁGUA.
  exec("update orvex_mat.material set nome = 'PEÇA D''ÁGUA' where codigo_material = 14");
  for (const QString& text : lookuptest::hostileTexts()) {
    SCOPED_TRACE(text.toStdString());
    multi(kMateriais);
    open(
        [&](TF_PesquisaGlobal5Report& d) {
          d.Word_Search->setText(text);
          d.ComboBox2->setCurrentIndex(d.ComboBox2->findText("Contendo"));
          uitest::press(d, Qt::Key_F3);
          // No row may match. Had "x' OR '1'='1" been read as part of the condition, rows would be
          // listed here.
          EXPECT_TRUE(listed(1).isEmpty()) << listed(1).join(',').toStdString();
        },
        false);
  }
  // A quote inside the text is looked for as typed; one row found is confirmed at once.
  multi(kMateriais);
  const Result found = open([&](TF_PesquisaGlobal5Report& d) {
    // The d is lower case while the stored name has a capital D, so the two case modes must give
    // different answers.
    d.Word_Search->setText(QStringLiteral("d'Á"));
    d.ComboBox2->setCurrentIndex(d.ComboBox2->findText("Contendo"));
    d.RadioIdentico->setChecked(true);
    uitest::press(d, Qt::Key_F3);
    EXPECT_TRUE(listed(1).isEmpty()) << "\"Idêntico\" compares the case as typed";
    // Ignoring case, d'Á matches D'ÁGUA in one row, and the search then confirms the dialog
    // without a click on OK.
    d.RadioMaiuscula->setChecked(true);
    uitest::press(d, Qt::Key_F3);
  });
  EXPECT_EQ(found, QStringList{"14"});
  EXPECT_EQ(countOf("orvex_mat.material"), materials);
}

}  // namespace

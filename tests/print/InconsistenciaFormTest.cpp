// The accounting inconsistency form: layout, the rows it lists (description cut for the grid,
// whole in the data set), the footer count, the header lines it prepares for the report, and a
// creation that fails.
#include "ImageInk.h"
#include "InconsistenciaFixture.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/ConnectionState.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Screenshot.h"

#include <QHeaderView>

namespace printtest {
namespace {

// Checks the inconsistency form from creation to its picture on screen. The form opens its query
// while being created, so tests set rows, company, server clock or a lost connection before
// makeForm; the reopening test does the reverse on purpose. Results are then read as the grid's
// display text, as data set fields, as the form's header strings, or as pixels of a saved
// screenshot. The server clock is shared by the whole program, so TearDown clears it after each
// test.
class InconsistenciaFormTest : public InconsistenciaTest {
 protected:
  void TearDown() override {
    // An empty function removes a fixed clock; without this the next test would still run on 3
    // February 2026.
    db::sqlite::setServerClock({});
    InconsistenciaTest::TearDown();
  }
  static QString cell(const ui::DataGrid& grid, int row, int column) {
    // With no role given, data() answers for the display role, so this is the formatted text and
    // not the field's value.
    return grid.model()->data(grid.model()->index(row, column)).toString();
  }
};

TEST_F(InconsistenciaFormTest, LayoutAsDesigned) {
  auto form = makeForm();
  EXPECT_EQ(form->objectName(), QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
  EXPECT_EQ(form->size(), QSize(885, 560));
  EXPECT_EQ(form->borderStyle(), ui::BorderStyle::Sizeable);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form->B_Imprime->text(), QStringLiteral("&Imprime"));
  EXPECT_EQ(form->B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
  EXPECT_EQ(form->B_Imprime->size(), QSize(65, 26));
  EXPECT_TRUE(form->B_Imprime->font().bold());
  // The form is shown before positions and column widths are compared, since Qt may put off the
  // layout of hidden widgets.
  uitest::showAndActivate(*form);
  // The tool bar: exit button, divider, print button, left to right.
  EXPECT_LT(form->B_Sair->x(), form->ToolButton1->x());
  EXPECT_LT(form->ToolButton1->x(), form->B_Imprime->x());

  ui::DataGrid* grid = form->cxGrid1;
  EXPECT_EQ(grid->objectName(), QStringLiteral("cxGrid1"));
  EXPECT_EQ(grid->dataSet(), form->DS_Inconsistencia);
  // Both names must point to one object, so moving or reopening the query acts directly on what
  // the grid shows.
  EXPECT_EQ(form->DS_Inconsistencia, form->Q_Inconsistencia);
  EXPECT_GE(grid->y(), form->Panel_ToolBar->geometry().bottom()) << "under the tool bar";
  EXPECT_EQ(grid->width(), form->width());
  EXPECT_EQ(grid->geometry().bottom(), form->rect().bottom());
  struct Column {
    const char* field;
    const char* title;
    int width;
  };
  // Width 0 marks the column without a fixed width, which the loop does not compare. The other
  // five add up to 76 + 74 + 69 + 126 + 146 = 491, so a viewport 885 wide would leave 394 for the
  // description.
  const Column columns[] = {{"CODIGO_EMPRESA", "Empresa", 76},
                            {"DATA", "Data", 74},
                            {"CHAVE", "Chave", 69},
                            {"ESPECIE", "Espécie", 126},
                            {"DOCUMENTO", "Documento", 146},
                            {"DESCRICAO", "Descrição", 0}};
  ASSERT_EQ(grid->columnCount(), 6);
  int used = 0;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(grid->column(i).fieldName(), QString::fromLatin1(columns[i].field));
    EXPECT_EQ(grid->column(i).title(), QString::fromUtf8(columns[i].title));
    EXPECT_EQ(grid->column(i).titleAlignment(), Qt::AlignCenter);
    if (columns[i].width) {
      EXPECT_EQ(grid->columnWidth(i), columns[i].width);
    }
    used += grid->columnWidth(i);
  }
  EXPECT_EQ(used, grid->viewport()->width()) << "the description takes the rest of the width";
  EXPECT_TRUE(grid->footerVisible());
}

TEST_F(InconsistenciaFormTest, ListsByDateThenKindWithTheDescriptionCutAt250) {
  // The samples are written from the last of kListed to the first, so rows matching kListed by
  // index prove the sorting. The first two share 2026-01-05 and are told apart by kind, ENT before
  // NF.
  insertSamples();
  auto form = makeForm();
  ui::DataGrid* grid = form->cxGrid1;
  ASSERT_EQ(grid->model()->rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const Sample& s = kListed[row];
    EXPECT_EQ(cell(*grid, row, 0), QString::number(s.company));
    EXPECT_EQ(cell(*grid, row, 1),
              QDate::fromString(QString::fromLatin1(s.date), Qt::ISODate).toString("dd/MM/yyyy"));
    EXPECT_EQ(cell(*grid, row, 2), QString::number(s.key));
    EXPECT_EQ(cell(*grid, row, 3), QString::fromLatin1(s.kind));
    EXPECT_EQ(cell(*grid, row, 4), QString::fromLatin1(s.document));
  }
  const QString whole = longDescription();
  // The text is 283 characters of sentences plus a 17-character ending. A cut at 250 therefore
  // loses the end marker, which makes the two versions easy to tell apart.
  ASSERT_EQ(whole.size(), 300);
  // Row 1 is the NF sample, the one that gets the long description.
  EXPECT_EQ(cell(*grid, 1, 5), whole.left(250));
  EXPECT_EQ(cell(*grid, 0, 5), descriptionOf(kListed[0])) << "short ones stay whole";
  // Record numbers count from 1 and grid rows from 0, so record 2 is grid row 1.
  form->Q_Inconsistencia->setRecNo(2);
  EXPECT_EQ(form->Q_Inconsistencia->fieldByName(QStringLiteral("DESCRICAO_ERRO")).asString(), whole)
      << "the report's field keeps the whole description";
  EXPECT_EQ(grid->footerText(0), QStringLiteral("Total:3"));
}

TEST_F(InconsistenciaFormTest, ReopeningShowsWhatWasRecordedSinceCreation) {
  auto form = makeForm();
  EXPECT_TRUE(form->Q_Inconsistencia->active()) << "opens at creation";
  EXPECT_EQ(form->cxGrid1->footerText(0), QStringLiteral("Total:0"));
  insertSamples();
  // Closing and opening runs the query again, which brings in the rows written after the form was
  // created.
  form->Q_Inconsistencia->close();
  form->Q_Inconsistencia->open();
  EXPECT_EQ(form->cxGrid1->model()->rowCount(), 3);
  EXPECT_EQ(form->cxGrid1->footerText(0), QStringLiteral("Total:3"));
}

TEST_F(InconsistenciaFormTest, HeaderLinesNameTheCompanyAndTodayAsThePeriod) {
  // Two seconds before midnight: the time of day must not push the period on to 04/02/2026.
  db::sqlite::setServerClock([] { return QDateTime(QDate(2026, 2, 3), QTime(23, 59, 58)); });
  struct Case {
    int company;
    const char* name;
  };
  // Codes 0 and -1 both select no single company and give the same "<Todas>" line.
  const Case cases[] = {{1, "ORVEX INDúSTRIA METALúRGICA LTDA"},
                        {2, "ORVEX COMéRCIO DE PEçAS S.A."},
                        {0, "<Todas>"},
                        {-1, "<Todas>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.company);
    // The company is set before each new form because the header strings are read straight after
    // creation.
    setCompany(c.company);
    auto form = makeForm();
    EXPECT_EQ(form->sEmpresaContabil, QString::fromUtf8(c.name));
    EXPECT_EQ(form->sPeriodoContabil, QStringLiteral("03/02/2026 a 03/02/2026"));
  }
}

TEST_F(InconsistenciaFormTest, ACreationThatFailsIsRaisedToTheCaller) {
  loseConnection();
  // Opening the query fails inside create, and the exception must pass through it instead of
  // leaving a form without data.
  EXPECT_THROW(makeForm(), db::DatabaseError);
}

TEST_F(InconsistenciaFormTest, Screenshot) {
  insertSamples();
  // These two rows make five in all. They share a date and are written REQ first, so the list
  // shows DEV above REQ.
  insertInconsistency(1, QStringLiteral("2026-01-07"), 9002, QStringLiteral("REQ"),
                      QStringLiteral("2026/13"),
                      QStringLiteral("Lançamento sem histórico padrão para o tipo de "
                                     "movimentação 3."));
  insertInconsistency(1, QStringLiteral("2026-01-07"), 9003, QStringLiteral("DEV"),
                      QStringLiteral("2025/50"),
                      QStringLiteral("Devolução sem centro de custo do funcionário 1."));
  auto form = makeForm();
  uitest::showAndActivate(*form);
  // Setting the variable keeps the picture in a chosen folder; otherwise it goes to the test's
  // temporary path.
  const QString dir = qEnvironmentVariable("ENTREGA_SCREENSHOT_DIR", tempPath("shots"));
  const QString file = dir + QStringLiteral("/inconsistencias.png");
  ASSERT_TRUE(ui::saveScreenshot(*form, file));
  const QImage image(file);
  // The image has exactly the form's size, so form coordinates serve as pixel coordinates in the
  // checks below.
  EXPECT_EQ(image.size(), QSize(885, 560));
  // Every row's description is drawn in its cell; below the last row the list is empty.
  ui::DataGrid& grid = *form->cxGrid1;
  // visualRect counts from the viewport's corner and the image from the form's, so cell rectangles
  // are moved by this offset.
  const QPoint viewport = uitest::placeIn(*form, *grid.viewport()).topLeft();
  const int rows = grid.model()->rowCount();
  ASSERT_GE(rows, 2);
  const int description = grid.model()->columnCount() - 1;
  for (int row = 0; row < rows; ++row) {
    const QRect cell = grid.visualRect(grid.model()->index(row, description)).translated(viewport);
    EXPECT_GT(uitest::inkPixels(image, cell), 50) << "row " << row;
  }
  const QRect last =
      grid.visualRect(grid.model()->index(rows - 1, description)).translated(viewport);
  // Starts two pixels under the last row to stay clear of its border; any ink in the next 100
  // would be a stray row.
  EXPECT_EQ(uitest::inkPixels(image, QRect(last.left(), last.bottom() + 2, last.width(), 100)), 0);
  EXPECT_GT(uitest::inkPixels(image, uitest::placeIn(*form, *form->B_Imprime)), 20);
}

}  // namespace
}  // namespace printtest

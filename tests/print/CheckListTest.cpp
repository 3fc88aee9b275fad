// The check list and its default page layout on data sets shaped like the delivery screen's: the
// column header filled from the screen, the employee's caption only when there is one, the
// bands where designed, the logo once per report object, and no page without items.
#include "DemoServerFixture.h"
#include "MemoryDataSet.h"

#include "print/TF_Check_List.h"

#include <QLineEdit>

namespace {

using entrega::TF_Check_List;

// Generates TF_Check_List documents from data sets in memory and inspects the texts, positions,
// fonts and images on their pages. SetUp opens three items and fills the withdrawal date; a test
// then fills or closes the header before it builds a list from source(). The demo database is
// needed for the company logo, which one test removes between two reports. Expected positions are
// offsets to which kMargin is added.
constexpr double kMargin = 10;

class CheckListTest : public demotest::DemoServerTest {
 protected:
  void SetUp() override {
    DemoServerTest::SetUp();
    QVector<QVector<QVariant>> rows;
    // Row 2, for example, holds "Material 2", "A-02", 4 typed, 4 approved and 2 withdrawn. The
    // values must keep the order of the field list below.
    for (int i = 1; i <= 3; ++i)
      rows.append({2026.0, 77.0, double(i), QStringLiteral("Material %1").arg(i),
                   QStringLiteral("A-0%1").arg(i), 2.0 * i, QStringLiteral("UN"), 2.0 * i, 1.0 * i,
                   QStringLiteral("PC"), 3.0});
    items.setData({{"ANO_REQUISICAO", db::FieldType::Float},
                   {"NUMERO_REQUISICAO", db::FieldType::Float},
                   {"CODIGO_MATERIAL", db::FieldType::Float},
                   {"NOME", db::FieldType::String},
                   {"ENDERECAMENTO", db::FieldType::String},
                   {"QUANTIDADE_DIGITADA", db::FieldType::Float},
                   {"CODIGO_UNIDADE_DIGITADA", db::FieldType::String},
                   {"QUANTIDADE_APROVADA", db::FieldType::Float},
                   {"QUANTIDADE_RETIRADA", db::FieldType::Float},
                   {"UNIDADE_MEDIDA", db::FieldType::String},
                   {"CODIGO_ALMOXARIFADO", db::FieldType::Float}},
                  rows);
    items.open();
    withdrawal.setText(QStringLiteral("15/12/2026"));
  }

  // Closes the header before replacing its single row, so it can be called on an open set. An
  // invalid QVariant stands for a request without an employee.
  void setHeader(const QVariant& employee) {
    header.close();
    header.setData(
        {{"SOLICITANTE", db::FieldType::String}, {"NOME_FUNCIONARIO", db::FieldType::String}},
        {{QStringLiteral("JSILVA"), employee}});
    header.open();
  }

  // Hands out the addresses of the fixture's members, so the data may still change until the list
  // is generated, and the fixture must outlive the list.
  entrega::CheckListSource source() { return {&items, &header, &withdrawal}; }

  db::MemoryDataSet items;
  db::MemoryDataSet header;
  QLineEdit withdrawal;
};

TEST_F(CheckListTest, HeaderFromTheScreenAndOneLinePerItem) {
  setHeader(QStringLiteral("MARIA APARECIDA SOUZA"));
  TF_Check_List list(source());
  const report::Document doc = list.generate();
  ASSERT_EQ(doc.pageCount(), 1);
  const report::Page& page = doc.pages[0];
  // The top of the column header band, to which the tops below are added: "Nome" is expected at 10
  // + 12.96 + 6.35 = 29.31.
  const double columns = kMargin + 12.96;  // below the page header
  struct Placed {
    const char* text;
    double left, top;
  };
  for (const Placed& p : {Placed{"Requisição:", 0.53, 1.06}, Placed{"2026 - 77", 16.40, 1.06},
                          Placed{"JSILVA", 57.68, 1.06}, Placed{"Funcionário :", 89.69, 1.06},
                          Placed{"MARIA APARECIDA SOUZA", 107.42, 1.06},
                          Placed{"15/12/2026", 174.63, 1.06}, Placed{"Nome", 14.02, 6.35},
                          Placed{"Quantidade", 108.21, 6.35}, Placed{"Almox.", 182.30, 6.35}}) {
    const report::TextItem* item = page.findText(QString::fromUtf8(p.text));
    // Stops the test here, since the next lines read through the pointer.
    ASSERT_NE(item, nullptr) << p.text;
    EXPECT_NEAR(item->rect.left(), kMargin + p.left, 0.01) << p.text;
    EXPECT_NEAR(item->rect.top(), columns + p.top, 0.01) << p.text;
    EXPECT_EQ(item->font.pointSize, 8) << p.text;
  }
  const report::TextItem* title = page.findText(QStringLiteral("Check List"));
  ASSERT_NE(title, nullptr);
  // The right edge is checked because the left one depends on the width of the text; 210 is the
  // page's width.
  EXPECT_NEAR(title->rect.right(), 210 - kMargin, 0.01) << "right-aligned to the band";
  EXPECT_EQ(title->font.family, QStringLiteral("Tahoma"));
  const report::TextItem* name = page.findText(QStringLiteral("Material 2"));
  ASSERT_NE(name, nullptr);
  // Detail lines start 10.85 below the band's top and are 4.76 apart, so the second is expected at
  // 22.96 + 15.61 = 38.57.
  EXPECT_NEAR(name->rect.top(), columns + 10.85 + 4.76, 0.01) << "the second detail line";
  EXPECT_EQ(name->font.pointSize, 7);
  for (const char* text : {"ORVEX", "Emissão:", "Página:", "1", "A-03", "PC"})
    EXPECT_TRUE(page.findText(QString::fromUtf8(text))) << text;
}

TEST_F(CheckListTest, NoEmployeeNoCaption) {
  // Only the employee's caption may disappear; the request's caption, from the same band, has to
  // stay.
  setHeader(QVariant());
  TF_Check_List list(source());
  const report::Document doc = list.generate();
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_FALSE(doc.pages[0].findText(QStringLiteral("Funcionário :")));
  EXPECT_TRUE(doc.pages[0].findText(QStringLiteral("Requisição:")));
}

TEST_F(CheckListTest, TheLogoIsLoadedOncePerReportAndAgainByANewOne) {
  setHeader(QVariant());
  auto imageCount = [](const report::Document& doc) {
    int n = 0;
    for (const report::Item& item : doc.pages.at(0).items)
      n += std::holds_alternative<report::ImageItem>(item);
    return n;
  };
  TF_Check_List first(source());
  EXPECT_EQ(imageCount(first.generate()), 1);
  // The logo is removed after the first report has read it: the same object still draws 1 image,
  // and a new one, which reads the database again, draws 0.
  exec(QStringLiteral("UPDATE ORVEX_FIS.EMPRESA SET LOGOTIPO = NULL"));
  EXPECT_EQ(imageCount(first.generate()), 1) << "the picture stays in the report";
  TF_Check_List second(source());
  EXPECT_EQ(imageCount(second.generate()), 0) << "a new check list reads the logo again";
}

TEST_F(CheckListTest, NoItemsNoPages) {
  items.close();
  // The set has no rows and lacks most fields, and the header is closed below, so the list has to
  // come out empty without needing any of them.
  items.setData({{"ANO_REQUISICAO", db::FieldType::Float}}, {});
  items.open();
  header.close();  // nothing loaded on the screen
  TF_Check_List list(source());
  EXPECT_TRUE(list.generate().isEmpty());
  EXPECT_FALSE(list.preview()) << "no window without pages";
}

}  // namespace

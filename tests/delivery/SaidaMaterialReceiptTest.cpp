// The delivery screen's receipt and check list: the receipt's two roads by the company's
// parameter, the declaration (its letterhead, employee, text, items, footer, the logo loaded once)
// and the check list, read back from their pages and from the PDF files printed from the previews.
#include "QtPrinters.h"
#include "SaidaMaterialFixture.h"

#include "data/SharedRoutines.h"
#include "delivery/TF_Saida_Material.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/db/Format.h"
#include "platform/db/Query.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/CurrencyEdit.h"
#include "print/ReportHooks.h"
#include "print/TF_Check_List.h"
#include "print/TF_Preview.h"
#include "voucher/TF_Vale_Funcionario.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

using entrega::TF_Saida_Material;

namespace {

// Runs the external pdftotext and returns what it writes to standard output (the "-" argument).
// The -layout switch keeps the columns of one printed row on one text line, which the per-item
// checks rely on. If the tool can't start or can't read the file, the result is an empty string,
// so a caller asserts that it isn't empty before searching it.
QString pdfText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Joins the text items of the pages in page order with a line break between them, so a search or a
// count can't match across the end of one item and the start of the next.
QString allTexts(const report::Document& document) {
  QStringList texts;
  for (const report::Page& page : document.pages) texts << page.texts();
  return texts.join(QLatin1Char('\n'));
}

// The text printed at a place of the first page (millimetres from the paper's corner).
std::optional<QString> textAt(const report::Document& document, double left, double top) {
  // Places are compared within 0.01 mm because they are sums of decimal fractions. The first text
  // item at the place wins; images and other kinds of item are skipped.
  for (const report::Item& item : document.pages.at(0).items)
    if (const auto* t = std::get_if<report::TextItem>(&item))
      if (std::abs(t->rect.left() - left) < 0.01 && std::abs(t->rect.top() - top) < 0.01)
        return t->text;
  // No value means that nothing was printed at the place, which differs from an item printed with
  // empty text. Comparing the result with QString() therefore passes only when the item is there
  // and blank.
  return std::nullopt;
}

// Each item adds 1 if the variant holds an image and 0 otherwise.
int imagesOn(const report::Page& page) {
  int count = 0;
  for (const report::Item& item : page.items)
    count += std::holds_alternative<report::ImageItem>(item);
  return count;
}

// The paper margin in millimetres. Items are placed from the paper's corner while the designed
// positions count from the margin, so the tests add this to a designed place: 19.05 in the header
// band is 25.4 on the paper.
constexpr double kMargin = 6.35;

// Adds the report hooks to the delivery fixture, with helpers that register what a preview should
// show before the action that opens it.
class ReceiptTest : public deliverytest::SaidaMaterialTest {
 protected:
  void SetUp() override {
    SaidaMaterialTest::SetUp();
    entrega::installReportHooks();
  }

  void TearDown() override {
    // The screen has to go while the hooks are still installed. The base TearDown also resets the
    // form, but that would be after their removal; by then it finds nothing left to destroy.
    form.reset();
    entrega::removeReportHooks();
    SaidaMaterialTest::TearDown();
  }

  // The value is put into the statement as bare SQL, so "NULL" stores a null and "0" or "1" a
  // number.
  void setImprimeVale(const char* value) {
    server.exec(
        QStringLiteral("UPDATE ORVEX_MAT.PARAMETRO_MATERIAIS SET IMPRIME_VALE_FUNCIONARIO = "
                       "%1 WHERE CODIGO_EMPRESA = 1")
            .arg(QString::fromLatin1(value)));
  }

  // Expects the declaration's preview; `drive` acts on it before it is closed.
  void expectDeclaration(report::Document& shown,
                         const std::function<void(entrega::TF_Preview&)>& drive = {}) {
    // Call this before the action that opens the preview, because the handler runs while that
    // action is still waiting on the modal dialog. `drive` is captured by value since this
    // function has returned by then; `shown` is captured by reference and must outlive the dialog.
    modals.expect(QStringLiteral("F_Preview"), [&shown, drive](QDialog& dialog) {
      auto& preview = static_cast<entrega::TF_Preview&>(dialog);
      EXPECT_EQ(entrega::F_Preview, &preview);
      // The document is copied while the preview is open, so the pages can still be examined after
      // it is closed and released.
      shown = preview.ppViewer1->document();
      if (drive) drive(preview);
      preview.reject();
    });
  }

  // Expects the check list in the report engine's own preview.
  void expectCheckList(report::Document& shown,
                       const std::function<void(report::PreviewDialog&)>& drive = {}) {
    // This preview is recognised by its class instead of by a form name. The check list form must
    // exist while its preview is open; the tests check afterwards that it is gone.
    modals.expect([&shown, drive](QDialog& dialog) {
      auto* preview = qobject_cast<report::PreviewDialog*>(&dialog);
      ASSERT_NE(preview, nullptr) << "the check list shows in the engine's preview";
      EXPECT_NE(entrega::F_Check_List, nullptr);
      shown = preview->viewer().document();
      if (drive) drive(*preview);
      preview->reject();
    });
  }

  // Shows the screen, loads the requisition, and registers the preview before calling the
  // receipt's handler. The company's parameter stays as the server has it. If no preview opened,
  // the returned document would have no pages, which the callers' page count checks catch.
  report::Document declarationOf(const QString& year, const QString& number) {
    showScreen();
    load(year, number);
    report::Document shown;
    expectDeclaration(shown);
    ui::guarded([&] { form->b_ComprovanteClick(form->b_Comprovante); });
    return shown;
  }

  // Holds the printed PDF files and removes them together with the fixture.
  QTemporaryDir out;
};

// One row of the parameter test. With both flags false, neither window may appear.
struct RoadCase {
  const char* imprimeVale;  // the company's parameter
  const char* number;       // 2026/1 is for an employee (F), 2026/2 is not (A)
  bool declaration;  // else the employee voucher, or nothing for a requisition not for an employee
  bool voucher;
};

class ReceiptRoadTest : public ReceiptTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(ReceiptRoadTest, TheParameterChoosesTheDeclarationOrTheVoucher) {
  const RoadCase& c = GetParam();
  setImprimeVale(c.imprimeVale);
  showScreen();
  load(QStringLiteral("2026"), QString::fromLatin1(c.number));
  report::Document shown;
  if (c.declaration) expectDeclaration(shown);
  bool voucherShown = false;
  if (c.voucher)
    modals.expect("F_Vale_Funcionario", [&](QDialog& d) {
      // Set inside the handler, so the check after the click can tell a voucher that opened from
      // one that never did.
      voucherShown = true;
      auto& voucher = static_cast<entrega::TF_Vale_Funcionario&>(d);
      EXPECT_FALSE(voucher.Edit1->isEnabled());
      // Closes the voucher through its own button; the handler under test only returns once the
      // modal dialog has ended.
      ui::performClick(voucher.B_Sair);
    });
  // Run directly, as the screen's questions do: whether the button is enabled does not matter.
  EXPECT_TRUE(ui::guarded([&] { form->b_ComprovanteClick(form->b_Comprovante); }));
  // A document never filled by a preview has 0 pages, so this also covers the roads without a
  // declaration.
  EXPECT_EQ(shown.pageCount(), c.declaration ? 1 : 0);
  EXPECT_EQ(entrega::F_Preview, nullptr) << "the preview is released";
  EXPECT_EQ(voucherShown, c.voucher);
}

// A null parameter works like 0: both give the declaration, with or without an employee. With 1,
// requisition 2026/1 gets the voucher and 2026/2 gets nothing.
INSTANTIATE_TEST_SUITE_P(
    Parameter, ReceiptRoadTest,
    ::testing::Values(RoadCase{"NULL", "1", true, false}, RoadCase{"NULL", "2", true, false},
                      RoadCase{"0", "1", true, false}, RoadCase{"0", "2", true, false},
                      RoadCase{"1", "1", false, true}, RoadCase{"1", "2", false, false}));

TEST_F(ReceiptTest, DeclarationOfADeliveredRequisitionPrintedToPdf) {
  // 2025/40: Maria, a welder; her ear plugs came back, the goggles did not.
  showScreen();
  const QString declaracao = out.filePath(QStringLiteral("declaracao.pdf"));
  const QString checkList = out.filePath(QStringLiteral("checklist.pdf"));
  report::Document list, shown;
  // This requisition is already delivered, so loading it asks whether to print again, and Yes
  // leads to both previews without a button being pressed. Both previews, their target files and
  // the answer must therefore be registered before the load.
  expectCheckList(list, [&](report::PreviewDialog& preview) {
    printers.expectFile(checkList);
    preview.printAction()->trigger();
  });
  expectDeclaration(shown, [&](entrega::TF_Preview& preview) {
    printers.expectFile(declaracao);
    ui::performClick(preview.B_Imprime);
  });
  dialogs.expect(QStringLiteral("Requisição já foi atendida na data 05/12/2025 09:30:00. Deseja "
                                "emitir o Check List e/ou o Comprovante ?"),
                 ui::MsgButton::Yes);
  load(QStringLiteral("2025"), QStringLiteral("40"));
  ASSERT_EQ(shown.pageCount(), 1);

  const QString pdf = pdfText(declaracao);
  ASSERT_FALSE(pdf.isEmpty()) << "pdftotext could not read the declaration";
  const QString today = db::dateToStr(QDate::currentDate());
  for (const char* expected : {"ORVEX Indústria Metalúrgica Ltda",
                               "Rua das Indústrias 1500",
                               "CNPJ: 12.345.678/0001-95 IE: 254.123.987",
                               "Funcionário:",
                               "MARIA APARECIDA SOUZA",
                               "Função:",
                               "SOLDADORA",
                               "Declaração",
                               "Declaro pela presente ter recebido gratuitamente de ORVEX",
                               "Outrosim, declaro ter",
                               "Declaro finalmente responsabilizar-me pela guarda",
                               "Estou ciente também, que luvas serão repostas quando solicitadas.",
                               "Assinatura do Funcionário",
                               "Equipamentos Recebidos",
                               "Descrição",
                               "Quantidade",
                               "Qtde Devolvida",
                               "ORVEX",
                               "Emissão:",
                               "Página 1 de 1"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected << "\n" << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(today)) << "the date above the signature line and in the footer";
  // One line per item: withdrawn and returned quantities with two decimals.
  QStringList itemLines;
  // The item rows carry 04/12/2025, not the delivery date 05/12/2025 named in the question, so
  // this date picks them out. simplified() shrinks the column padding to single blanks, which lets
  // two neighbouring amounts be matched as "1,00 0,00".
  for (const QString& line : pdf.split(QLatin1Char('\n')))
    if (line.contains(QStringLiteral("04/12/2025"))) itemLines << line.simplified();
  ASSERT_EQ(itemLines.size(), 2) << pdf.toStdString();
  // Sorting and joining make the checks independent of the item order. The "|" between rows keeps
  // an amount ending one row from pairing with one in the next. The goggles show 1 withdrawn and 0
  // returned, the ear plugs 2 and 2.
  itemLines.sort();
  EXPECT_TRUE(itemLines.join('|').contains(QStringLiteral("1,00 0,00")))
      << itemLines.join('|').toStdString();
  EXPECT_TRUE(itemLines.join('|').contains(QStringLiteral("2,00 2,00")))
      << itemLines.join('|').toStdString();

  const QString listPdf = pdfText(checkList);
  for (const char* expected :
       {"Check List", "Requisição:", "2025 - 40", "Solicitante :", "Funcionário :",
        "MARIA APARECIDA SOUZA", "Data:", "Material", "Nome", "Endereçamento", "Quantidade",
        "Qtde Requisitada", "Qtde Retirada", "Almox.", "Emissão:", "Página:"})
    EXPECT_TRUE(listPdf.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                               << listPdf.toStdString();
  EXPECT_TRUE(listPdf.contains(form->eDataRetirada->text()));
  EXPECT_EQ(entrega::F_Check_List, nullptr);
}

TEST_F(ReceiptTest, TheDeclarationsElementsStandWhereDesigned) {
  const report::Document shown = declarationOf(QStringLiteral("2026"), QStringLiteral("1"));
  ASSERT_EQ(shown.pageCount(), 1);
  EXPECT_EQ(shown.sizeMm, QSizeF(210, 297));
  // Each row gives either a left or a right edge and NAN for the other. NAN is unequal even to
  // itself, so the loop has to test it with std::isnan.
  struct Placed {
    const char* text;
    double left;   // from the band's corner; NAN: placed by its right edge
    double right;  // NAN: placed by its left edge
    double top;    // from the page's top margin (the header band starts there)
    double points;
    bool bold;
  };
  const double none = std::nan("");
  const Placed placed[] = {
      {"Funcionário:", 0, none, 19.05, 10, true},
      {"Função:", 132.027, none, 19.05, 10, true},
      {"Declaração", none, 113.506, 27.781, 16, true},
      {"Data", 17.727, none, 107.156, 8, false},
      {"Equipamentos Recebidos", none, 120.036, 135.732, 10, true},
      {"Descrição", 17.198, none, 151.077, 9, false},
      {"Qtde Devolvida", none, 171.98 + 24.872, 151.077, 9, false},
      {"CNPJ: 12.345.678/0001-95 IE: 254.123.987", 45.773, none, 10.319, 8, false},
  };
  for (const Placed& p : placed) {
    // The pointer refers to an item inside `shown`, so it is valid only as long as that document
    // is.
    const report::TextItem* item = shown.pages[0].findText(QString::fromUtf8(p.text));
    ASSERT_NE(item, nullptr) << p.text;
    if (!std::isnan(p.left)) {
      EXPECT_NEAR(item->rect.left(), kMargin + p.left, 0.01) << p.text;
    }
    if (!std::isnan(p.right)) {
      // Right-aligned in its frame: the frame's right edge is the designed one.
      EXPECT_NEAR(item->rect.right(), kMargin + p.right, 0.01) << p.text;
      EXPECT_EQ(item->align, report::Align::Right) << p.text;
    }
    EXPECT_NEAR(item->rect.top(), kMargin + p.top, 0.01) << p.text;
    EXPECT_EQ(item->font.pointSize, p.points) << p.text;
    EXPECT_EQ(item->font.bold, p.bold) << p.text;
    EXPECT_EQ(item->font.family, QStringLiteral("Arial")) << p.text;
  }
  // The whole line is sought as one text item, so this also checks the wrapping: the frame must be
  // wide enough to hold the text up to "em".
  const report::TextItem* firstLine =
      shown.pages[0].findText(QStringLiteral("Declaro pela presente ter recebido gratuitamente de "
                                             "ORVEX Indústria Metalúrgica Ltda o(s) seguinte(s) "
                                             "Equipamento(s) de Proteção Individual (EPIs), em"));
  ASSERT_NE(firstLine, nullptr) << allTexts(shown).toStdString();
  EXPECT_EQ(firstLine->font.family, QStringLiteral("Tahoma"));
  EXPECT_EQ(firstLine->font.pointSize, 8);
  EXPECT_NEAR(firstLine->rect.top(), kMargin + 42.863, 0.01);
  // The footer sits on the bottom margin: the page count ends at the right margin.
  const report::TextItem* pages = shown.pages[0].findText(QStringLiteral("Página 1 de 1"));
  ASSERT_NE(pages, nullptr);
  EXPECT_NEAR(pages->rect.right(), 210 - kMargin, 0.01);
  // The footer band starts 8.202 above the bottom margin and the text 1.323 below the band's top:
  // 297 - 6.35 - 8.202 + 1.323 = 283.771 mm from the top of the paper.
  EXPECT_NEAR(pages->rect.top(), 297 - kMargin - 8.202 + 1.323, 0.01);
  const report::TextItem* emissao = shown.pages[0].findText(QStringLiteral("Emissão:"));
  ASSERT_NE(emissao, nullptr);
  EXPECT_NEAR(emissao->rect.right(), kMargin + 141.552, 0.01);
}

TEST_F(ReceiptTest, TheDeclarationTextIsBuiltFromItsPiecesForEachPage) {
  const report::Document shown = declarationOf(QStringLiteral("2026"), QStringLiteral("1"));
  // The text belongs to the screen's own report component, so it can be read after the preview has
  // closed. It is the unwrapped source, whereas the pages hold it broken into lines.
  const QString text = form->ppRichText1->text;
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("Declaro pela presente ter recebido gratuitamente de "
                                     "ORVEX Indústria Metalúrgica Ltda o(s) seguinte(s)")));
  EXPECT_TRUE(text.contains(QStringLiteral("nos casos  de EPI de uso permanente")))
      << "two blanks where the pieces meet";
  EXPECT_TRUE(text.contains(QStringLiteral("bem como, de ressarci-lo")));
  EXPECT_EQ(text.count(QStringLiteral("\r\r")), 3) << "four paragraphs, an empty one between";
  EXPECT_TRUE(text.endsWith(QStringLiteral("Sendo de minha responsabilidade tal controle.")));
  // Wrapped inside its frame in Tahoma 8, below the title.
  const QString page = allTexts(shown);
  EXPECT_TRUE(page.contains(QStringLiteral("Declaro pela presente ter recebido gratuitamente de")));
}

TEST_F(ReceiptTest, ALongRequisitionRepeatsTheHeaderAndNumbersItsPages) {
  // 2026/900: 500 items over several pages, each under the letterhead and the declaration.
  const report::Document shown = declarationOf(QStringLiteral("2026"), QStringLiteral("900"));
  ASSERT_GT(shown.pageCount(), 10);
  // The items share their requisition's date, printed once per row, so counting the date counts
  // the rows. This needs a date that appears nowhere else on a page; the signature line and the
  // footer carry today's.
  const QString date = form->Q_Declaracao->fieldByName(QStringLiteral("DATA")).displayText();
  int lines = 0;
  for (int i = 0; i < shown.pageCount(); ++i) {
    const report::Page& page = shown.pages[size_t(i)];
    const QString texts = page.texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(page.findText(QStringLiteral("Declaração"))) << "page " << i + 1;
    EXPECT_TRUE(texts.contains(QStringLiteral("Declaro pela presente ter recebido"))) << i + 1;
    // The total must already be right on the first page, so the footers depend on the page count
    // of the finished document.
    EXPECT_TRUE(page.findText(QStringLiteral("Página %1 de %2").arg(i + 1).arg(shown.pageCount())));
    lines += texts.count(date);
  }
  EXPECT_EQ(lines, 500) << "every item once";
}

TEST_F(ReceiptTest, AnEmployeeWithoutAJobTitleLeavesTheFunctionEmpty) {
  // 2026/11: Lucas has no job title.
  const report::Document shown = declarationOf(QStringLiteral("2026"), QStringLiteral("11"));
  ASSERT_EQ(shown.pageCount(), 1);
  EXPECT_EQ(textAt(shown, kMargin + 21.96, kMargin + 19.05), QStringLiteral("LUCAS MARTINS"));
  EXPECT_EQ(textAt(shown, kMargin + 132.027, kMargin + 19.05), QStringLiteral("Função:"));
  // The caption stays and its value is printed as empty text; a value left out altogether would
  // fail here.
  EXPECT_EQ(textAt(shown, kMargin + 146.05, kMargin + 19.05), QString());
}

TEST_F(ReceiptTest, ARequisitionWithoutAnEmployeeStillListsItsItems) {
  const report::Document shown = declarationOf(QStringLiteral("2026"), QStringLiteral("2"));
  ASSERT_EQ(shown.pageCount(), 1);
  EXPECT_EQ(textAt(shown, kMargin + 21.96, kMargin + 19.05), QString());
  EXPECT_EQ(textAt(shown, kMargin + 146.05, kMargin + 19.05), QString());
  // Items start under the header band: one line each, nothing withdrawn or returned yet.
  const auto first = textAt(shown, kMargin + 0.528, kMargin + 155.311);
  ASSERT_TRUE(first) << allTexts(shown).toStdString();
  EXPECT_EQ(*first, QStringLiteral("07/01/2026"));
  const int items = form->Q_Declaracao->recordCount();
  EXPECT_GE(items, 2);
  EXPECT_EQ(allTexts(shown).count(QStringLiteral("07/01/2026")), items);
  // Each item row prints two amounts, withdrawn and returned, so n items with neither give 2 * n
  // zeros.
  EXPECT_EQ(allTexts(shown).count(QStringLiteral("0,00")), 2 * items);
}

TEST_F(ReceiptTest, TheLogoIsLoadedOnceAndStaysForTheSecondPreview) {
  report::Document first = declarationOf(QStringLiteral("2026"), QStringLiteral("1"));
  EXPECT_EQ(imagesOn(first.pages[0]), 1);
  // The tag is 1 once the logo has been loaded into the picture.
  EXPECT_EQ(form->ppImage6->tag, 1);
  // A logo removed meanwhile is not read again: the picture stays in the report.
  server.exec(QStringLiteral("UPDATE ORVEX_FIS.EMPRESA SET LOGOTIPO = NULL"));
  report::Document second;
  expectDeclaration(second);
  // The handler is called again on the same screen. Using declarationOf here would create a new
  // screen, whose picture would not hold the logo from the first preview.
  ui::guarded([&] { form->b_ComprovanteClick(form->b_Comprovante); });
  ASSERT_EQ(second.pageCount(), 1);
  EXPECT_EQ(imagesOn(second.pages[0]), 1);
}

TEST_F(ReceiptTest, ACompanyWithoutALogoPrintsWithoutOne) {
  // Cleared before the screen exists, so no picture can have been loaded earlier.
  server.exec(QStringLiteral("UPDATE ORVEX_FIS.EMPRESA SET LOGOTIPO = NULL"));
  const report::Document shown = declarationOf(QStringLiteral("2026"), QStringLiteral("1"));
  ASSERT_EQ(shown.pageCount(), 1);
  EXPECT_EQ(imagesOn(shown.pages[0]), 0);
}

TEST_F(ReceiptTest, CheckListOfAnEmployeeRequisitionAndOfAnotherOne) {
  showScreen();
  load(QStringLiteral("2026"), QStringLiteral("1"));
  report::Document list;
  expectCheckList(list);
  ui::performClick(form->SpeedButton1);
  ASSERT_EQ(list.pageCount(), 1);
  const QString texts = allTexts(list);
  for (const char* expected : {"Check List", "Requisição:", "2026 - 1", "Solicitante :",
                               "Funcionário :", "JOÃO DA SILVA", "Data:", "Qtde Requisitada"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << texts.toStdString();
  EXPECT_TRUE(texts.contains(form->eDataRetirada->text()));
  EXPECT_EQ(imagesOn(list.pages[0]), 1) << "the company logo";

  // The second requisition is loaded into the same screen, so this also shows that the employee's
  // caption doesn't linger from the first list.
  load(QStringLiteral("2026"), QStringLiteral("2"));
  expectCheckList(list);
  ui::performClick(form->SpeedButton1);
  const QString other = allTexts(list);
  EXPECT_TRUE(other.contains(QStringLiteral("2026 - 2")));
  EXPECT_FALSE(other.contains(QStringLiteral("Funcionário :"))) << "no employee, no caption";
}

TEST_F(ReceiptTest, AnEmptyItemListGivesNoCheckListPages) {
  showScreen();  // the item list is open and empty until a requisition is loaded
  ASSERT_TRUE(form->Q_Item_Requisicao->isEmpty());
  // No preview is registered, and the handler must still finish normally: an empty list is not an
  // error.
  EXPECT_TRUE(ui::guarded([&] { form->SpeedButton1Click(form->SpeedButton1); }));
  EXPECT_EQ(entrega::F_Check_List, nullptr);
}

}  // namespace

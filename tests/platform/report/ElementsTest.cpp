// Elements: text frames and anchoring, field texts and formats, wrapping, pictures and lines.
#include "CaseNames.h"
#include "TestReports.h"
#include "platform/db/Error.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using namespace report::testing;

// A one-band report (no pipeline) with 10 mm margins: band origin at (10, 10), 190 mm wide.
struct OneBand {
  // With no pipeline the detail band prints once, so a test gets a single page holding just the
  // elements it added. On it, page coordinates are band coordinates plus 10 in both directions.
  OneBand() {
    report.page.setMargins(10);
    band().height = 40;
  }
  Band& band() { return report.detail(); }
  // Each call generates again and replaces the stored document, so a reference from an earlier
  // call must not be used afterwards. Set up the elements before calling. The document is kept as
  // a member so that the returned page stays valid while the OneBand lives.
  const Page& page() {
    document = report.generate();
    return document.pages.at(0);
  }
  Report report;
  Document document;
};

// Copies the items of one kind out of the page's variant list in the order they were placed there,
// so indexes into the result follow printing order. T must be one of the variant's alternatives,
// or std::get_if does not compile.
template <class T>
std::vector<T> itemsOf(const Page& page) {
  std::vector<T> result;
  for (const Item& item : page.items)
    if (const auto* it = std::get_if<T>(&item)) result.push_back(*it);
  return result;
}

TEST(Elements, AutoSizedLabelHugsItsText) {
  OneBand r;
  auto& label = r.band().add<Label>("lb", "Funcionário:");
  // No width is given, which leaves the frame to take its size from the text.
  label.setGeometry(5, 3);
  label.font = Font("Arial", 10, Font::Bold);
  const TextItem* item = r.page().findText("Funcionário:");
  ASSERT_TRUE(item);
  // 15 is the 10 mm margin plus the label's left of 5.
  EXPECT_DOUBLE_EQ(item->rect.left(), 15);
  // Measuring with the label's own bold font keeps the expectation independent of the exact
  // metrics of the installed font.
  EXPECT_DOUBLE_EQ(item->rect.width(), text::widthMm(label.font, "Funcionário:"));
  EXPECT_DOUBLE_EQ(item->rect.height(), text::lineHeightMm(label.font));
  EXPECT_TRUE(item->font.bold);
}

// One way of fixing a label's horizontal position. A width of 0 lets the frame fit the text, and
// any positive width is kept as it is.
struct AnchorCase {
  const char* name;
  std::optional<double> rightEdge;
  BandAlign bandAlign;
  double width;
  double expectedRight;  // band coordinates; -1: left stays at 20
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
  *os << c.name;
}

class Anchoring : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchoring, FramePositionFollowsTheAnchor) {
  const AnchorCase& c = GetParam();
  OneBand r;
  auto& label = r.band().add<Label>("lb", "Declaração");
  // Left is 20 in all cases, so the right-anchored ones also show that an anchor overrides it.
  label.setGeometry(20, 0, c.width);
  label.rightEdge = c.rightEdge;
  label.bandAlign = c.bandAlign;
  // Right alignment is set in all cases to show that it acts inside the frame: the case "left"
  // still has its frame starting at 20.
  label.alignment = Align::Right;
  const TextItem* item = r.page().findText("Declaração");
  ASSERT_TRUE(item);
  const double textWidth = text::widthMm(label.font, "Declaração");
  EXPECT_DOUBLE_EQ(item->rect.width(), c.width > 0 ? c.width : textWidth);
  // A negative expectation means that no anchor applies, so the frame starts at margin 10 plus
  // left 20. Otherwise the right edge is compared, for example 10 + 113.506 = 123.506, with a
  // tolerance because adding left and width may round.
  if (c.expectedRight < 0)
    EXPECT_DOUBLE_EQ(item->rect.left(), 30);
  else
    EXPECT_NEAR(item->rect.right(), 10 + c.expectedRight, 1e-9);
}

// The band's right edge is 190, the 210 mm paper less two margins of 10. Both the fitted and the
// fixed 30 mm frame must end there, so the anchor has to work from the final width.
INSTANTIATE_TEST_SUITE_P(
    Elements, Anchoring,
    ::testing::Values(AnchorCase{"left", std::nullopt, BandAlign::None, 0, -1},
                      AnchorCase{"fixedWidth", std::nullopt, BandAlign::None, 24.872, -1},
                      AnchorCase{"rightEdge", 113.506, BandAlign::None, 0, 113.506},
                      AnchorCase{"bandRight", std::nullopt, BandAlign::Right, 0, 190},
                      AnchorCase{"bandRightFixed", std::nullopt, BandAlign::Right, 30, 190}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Elements, CentredOnTheBand) {
  OneBand r;
  auto& label = r.band().add<Label>("lb", "Meio");
  label.bandAlign = BandAlign::Center;
  const TextItem* item = r.page().findText("Meio");
  ASSERT_TRUE(item);
  // The middle of the 190 mm band is 95, plus the 10 mm margin. The left edge depends on the text
  // width, so the centre is what gets compared.
  EXPECT_NEAR(item->rect.center().x(), 10 + 95, 1e-9);
}

TEST(Elements, AlignmentIsKeptForDrawing) {
  OneBand r;
  auto& label = r.band().add<Label>("lb", "Quantidade");
  label.setGeometry(150.548, 0, 20.108);
  label.alignment = Align::Right;
  const TextItem* item = r.page().findText("Quantidade");
  ASSERT_TRUE(item);
  // The frame keeps its fixed width and the item carries the alignment along, so placing the text
  // inside the frame is left to the drawing step.
  EXPECT_EQ(item->align, Align::Right);
  EXPECT_DOUBLE_EQ(item->rect.right(), 10 + 150.548 + 20.108);
}

// A field of the single test record with the element's display format. An empty format stands for
// none set, and the expected text is read as UTF-8.
struct FieldCase {
  const char* name;
  const char* field;
  const char* format;
  const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name << " (" << c.field << " as \"" << c.format << "\")";
}

class FieldTexts : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTexts, PrintTheFormattedValueOfTheCurrentRecord) {
  db::MemoryDataSet data;
  // One record serves all cases: a number with a fraction, a null in a numeric field, a date with
  // a time of day, and a string.
  data.setData({{"QTDE", db::FieldType::Float},
                {"NADA", db::FieldType::Float},
                {"DATA", db::FieldType::DateTime},
                {"NOME", db::FieldType::String}},
               {{1234.5, QVariant(), QDateTime(QDate(2024, 1, 9), QTime(8, 30)), "Bota"}});
  data.open();
  Pipeline pipeline(&data);
  // The text is read from the pipeline's current record, so the data set must be open and the
  // pipeline positioned before printText is called.
  pipeline.first();
  DataText text("t", GetParam().field);
  text.displayFormat = GetParam().format;
  // The context carries a fixed time instead of the clock's, which keeps runs repeatable.
  PrintContext context{&pipeline, fixedTime()};
  EXPECT_EQ(text.printText(context), QString::fromUtf8(GetParam().expected));
}

// In a format the comma asks for grouping and the dot marks the decimals, while the output uses
// Brazilian separators: 1234.5 with "#,##0.00" becomes "1.234,50". A null gives empty text rather
// than "0,00", and "mm" in the date format is the month.
INSTANTIATE_TEST_SUITE_P(
    Elements, FieldTexts,
    ::testing::Values(FieldCase{"FormattedNumber", "QTDE", "#,##0.00", "1.234,50"},
                      FieldCase{"NullIsEmpty", "NADA", "#,##0.00", ""},
                      FieldCase{"NumberWithoutFormat", "QTDE", "", "1234,5"},
                      FieldCase{"FormattedDate", "DATA", "dd/mm/yyyy", "09/01/2024"},
                      FieldCase{"DateWithoutFormat", "DATA", "", "09/01/2024 08:30:00"},
                      FieldCase{"TextIgnoresNumberFormat", "NOME", "#,##0.00", "Bota"}),
    casenames::ByName());

TEST(Elements, FieldsOwnDisplayFormatAppliesWithoutOneOfTheElement) {
  auto data = items(1);
  // The element has no format of its own, so the field's is used. The comma in "1,500" is the
  // decimal separator: the value is one and a half with three decimals, not fifteen hundred.
  data->fieldByName("QTDE").displayFormat = ",0.000";
  Pipeline pipeline(data.get());
  pipeline.first();
  DataText text("t", "QTDE");
  EXPECT_EQ(text.printText({&pipeline, fixedTime()}), "1,500");
}

TEST(Elements, UnknownFieldRaises) {
  auto data = items(1);
  Pipeline pipeline(data.get());
  pipeline.first();
  DataText text("t", "NAO_EXISTE");
  // The name is looked up when the text is printed. Building the DataText with an unknown field,
  // outside this check, does not throw.
  EXPECT_THROW(text.printText({&pipeline, fixedTime()}), db::DatabaseError);
}

// A frame width in millimetres with the auto-size switch, and whether the printed item should be
// marked for clipping.
struct ClipCase {
  const char* name;
  double width;
  bool autoSize;
  bool clipped;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.name;
}

class Clipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, OnlyADataTextTooWideForItsFrameIsCut) {
  const QString name = "Nome bem comprido";
  auto data = itemsNamed({name});
  ListReport list(data.get());
  auto* text = list.report.find<DataText>("nome");
  // The same name is printed in all cases, and just the frame differs. At 10 mm it is too narrow
  // and the text is cut, at 100 mm the text fits, and with autoSize the 10 mm are not a limit
  // because the frame follows the text.
  text->width = GetParam().width;
  text->autoSize = GetParam().autoSize;
  const Document doc = list.report.generate();
  EXPECT_EQ(doc.pages[0].findText(name)->clip, GetParam().clipped);
}

INSTANTIATE_TEST_SUITE_P(Elements, Clipping,
                         ::testing::Values(ClipCase{"narrow", 10, false, true},
                                           ClipCase{"wide", 100, false, false},
                                           ClipCase{"autoSized", 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Elements, WalkingThePipelineKeepsViewsStill) {
  auto data = items(5);
  ListReport list(data.get());
  QList<int> rows;
  // Listens as an attached view would. Five records are walked, but a signal for each of them
  // would make such a view scroll along with the printing.
  QObject::connect(data.get(), &db::DataSet::currentChanged, [&](int row) { rows << row; });
  list.report.generate();
  EXPECT_EQ(rows, QList<int>{4});  // once, on the last record
}

TEST(Elements, RichTextParagraphsAreSeparatedByCarriageReturns) {
  OneBand r;
  // Two carriage returns in a row enclose an empty paragraph, which still takes up a line. That
  // makes four lines, with "Segundo." at index 2 and "Terceiro" at index 3.
  auto& rich = r.band().add<RichText>("rt", "Primeiro parágrafo.\r\rSegundo.\rTerceiro");
  rich.setGeometry(0, 2, 150, 30);
  rich.font = Font("Tahoma", 8);
  const Page& page = r.page();
  const double lh = text::lineHeightMm(rich.font);
  EXPECT_EQ(page.texts(), (QStringList{"Primeiro parágrafo.", "", "Segundo.", "Terceiro"}));
  // 12 is the 10 mm margin plus the element's top of 2. The later paragraphs lie whole line
  // heights below it.
  EXPECT_DOUBLE_EQ(topOf(page, "Primeiro parágrafo."), 12);
  EXPECT_NEAR(topOf(page, "Segundo."), 12 + 2 * lh, 1e-9);
  EXPECT_NEAR(topOf(page, "Terceiro"), 12 + 3 * lh, 1e-9);
}

TEST(Elements, MemoWrapsWithinItsWidthKeepingEveryWord) {
  const QString text =
      "Declaro pela presente ter recebido gratuitamente os seguintes equipamentos de proteção "
      "individual, em obediência ao que dispõe o artigo 166 da Consolidação das Leis do Trabalho.";
  OneBand r;
  auto& memo = r.band().add<Memo>("m", text);
  memo.setGeometry(0, 0, 60);
  memo.font = Font("Arial", 8);
  const Page& page = r.page();
  const QStringList lines = page.texts();
  // With fewer lines the width check would say little about wrapping.
  ASSERT_GT(lines.size(), 2);
  for (const QString& line : lines) EXPECT_LE(text::widthMm(memo.font, line), 60 + 1e-9);
  // Each wrapped line is a text item of its own. Joining them with single spaces must restore the
  // original, so a break may consume the space it falls on and nothing else.
  EXPECT_EQ(lines.join(' '), text);
}

TEST(Elements, AWordWiderThanTheMemoIsBrokenAnywhere) {
  // Sixty letters without a space offer no regular place to break. Joining the pieces with nothing
  // in between proves that no letter is lost and no hyphen is added.
  const QString word(60, QChar('W'));
  const QStringList lines = text::wrap(Font("Arial", 10), word, 20);
  ASSERT_GT(lines.size(), 1);
  EXPECT_EQ(lines.join(QString()), word);
}

TEST(Elements, ImageIsStretchedToItsFrameOrKeepsProportions) {
  // Twice as wide as high, so that stretching and proportional scaling give different rectangles.
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  OneBand r;
  auto& stretched = r.band().add<Image>("img1");
  stretched.setGeometry(1.058, 1.588, 42.863, 14.817);
  stretched.picture = picture;
  auto& proportional = r.band().add<Image>("img2");
  proportional.setGeometry(50, 0, 40, 40);
  proportional.picture = picture;
  proportional.stretch = false;
  const auto images = itemsOf<ImageItem>(r.page());
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].rect, QRectF(11.058, 11.588, 42.863, 14.817));
  // The 2:1 picture fills the 40 mm width and becomes 20 mm high. The remaining 20 mm are split
  // above and below, so its top is 10 + 10 = 20.
  EXPECT_EQ(images[1].rect, QRectF(60, 20, 40, 20));
}

TEST(Elements, InvisibleOrEmptyElementsPrintNothing) {
  OneBand r;
  r.band().add<Label>("lb", "Escondido").visible = false;
  r.band().add<Image>("img").setGeometry(0, 0, 10, 10);  // no picture
  auto& line = r.band().add<Line>("ln");
  // The line gets a real length, so that being invisible is what keeps it off the page.
  line.width = 50;
  line.visible = false;
  // The page itself still exists when nothing is printed on it; page() relies on that.
  EXPECT_TRUE(r.page().items.empty());
}

TEST(Elements, LinesAndShapes) {
  OneBand r;
  auto& across = r.band().add<Line>("ppLine25");
  across.setGeometry(0, 17.463);
  // Across the band the line needs no width: it runs from the left margin at 10 to 200, the margin
  // plus the band's 190 mm.
  across.acrossBand = true;
  auto& partial = r.band().add<Line>("ppLine2");
  partial.setGeometry(11.642, 6.627, 19.05);
  auto& vertical = r.band().add<Line>("v", Line::Orientation::Vertical);
  // For a vertical line the height gives the length: from 10 + 1 = 11 down to 19.
  vertical.setGeometry(5, 1, 0, 8);
  auto& shape = r.band().add<Shape>("QRShape1", Shape::Kind::HorizontalLine);
  // A horizontal-line shape is drawn through the middle of its frame: 10 + 12.96 + 2 / 2 = 23.96.
  shape.setGeometry(0, 12.96, 0, 2);
  shape.acrossBand = true;
  auto& box = r.band().add<Shape>("box");
  box.setGeometry(2, 3, 4, 5);
  const Page& page = r.page();
  // The horizontal-line shape also yields a LineItem, hence four lines from three Line elements.
  // The box, whose kind is left at its default, yields a RectItem.
  const auto lines = itemsOf<LineItem>(page);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].line, QLineF(10, 27.463, 200, 27.463));
  EXPECT_EQ(lines[1].line, QLineF(21.642, 16.627, 21.642 + 19.05, 16.627));
  EXPECT_EQ(lines[2].line, QLineF(15, 11, 15, 19));
  EXPECT_EQ(lines[3].line, QLineF(10, 23.96, 200, 23.96));
  const auto rects = itemsOf<RectItem>(page);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect, QRectF(12, 13, 4, 5));
}

TEST(Elements, ReportFindsElementsOfAnyBand) {
  // The elements can be found without any data set, because the lookup works on the report's
  // design and not on a generated document.
  ListReport list(nullptr);
  EXPECT_EQ(list.report.find<Label>("lbRodape")->text, "Rodapé");
  EXPECT_TRUE(list.report.find<DataText>("nome"));
  EXPECT_FALSE(list.report.find<DataText>("lbRodape"));  // wrong kind
  EXPECT_FALSE(list.report.findElement("nada"));
}

}  // namespace
}  // namespace report

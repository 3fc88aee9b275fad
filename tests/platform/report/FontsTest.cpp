// The report font table: the designer's families drawn by their metric-compatible stand-ins,
// and the stand-ins written into PDF files.
#include "platform/report/Fonts.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace report {
namespace {

TEST(FontsTest, ArialAndTahomaAreDrawnByTheirStandIns) {
  struct Case {
    const char* family;
    const char* drawnWith;
  };
  // The lower-case entry shows that the lookup ignores case. Tahoma keeps its own name.
  for (const Case& c : {Case{"Arial", "Liberation Sans"}, Case{"arial", "Liberation Sans"},
                        Case{"Tahoma", "Tahoma"}}) {
    const Font font(QString::fromLatin1(c.family), 10);
    EXPECT_EQ(printFamily(font.family), QString::fromLatin1(c.drawnWith)) << c.family;
    const QFontInfo info(font.toQFont());
    EXPECT_EQ(info.family(), QString::fromLatin1(c.drawnWith)) << c.family << ": installed?";
  }
  // A family outside the table passes through unchanged.
  EXPECT_EQ(printFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

TEST(FontsTest, APdfEmbedsTheFontsItUses) {
  Report report(QStringLiteral("Fontes"));
  auto& arial = report.detail().add<Label>(QStringLiteral("Arial"), QStringLiteral("Declaração"));
  arial.font = Font(QStringLiteral("Arial"), 10, Font::Bold);
  auto& tahoma = report.detail().add<Label>(QStringLiteral("Tahoma"), QStringLiteral("recebido"));
  tahoma.font = Font(QStringLiteral("Tahoma"), 8);
  tahoma.setGeometry(0, 10);
  // Leaves room for the second label, which starts at 10 mm.
  report.detail().height = 20;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("fontes.pdf"));
  ASSERT_TRUE(report.writePdf(file));
  QProcess pdffonts;
  pdffonts.start(QStringLiteral("pdffonts"), {file});
  // Also fails when pdffonts is not installed and so never starts.
  ASSERT_TRUE(pdffonts.waitForFinished(30000));
  const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split('\n');
  int embedded = 0;
  // The first two lines of pdffonts' output are the column titles and a dashed rule.
  for (const QString& line : lines.mid(2)) {
    if (line.trimmed().isEmpty()) continue;
    const QStringList cols = line.simplified().split(' ');
    // name, type words..., encoding, emb, sub, uni, object, generation
    ASSERT_GE(cols.size(), 7) << line.toStdString();
    // Counted from the end, because the type can be several words, such as "CID TrueType", and
    // shifts the columns after it. Object and generation are separate columns, which puts "emb"
    // fifth from last.
    EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes"))
        << "not embedded: " << line.toStdString();
    ++embedded;
  }
  // One font per label.
  EXPECT_EQ(embedded, 2) << lines.join('\n').toStdString();
  const QString all = lines.join('\n');
  // An embedded subset has a prefix before its font name, so the name is searched for rather than
  // compared. The bold face has to appear, not a regular one thickened.
  EXPECT_TRUE(all.contains(QStringLiteral("LiberationSans-Bold"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Tahoma"))) << all.toStdString();
}

}  // namespace
}  // namespace report

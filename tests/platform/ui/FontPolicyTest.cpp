// The screen font policy: the designer families drawn in Liberation Sans at the original's
// character width, other families left as they are, and every form in the policy's font.
#include "UiTestSupport.h"
#include "platform/ui/FontPolicy.h"
#include "platform/ui/Form.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace {

// The mean width of the 52 letters, as dialog units are measured.
double meanLetterWidth(const QFont& font) {
  return QFontMetricsF(font).horizontalAdvance(
             QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
         52;
}

TEST(FontPolicy, DesignerFamiliesAreDrawnAtTheOriginalsCharacterWidth) {
  for (const char* family : {"MS Sans Serif", "Tahoma", "ms sans serif"}) {
    SCOPED_TRACE(family);
    const QFont font = ui::designerFont(QString::fromLatin1(family), 8);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 10);
    // The original 8-point screen font: a dialog unit of 6 pixels, 6.08 by its TrueType twin.
    EXPECT_NEAR(meanLetterWidth(font), 6.0, 0.3);
  }
  EXPECT_TRUE(ui::designerFont(QStringLiteral("Tahoma"), 8, true).bold());
  EXPECT_EQ(ui::designerFont(QStringLiteral("MS Sans Serif"), 14).pixelSize(), 18);
}

TEST(FontPolicy, OtherFamiliesKeepTheirNameAndPointSize) {
  const QFont font = ui::designerFont(QStringLiteral("Verdana"), 8);
  EXPECT_EQ(font.family(), QStringLiteral("Verdana"));
  EXPECT_EQ(font.pointSizeF(), 8.0);
}

TEST(FontPolicy, FormsAndFontsNamingADesignerFamilyGetTheScreenFamily) {
  ui::Form form;
  EXPECT_EQ(form.font(), ui::formFont());
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 8)).family(),
            QStringLiteral("Liberation Sans"));
}

}  // namespace

// The translation store's texts reach the grids: the question before a row is deleted comes in
// the loaded language while the store is active, and in the built-in Portuguese otherwise.
#include "MemoryDataSet.h"
#include "UiTestSupport.h"

#include "data/Localizer.h"
#include "platform/ui/DataGrid.h"

#include <QFile>
#include <QTemporaryDir>

using entrega::Localizer;

namespace {

// A grid of three rows in a real window. The tests press the delete key and compare the question
// that appears, so they cover the whole way from the translation file to the dialog.
class LocalizerGridTextsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    data.setData({{"NOME", db::FieldType::String}},
                 {{QStringLiteral("um")}, {QStringLiteral("dois")}, {QStringLiteral("três")}});
    grid = new ui::DataGrid(&window);
    grid->setGeometry(0, 0, 300, 200);
    grid->setDataSet(&data);
    data.open();
    // The window has to be shown and active before the grid can take the focus.
    uitest::showAndActivate(window);
    grid->setFocus();
  }

  // A translation file in the test's folder.
  QString writeFile(const char* content) {
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

  // The answer is registered before the key is pressed, because the question appears while the key
  // press is being handled.
  void deleteAnswering(const QString& question, ui::MsgButton answer) {
    dialogs.expect(question, answer);
    uitest::press(window, Qt::Key_Delete, Qt::ControlModifier);
  }

  QTemporaryDir dir;
  QWidget window;
  db::MemoryDataSet data;
  // Owned by the window, its parent, and so not deleted here.
  ui::DataGrid* grid = nullptr;
};

TEST_F(LocalizerGridTextsTest, TheActiveLanguageAsksBeforeARowIsDeleted) {
  // Held by pointer so that the test can destroy it halfway and look at the grid afterwards.
  auto localizer = std::make_unique<Localizer>();
  ASSERT_TRUE(
      localizer->loadFromFile(writeFile("[Portugues]\nDeleteRecordQuestion=Apagar o registro?\n"
                                        "[English]\nDeleteRecordQuestion=Delete record?\n")));
  // Languages count from 0 in the order of the file, so 1 is English here.
  localizer->setLanguageIndex(1);
  deleteAnswering(QStringLiteral("Excluir registro?"), ui::MsgButton::Cancel);  // not active yet
  localizer->setActive(true);
  deleteAnswering(QStringLiteral("Delete record?"), ui::MsgButton::Cancel);
  localizer->setLanguageIndex(0);
  // The one question answered with Ok, which takes the rows from three to two.
  deleteAnswering(QStringLiteral("Apagar o registro?"), ui::MsgButton::Ok);
  EXPECT_EQ(data.recordCount(), 2);
  localizer.reset();  // freed with the data module
  deleteAnswering(QStringLiteral("Excluir registro?"), ui::MsgButton::Cancel);
  EXPECT_EQ(data.recordCount(), 2);
}

TEST_F(LocalizerGridTextsTest, ALanguageWithoutTheTextKeepsTheBuiltInOne) {
  Localizer localizer;
  // The file loads and has the language but not this key. The built-in question must then stay,
  // not an empty one.
  ASSERT_TRUE(localizer.loadFromFile(writeFile("[Portugues]\nOutroTexto=x\n")));
  localizer.setActive(true);
  deleteAnswering(QStringLiteral("Excluir registro?"), ui::MsgButton::Cancel);
  localizer.setActive(false);
  deleteAnswering(QStringLiteral("Excluir registro?"), ui::MsgButton::Cancel);
}

}  // namespace

// Grid suite translation file.
#include "Localizer.h"

#include "platform/ui/GridTexts.h"

#include <QFile>
#include <QTextStream>

namespace entrega {

namespace {
// Loads translated texts by section and key, and serves them to the grids through a callback that
// captures the active object. This pointer records which instance is installed, so deactivating or
// destroying another one leaves the grids' source alone.
const Localizer* publishedToGrids = nullptr;
}

Localizer::~Localizer() {
  setActive(false);
}

void Localizer::setActive(bool on) {
  active_ = on;
  if (on && publishedToGrids != this) {
    publishedToGrids = this;
    ui::setGridTextSource(
        [this](const QString& id, const QString& builtIn) { return text(id, builtIn); });
  } else if (!on && publishedToGrids == this) {
    publishedToGrids = nullptr;
    ui::setGridTextSource({});
  }
}

bool Localizer::loadFromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  languages_.clear();
  texts_.clear();
  QTextStream in(&file);
  QString section;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      section = line.mid(1, line.size() - 2).trimmed();
      if (!languages_.contains(section)) languages_ << section;
      continue;
    }
    const int eq = int(line.indexOf(QLatin1Char('=')));
    // Splits at the first equals sign and trims only the key: "Ok = A=B" stores " A=B" under "Ok".
    // Lines before any section or without a key are skipped; a repeated key keeps its last text.
    if (eq > 0 && !section.isEmpty())
      texts_[section].insert(line.left(eq).trimmed(), line.mid(eq + 1));
  }
  index_ = languages_.isEmpty() ? -1 : 0;
  return true;
}

void Localizer::setLanguageIndex(int index) {
  if (languages_.isEmpty()) {
    index_ = -1;
    return;
  }
  // With two languages, -3 selects 0 and 7 selects 1.
  index_ = qBound(0, index, int(languages_.size()) - 1);
}

QString Localizer::text(const QString& id, const QString& fallback) const {
  if (!active_ || index_ < 0) return fallback;
  return texts_.value(languages_[index_]).value(id, fallback);
}

}  // namespace entrega

// The grid suite's translation store: texts of the grids' own menus and messages, loaded from an
// INI file whose sections are languages (in file order) with one key per text (the keys are the
// ids of ui/GridTexts.h, such as DeleteRecordQuestion). While active, the grids take their texts
// from it.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace entrega {

class Localizer {
 public:
  Localizer() = default;
  Localizer(const Localizer&) = delete;
  Localizer& operator=(const Localizer&) = delete;
  ~Localizer();

  // Reads the file; false when it cannot be read.
  bool loadFromFile(const QString& path);
  QStringList languages() const { return languages_; }
  // Selects a language by index in file order; an index beyond the last selects the last one.
  void setLanguageIndex(int index);
  int languageIndex() const { return index_; }
  // Activating it makes it the grids' text source; deactivating (or freeing) it gives the grids
  // their built-in texts back.
  void setActive(bool on);
  bool active() const { return active_; }
  // The translated text of `id`, or `fallback` while inactive or untranslated.
  QString text(const QString& id, const QString& fallback) const;

 private:
  QStringList languages_;
  QHash<QString, QHash<QString, QString>> texts_;  // language -> id -> text
  int index_ = -1;
  bool active_ = false;
};

}  // namespace entrega

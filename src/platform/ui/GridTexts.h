// The grids' own texts (the question before a row is deleted), in the language of the
// translation store the library loads; the built-in Portuguese text when none is loaded.
#pragma once

#include <QString>
#include <functional>

namespace ui {

// Ids of the grids' texts, as keys of the translation file.
inline constexpr const char* kGridDeleteQuestion = "DeleteRecordQuestion";

// Where the texts come from: (id, built-in text) -> text. An empty source restores the
// built-in texts; returns the source replaced.
using GridTextSource = std::function<QString(const QString& id, const QString& builtIn)>;
GridTextSource setGridTextSource(GridTextSource source);

// The text of `id` from the source, or `builtIn`.
QString gridText(const char* id, const QString& builtIn);

}  // namespace ui

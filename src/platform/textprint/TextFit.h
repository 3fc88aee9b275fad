// Fitting text into the room a page leaves for it: how many characters of a pitch fit between
// two columns on paper, and a text broken at its blanks into lines of given lengths, so that a
// long text continues on the next line instead of running over what stands to its right.
#pragma once

#include "TextPage.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace textprint {

// How many characters of `font` written at `column` end on paper before `beforeColumn` starts.
int charsBefore(int column, int beforeColumn, Fonts font);

// `text` broken into lines of at most widths[0], widths[1], ... characters (the last width for
// any further line). Lines break at blanks, which are dropped there; a word longer than its line
// is split, so every other character is kept, in order.
QStringList wrapWords(const QString& text, const QList<int>& widths);

}  // namespace textprint

// Transliteration to ASCII through the canonical decomposition: a letter with its accent marks
// decomposes into the plain letter followed by combining marks, which are dropped.
#include "Transliterate.h"

#include <algorithm>

namespace textprint {

namespace {

bool isCombiningMark(char16_t c) {
  return c >= 0x0300 && c <= 0x036F;
}

char plainFor(char16_t c) {
  switch (c) {
    case u'º':
      return 'o';
    case u'ª':
      return 'a';
    case u'\u00A0':  // no-break space
      return ' ';
    default:
      return '?';
  }
}

}  // namespace

QByteArray transliterate(const QString& text) {
  // Plain printable ASCII, the usual case, goes through as it is.
  if (std::all_of(text.cbegin(), text.cend(),
                  [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
    return text.toLatin1();
  QByteArray out;
  out.reserve(text.size());
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  for (QChar qc : decomposed) {
    const char16_t c = qc.unicode();
    if (isCombiningMark(c) || qc.isHighSurrogate()) continue;  // one "?" per surrogate pair
    if (c < 0x20 || c == 0x7F)
      out += ' ';
    else if (c < 0x80)
      out += char(c);
    else
      out += plainFor(c);
  }
  return out;
}

}  // namespace textprint

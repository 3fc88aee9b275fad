// Oracle's text functions. Positions and lengths count characters (code points), as Oracle
// does on a Unicode database; an empty result stands for NULL to the caller.
#include "Oracle.h"

#include <cmath>
#include <string>

namespace db::sqlite::oracle {

namespace {

// QString holds UTF-16, where a character beyond the basic plane takes two units. In UTF-32 each
// index is one character, so the functions below convert first and cannot split a pair.
std::u32string wide(const QString& s) {
  return s.toStdU32String();
}
QString narrow(const std::u32string& s) {
  return QString::fromStdU32String(s);
}

}  // namespace

qint64 length(const QString& s) {
  return qint64(wide(s).size());
}

QString substr(const QString& s, double positionIn, std::optional<double> lengthIn) {
  const std::u32string w = wide(s);
  const qint64 n = qint64(w.size());
  qint64 pos = qint64(std::trunc(positionIn));
  if (pos == 0) pos = 1;  // Oracle takes 0 as 1
  // -1 is the last character: -3 in "ORACLE" gives 6 - 3 + 1 = 4, so the result is "CLE". -7 gives
  // 0 and falls out as empty in the next check.
  if (pos < 0) pos = n + pos + 1;
  if (pos < 1 || pos > n) return QString();
  qint64 len = n - pos + 1;
  if (lengthIn) {
    const double l = std::trunc(*lengthIn);
    if (l < 1) return QString();
    // The cap comes before the conversion because turning a double beyond the range of qint64 into
    // an integer is undefined.
    len = std::min<qint64>(len, qint64(std::min(l, 1e15)));
  }
  return narrow(w.substr(size_t(pos - 1), size_t(len)));
}

qint64 instr(const QString& s, const QString& find, double positionIn, double occurrenceIn) {
  const qint64 occurrence = qint64(std::trunc(occurrenceIn));
  qint64 pos = qint64(std::trunc(positionIn));
  if (occurrence < 1) raise(1428, QStringLiteral("argument '%1' is out of range").arg(occurrence));
  if (pos == 0) return 0;
  const std::u32string w = wide(s), f = wide(find);
  const qint64 n = qint64(w.size()), m = qint64(f.size());
  if (m == 0 || n == 0) return 0;
  qint64 found = 0;
  if (pos > 0) {
    // The start moves by one character after a match too, so overlapping matches count: the second
    // "aa" in "aaa" is at 2.
    for (qint64 at = pos - 1; at + m <= n; ++at) {
      if (w.compare(size_t(at), size_t(m), f) == 0 && ++found == occurrence) return at + 1;
    }
  } else {
    // A negative position counts from the end and searches backwards.
    for (qint64 at = n + pos; at >= 0; --at) {
      if (at + m <= n && w.compare(size_t(at), size_t(m), f) == 0 && ++found == occurrence)
        return at + 1;
    }
  }
  return 0;
}

QString pad(const QString& s, double lengthIn, const QString& fill, bool left) {
  const double l = std::trunc(lengthIn);
  if (l < 1 || fill.isEmpty()) return QString();
  const size_t target = size_t(std::min(l, 4000.0 * 8));
  std::u32string w = wide(s);
  // A text that is too long loses its right end, whichever side is being padded.
  if (w.size() >= target) return narrow(w.substr(0, target));
  const std::u32string f = wide(fill);
  // The fill repeats from its first character on either side: "7" padded to 5 with "ab" gives
  // "abab7" on the left and "7abab" on the right.
  std::u32string padding;
  while (padding.size() < target - w.size()) padding += f[padding.size() % f.size()];
  return narrow(left ? padding + w : w + padding);
}

// `set` is a list of single characters, not a string to match: leading "xy" turns "xyxabcx" into
// "abcx". A text made up only of such characters becomes empty when either side is trimmed.
QString trimSet(const QString& s, const QString& set, bool leading, bool trailing) {
  const std::u32string w = wide(s), chars = wide(set);
  size_t begin = 0, end = w.size();
  if (leading)
    while (begin < end && chars.find(w[begin]) != std::u32string::npos) ++begin;
  if (trailing)
    while (end > begin && chars.find(w[end - 1]) != std::u32string::npos) --end;
  return narrow(w.substr(begin, end - begin));
}

QString replace(const QString& s, const QString& from, const QString& to) {
  // QString::replace with an empty search text would insert `to` between the characters.
  if (from.isEmpty()) return s;
  QString out = s;
  return out.replace(from, to);
}

QString translate(const QString& s, const QString& from, const QString& to) {
  const std::u32string w = wide(s), f = wide(from), t = wide(to);
  std::u32string out;
  for (char32_t c : w) {
    // The first position counts when `from` repeats a character. "abc" with "ab" and "x" gives
    // "xc".
    const size_t at = f.find(c);
    if (at == std::u32string::npos)
      out += c;
    else if (at < t.size())
      out += t[at];
    // characters of `from` beyond the end of `to` are removed
  }
  return narrow(out);
}

QString initcap(const QString& s) {
  QString out = s.toLower();
  bool start = true;
  for (QChar& c : out) {
    // Digits belong to a word and other signs end it: "2nd floor" gives "2nd Floor", "don't" gives
    // "Don'T".
    if (c.isLetterOrNumber()) {
      if (start) c = c.toUpper();
      start = false;
    } else {
      start = true;
    }
  }
  return out;
}

// The character whose encoding in the database character set (UTF-8) is `code`; codes below
// 256 that are no UTF-8 sequence are taken as Latin-1.
QString chr(qint64 code) {
  if (code < 0) raise(1428, QStringLiteral("argument '%1' is out of range").arg(code));
  if (code < 128) return QString(QChar(char16_t(code)));
  QByteArray bytes;
  // The highest byte comes first: 50089 is C3 A9, the UTF-8 form of é. 233 alone is no valid
  // sequence and reaches the Latin-1 case, also é.
  for (qint64 c = code; c; c >>= 8) bytes.prepend(char(c & 0xff));
  const QString decoded = QString::fromUtf8(bytes);
  if (!decoded.contains(QChar::ReplacementCharacter) && decoded.toStdU32String().size() == 1)
    return decoded;
  if (code < 256) return QString(QChar(char16_t(code)));
  return QString();
}

qint64 ascii(const QString& s) {
  const std::u32string w = wide(s);
  if (w.empty()) return 0;
  const QByteArray bytes = narrow(w.substr(0, 1)).toUtf8();
  qint64 code = 0;
  // The cast to quint8 keeps bytes from 0x80 up from being sign-extended over the code built so
  // far.
  for (char b : bytes) code = (code << 8) | quint8(b);
  return code;
}

}  // namespace db::sqlite::oracle

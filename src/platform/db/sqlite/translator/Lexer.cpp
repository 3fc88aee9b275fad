// Oracle tokenizer: strings with doubled quotes, quoted identifiers, numbers, bind names,
// comments (dropped) and the operator set of the dialect, the outer-join mark included.
#include "Lexer.h"

#include "Errors.h"

#include <cstring>

namespace db::sqlite::translator {

namespace {

// ASCII first: statements are almost all ASCII, and the Unicode tables are slow.
bool isIdentStart(QChar c) {
  // An underscore, $ or # may continue a name but not begin one, so _x ends in the "invalid
  // character" error below.
  const char16_t u = c.unicode();
  if (u < 128) return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  return c.isLetter();
}
bool isIdentPart(QChar c) {
  const char16_t u = c.unicode();
  if (u < 128)
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$' || u == '#';
  return c.isLetterOrNumber();
}
bool isDigit(QChar c) {
  // Only ASCII digits count, and the null character that `at` gives past the end is not one, so
  // digit loops stop by themselves.
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Two-character operators, longest match first.
const char* const kPairs[] = {"||", "<=", ">=", "<>", "!=", "^=", "~=", "=>", ":="};
// A character that is valid only as half of a pair, such as a lone | or !, is left out and raises
// ORA-00911.
const char kSingles[] = "(),.;+-*/=<>@";

}  // namespace

QVector<Token> tokenize(const QString& sql) {
  QVector<Token> out;
  out.reserve(sql.size() / 4 + 8);
  const int n = int(sql.size());
  int i = 0;
  // Reading past the end gives a null character, so the lookahead tests below need no bounds
  // checks.
  auto at = [&](int k) { return k < n ? sql[k] : QChar(); };
  while (i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    // Both comment forms are tested before the operators; otherwise -- would come out as two minus
    // signs.
    if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
      while (i < n && sql[i] != QLatin1Char('\n')) ++i;
      continue;
    }
    if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
      const int close = int(sql.indexOf(QLatin1String("*/"), i + 2));
      if (close < 0) fail(1742, QStringLiteral("comment not terminated properly"));
      i = close + 2;
      continue;
    }
    Token t;
    t.offset = i;
    // This must come before the identifier branch, which would split N'abc' into the word N and a
    // string.
    if (c == QLatin1Char('\'') ||
        ((c == QLatin1Char('N') || c == QLatin1Char('n')) && at(i + 1) == QLatin1Char('\''))) {
      if (c != QLatin1Char('\'')) ++i;  // national character literal: the same text here
      QString value;
      ++i;
      // A doubled quote adds one quote and goes on, a single one ends the string: 'it''s' gives
      // it's, and '' gives an empty text that is still a String token.
      for (;;) {
        if (i >= n) fail(1756, QStringLiteral("quoted string not properly terminated"));
        if (sql[i] == QLatin1Char('\'')) {
          if (at(i + 1) == QLatin1Char('\'')) {
            value += QLatin1Char('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += sql[i++];
      }
      t.kind = Token::Kind::String;
      t.text = value;
    } else if (c == QLatin1Char('"')) {
      // The name runs to the very next double quote; there is no escape for a quote inside it.
      const int close = int(sql.indexOf(QLatin1Char('"'), i + 1));
      if (close < 0) fail(1740, QStringLiteral("missing double quote in identifier"));
      if (close == i + 1) fail(1741, QStringLiteral("illegal zero-length identifier"));
      t.kind = Token::Kind::QuotedIdent;
      t.text = sql.mid(i + 1, close - i - 1);
      i = close + 1;
    } else if (isDigit(c) || (c == QLatin1Char('.') && isDigit(at(i + 1)))) {
      const int start = i;
      while (isDigit(at(i))) ++i;
      // A dot followed by another dot is not taken, so 1..10 starts with the number 1, while 1.5
      // and 1. are read whole.
      if (at(i) == QLatin1Char('.') && at(i + 1) != QLatin1Char('.')) {
        ++i;
        while (isDigit(at(i))) ++i;
      }
      // The exponent is taken only when a digit follows: 2E-3 is one number, but 1em is the number
      // 1 and the word EM.
      if ((at(i) == QLatin1Char('e') || at(i) == QLatin1Char('E')) &&
          (isDigit(at(i + 1)) ||
           ((at(i + 1) == QLatin1Char('+') || at(i + 1) == QLatin1Char('-')) &&
            isDigit(at(i + 2))))) {
        i += 2;
        while (isDigit(at(i))) ++i;
      }
      t.kind = Token::Kind::Number;
      t.text = sql.mid(start, i - start);
    } else if (isIdentStart(c)) {
      const int start = i;
      while (i < n && isIdentPart(sql[i])) ++i;
      t.kind = Token::Kind::Word;
      t.text = sql.mid(start, i - start).toUpper();
    } else if (c == QLatin1Char(':') && (isIdentPart(at(i + 1)))) {
      // The test is for a name part, not a name start, so :1 works; := fails it and goes on to the
      // operators.
      const int start = ++i;
      while (i < n && isIdentPart(sql[i])) ++i;
      t.kind = Token::Kind::Param;
      t.text = sql.mid(start, i - start);
    } else if (c == QLatin1Char('(')) {
      // The outer-join mark, blanks allowed inside: "( + )" cannot be anything else.
      int k = i + 1;
      while (k < n && sql[k].isSpace()) ++k;
      // Without a closing parenthesis after the plus, `k` is dropped and only the "(" is emitted,
      // so (+5) comes out as (, +, 5 and ).
      if (at(k) == QLatin1Char('+')) {
        ++k;
        while (k < n && sql[k].isSpace()) ++k;
        if (at(k) == QLatin1Char(')')) {
          t.kind = Token::Kind::OuterMark;
          t.text = QStringLiteral("(+)");
          i = k + 1;
          // This branch skips the common tail of the loop, so it has to set the length and append
          // the token itself.
          t.length = i - t.offset;
          out.append(t);
          continue;
        }
      }
      t.kind = Token::Kind::Symbol;
      t.text = QStringLiteral("(");
      ++i;
    } else {
      t.kind = Token::Kind::Symbol;
      for (const char* pair : kPairs) {
        if (c == QLatin1Char(pair[0]) && at(i + 1) == QLatin1Char(pair[1])) {
          t.text = QLatin1String(pair);
          break;
        }
      }
      if (t.text.isEmpty()) {
        // The range test comes first because the cast to char would cut a wider character down to
        // some other one.
        if (c.unicode() > 127 || !std::strchr(kSingles, char(c.unicode())))
          fail(911, QStringLiteral("invalid character"));
        t.text = QString(c);
      }
      i += int(t.text.size());
    }
    // Measured in the statement, not from `text`, which can be shorter (quotes removed) or longer
    // (some letters grow when upper-cased).
    t.length = i - t.offset;
    out.append(t);
  }
  Token end;
  end.offset = n;
  out.append(end);
  return out;
}

}  // namespace db::sqlite::translator

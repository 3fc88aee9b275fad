// Splits Oracle statement text into tokens. Comments and blanks are dropped here, so no later
// pass can mistake text inside a comment, a string or a quoted identifier for anything else.
#pragma once

#include <QString>
#include <QVector>

namespace db::sqlite::translator {

struct Token {
  enum class Kind {
    Word,         // unquoted identifier or keyword, upper-cased in `text`
    QuotedIdent,  // "Name": `text` keeps the letters as written
    String,       // 'text': `text` holds the value, quotes undoubled
    Number,       // as written
    Param,        // :NAME or :1; `text` holds the name as written
    Symbol,       // operators and punctuation: ( ) , . ; + - * / || = <> != ^= < > <= >= => :=
    OuterMark,    // (+), blanks inside allowed
    End,
  };
  Kind kind = Kind::End;
  QString text;
  int offset = 0;  // where the token starts in the statement
  int length = 0;  // how many characters it takes there

  bool is(Kind k, const char* t) const { return kind == k && text == QLatin1String(t); }
  bool isWord(const char* w) const { return is(Kind::Word, w); }
  bool isSymbol(const char* s) const { return is(Kind::Symbol, s); }
};

// Tokenizes the whole statement; the last token is always End. Raises the Oracle error for an
// unterminated string, identifier or comment, an empty quoted identifier or a stray character.
QVector<Token> tokenize(const QString& sql);

}  // namespace db::sqlite::translator

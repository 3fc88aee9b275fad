// Recursive-descent parser from tokens to the statement tree. It knows the grammar only: names
// are resolved, Oracle constructs rewritten and errors of meaning raised by later passes.
#pragma once

#include "Ast.h"
#include "Lexer.h"

#include <QHash>
#include <QStringList>

namespace db::sqlite::translator {

class Parser {
 public:
  Parser(const QVector<Token>& tokens, const QString& sql) : t_(tokens), sql_(sql) {}

  // The whole input as one statement (a block counts as one).
  Statement parseStatement();

  // Pieces, also used by the DDL translator.
  ExprPtr parseExpr();
  QueryPtr parseQuery();
  std::vector<Ident> parseDottedName();
  Ident parseIdent(const char* what);

  const Token& peek(int ahead = 0) const {
    const int k = pos_ + ahead;
    return t_[k < t_.size() ? k : t_.size() - 1];
  }
  const Token& next() { return t_[pos_ < t_.size() - 1 ? pos_++ : pos_]; }
  bool atEnd() const { return peek().kind == Token::Kind::End; }
  bool acceptWord(const char* w);
  bool acceptSymbol(const char* s);
  void expectWord(const char* w, int code, const char* text);
  void expectSymbol(const char* s, int code, const char* text);
  // Accepts one optional ';' and then requires the end of the text.
  void expectEnd();
  int position() const { return pos_; }

  // Bind names in order of first occurrence, as written.
  const QStringList& parameters() const { return params_; }
  const QVector<Token>& tokens() const { return t_; }

  static bool isReserved(const QString& upperWord);

  // How deeply expressions, signs, NOTs and queries may nest. Statements of real screens stay
  // far below; a deeper text is refused instead of exhausting the stack of the host's thread.
  static constexpr int kMaxNesting = 200;

 private:
  // One level of nesting for the life of the object; raises past kMaxNesting.
  class Nesting {
   public:
    explicit Nesting(Parser& parser);
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
  };

  ExprPtr parseOr();
  ExprPtr parseAnd();
  ExprPtr parseNot();
  ExprPtr parseCondition();
  ExprPtr parseAdditive();
  ExprPtr parseMultiplicative();
  ExprPtr parseUnary();
  ExprPtr parsePrimary();
  ExprPtr parseNameOrCall();
  ExprPtr parseCase();
  ExprPtr parseParenthesized();
  void parseCallArguments(Expr& call);
  void parseTrimArguments(Expr& call);
  std::unique_ptr<Window> parseOver();
  std::vector<OrderItem> parseOrderBy();

  QueryPtr parseQueryTerm();
  std::unique_ptr<Select> parseSelect();
  void parseSelectItem(Select& s);
  void parseFrom(Select& s);
  FromItem parseTableRef();
  bool parseAlias(Ident& alias, bool table);

  Statement parseDml();
  Statement parseBlock();
  Statement parseBlockStatement();
  Statement parseCall(bool requireEnd);
  Statement parseSetRole();

  ExprPtr param(const Token& tok);
  ExprPtr finish(ExprPtr e, int begin);

  const QVector<Token>& t_;
  const QString& sql_;
  int pos_ = 0;
  int depth_ = 0;
  QStringList params_;
  QHash<QString, int> paramIndex_;  // upper-cased name -> 1-based number
};

// The heading Oracle gives an unaliased expression: its text upper-cased with the blanks
// outside literals removed.
QString headingOf(const QVector<Token>& tokens, int begin, int end);

}  // namespace db::sqlite::translator

#pragma once
// A query's text as tokens: words (with the keywords the select-list reader knows resolved once),
// quoted names, string literals, numbers and one-character symbols, each with the depth of
// parentheses around it. Blanks and comments are dropped; literals and quoted names are kept whole.
// An unterminated literal, name or comment runs to the end of the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vora {

enum class TokenKind : uint8_t { kWord, kQuotedName, kString, kNumber, kSymbol, kEnd };

// The words the reader acts on. A word not among them is kNone.
enum class Keyword : uint8_t {
  kNone,
  kSelect,
  kWith,
  kRecursive,
  kFrom,
  kAs,
  kFirst,
  kSkip,
  kDistinct,
  kAll,
  kUnion,
  kWhere,
  kGroup,
  kHaving,
  kOrder,
  kRows,
  kPlan,
  kFor,
  kFetch,
  kOffset,
  kWindow,
  kJoin,
  kInner,
  kLeft,
  kRight,
  kFull,
  kOuter,
  kCross,
  kNatural,
  kOn,
  kUsing,
  kValue,  // a word that stands for a value where a column name could stand: NULL, CURRENT_DATE…
};

// What a keyword does to the FROM clause around it.
enum class WordRole : uint8_t {
  kNone,
  kEndsSources,  // ends a query's FROM clause (WHERE, GROUP, UNION…): never an alias
  kJoins,        // joins two sources (JOIN, LEFT, ON…): never an alias
};

struct Token {
  TokenKind kind;
  Keyword word;  // for a kWord
  WordRole role;
  int depth;              // parentheses around it
  std::string_view text;  // as written (a symbol: its one character)

  bool Is(Keyword keyword) const { return kind == TokenKind::kWord && word == keyword; }
  bool Is(char symbol) const { return kind == TokenKind::kSymbol && text[0] == symbol; }
  bool IsName() const { return kind == TokenKind::kWord || kind == TokenKind::kQuotedName; }
};

// The tokens of the text, which they borrow.
std::vector<Token> Tokenize(std::string_view sql);

// A name as the server reports it: a plain word in capitals, a quoted name as it stands inside its
// quotes (a doubled quote standing for one).
std::string NameOf(const Token& token);

}  // namespace vora

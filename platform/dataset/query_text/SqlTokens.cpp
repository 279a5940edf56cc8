/*
 * Cuts a query's text into tokens in one pass from left to right, noting for each how deep in
 * parentheses it stands and, for a bare word, which keyword it is. The class of a token's first
 * character picks the reader that finds where the token ends; blanks and comments are passed over
 * and leave no token. Anything left unclosed runs to the end of the text, so reading always
 * finishes without an error. The tokens are views into the caller's text, which must outlive them.
 */
#include "platform/dataset/query_text/SqlTokens.h"

#include <algorithm>
#include <array>

#include "platform/text/SameName.h"

namespace vora {

namespace {

// What a character can begin or continue. Only these bytes are letters, digits and blanks,
// whatever the locale: the server reads the text so too.
enum class CharClass : uint8_t {
  // Must stay first: its value is zero, which MakeCharClasses gives to each byte it does not name,
  // those from 128 up included.
  kOther,
  kBlank,
  kLetter,  // also "_" and "$": a word goes on with them
  kDigit,
  kQuote,
  kDoubleQuote,
  kDot,
  kMinus,
  kSlash,
  kOpen,
  kClose,
};

constexpr std::array<CharClass, 256> MakeCharClasses() {
  std::array<CharClass, 256> classes{};
  for (const char c : std::string_view(" \t\n\v\f\r"))
    classes[static_cast<unsigned char>(c)] = CharClass::kBlank;
  // One pass fills both cases: for 'B' the inner index is 'B' - 'A' + 'a', which is 'b'.
  for (int c = 'A'; c <= 'Z'; ++c) classes[c] = classes[c - 'A' + 'a'] = CharClass::kLetter;
  classes['_'] = classes['$'] = CharClass::kLetter;
  for (int c = '0'; c <= '9'; ++c) classes[c] = CharClass::kDigit;
  classes['\''] = CharClass::kQuote;
  classes['"'] = CharClass::kDoubleQuote;
  classes['.'] = CharClass::kDot;
  classes['-'] = CharClass::kMinus;
  classes['/'] = CharClass::kSlash;
  classes['('] = CharClass::kOpen;
  classes[')'] = CharClass::kClose;
  return classes;
}
constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

CharClass ClassOf(char c) {
  // Where char is signed, a byte above 127 would be a negative index without the cast.
  return kCharClasses[static_cast<unsigned char>(c)];
}

// Digits count here because they may continue a word; one that starts a token never gets this far
// as a word, since ReadOne sends it to EndOfNumber.
bool IsWordCharacter(char c) {
  return ClassOf(c) == CharClass::kLetter || ClassOf(c) == CharClass::kDigit;
}

// Several words may share one Keyword, as NULL and USER share kValue, so the word itself cannot be
// told from it.
struct KeywordRow {
  std::string_view text;
  Keyword word;
  WordRole role;
};

// The one table of the words the reader knows, in capitals.
constexpr KeywordRow kKeywords[] = {
    {"SELECT", Keyword::kSelect, WordRole::kNone},
    {"WITH", Keyword::kWith, WordRole::kNone},
    {"RECURSIVE", Keyword::kRecursive, WordRole::kNone},
    {"FROM", Keyword::kFrom, WordRole::kNone},
    {"AS", Keyword::kAs, WordRole::kNone},
    {"FIRST", Keyword::kFirst, WordRole::kNone},
    {"SKIP", Keyword::kSkip, WordRole::kNone},
    {"DISTINCT", Keyword::kDistinct, WordRole::kNone},
    {"ALL", Keyword::kAll, WordRole::kNone},
    {"UNION", Keyword::kUnion, WordRole::kEndsSources},
    {"WHERE", Keyword::kWhere, WordRole::kEndsSources},
    {"GROUP", Keyword::kGroup, WordRole::kEndsSources},
    {"HAVING", Keyword::kHaving, WordRole::kEndsSources},
    {"ORDER", Keyword::kOrder, WordRole::kEndsSources},
    {"ROWS", Keyword::kRows, WordRole::kEndsSources},
    {"PLAN", Keyword::kPlan, WordRole::kEndsSources},
    {"FOR", Keyword::kFor, WordRole::kEndsSources},
    {"FETCH", Keyword::kFetch, WordRole::kEndsSources},
    {"OFFSET", Keyword::kOffset, WordRole::kEndsSources},
    {"WINDOW", Keyword::kWindow, WordRole::kEndsSources},
    {"JOIN", Keyword::kJoin, WordRole::kJoins},
    {"INNER", Keyword::kInner, WordRole::kJoins},
    {"LEFT", Keyword::kLeft, WordRole::kJoins},
    {"RIGHT", Keyword::kRight, WordRole::kJoins},
    {"FULL", Keyword::kFull, WordRole::kJoins},
    {"OUTER", Keyword::kOuter, WordRole::kJoins},
    {"CROSS", Keyword::kCross, WordRole::kJoins},
    {"NATURAL", Keyword::kNatural, WordRole::kJoins},
    {"ON", Keyword::kOn, WordRole::kJoins},
    {"USING", Keyword::kUsing, WordRole::kJoins},
    {"NULL", Keyword::kValue, WordRole::kNone},
    {"TRUE", Keyword::kValue, WordRole::kNone},
    {"FALSE", Keyword::kValue, WordRole::kNone},
    {"UNKNOWN", Keyword::kValue, WordRole::kNone},
    {"USER", Keyword::kValue, WordRole::kNone},
    {"CURRENT_DATE", Keyword::kValue, WordRole::kNone},
    {"CURRENT_TIME", Keyword::kValue, WordRole::kNone},
    {"CURRENT_TIMESTAMP", Keyword::kValue, WordRole::kNone},
    {"CURRENT_USER", Keyword::kValue, WordRole::kNone},
    {"CURRENT_ROLE", Keyword::kValue, WordRole::kNone},
    {"LOCALTIME", Keyword::kValue, WordRole::kNone},
    {"LOCALTIMESTAMP", Keyword::kValue, WordRole::kNone},
    {"CURRENT_CONNECTION", Keyword::kValue, WordRole::kNone},
    {"CURRENT_TRANSACTION", Keyword::kValue, WordRole::kNone},
    {"ROW_COUNT", Keyword::kValue, WordRole::kNone},
};

// Null means an ordinary name, which Add then leaves with no keyword and no role.
const KeywordRow* FindKeyword(std::string_view word) {
  for (const KeywordRow& row : kKeywords)
    if (SameName(word, row.text)) return &row;
  return nullptr;
}

// Where a token that starts at `at` ends: each reader is given the text and the token's first
// character.
size_t EndOfQuoted(std::string_view sql, size_t at) {  // a doubled quote stays inside
  // For 'it''s' the quotes at 3 and 4 are a pair and are stepped over together; the one at 6 has
  // no partner, so the end is 7. The same loop serves string literals and double-quoted names.
  const char quote = sql[at];
  for (++at; at < sql.size(); ++at) {
    if (sql[at] != quote) continue;
    if (at + 1 < sql.size() && sql[at + 1] == quote) {
      ++at;
      continue;
    }
    return at + 1;
  }
  return sql.size();
}

// q'<open>…<close>': the closing delimiter pairs with the opening one, or is the same character.
size_t EndOfAlternativeString(std::string_view sql, size_t at) {
  // The two lists match by position, so the index found in the first picks the closing character
  // from the second. The caller has made sure that a character stands at at + 2.
  constexpr std::string_view kOpening = "([{<", kClosing = ")]}>";
  const size_t pair = kOpening.find(sql[at + 2]);
  const char close = pair == std::string_view::npos ? sql[at + 2] : kClosing[pair];
  // The closing character ends the string only with a quote right behind it: in q'[a]b]' the
  // bracket at 4 is followed by b and stays inside, while the one at 6 ends the string at 8.
  for (at += 3; at < sql.size(); ++at)
    if (sql[at] == close && at + 1 < sql.size() && sql[at + 1] == '\'') return at + 2;
  return sql.size();
}

size_t EndOfWord(std::string_view sql, size_t at) {
  while (at < sql.size() && IsWordCharacter(sql[at])) ++at;
  return at;
}

// Digits, letters and points, and a sign right after an exponent's letter ("1.5e-3").
size_t EndOfNumber(std::string_view sql, size_t at) {
  bool after_exponent_letter = false;
  for (; at < sql.size(); ++at) {
    const char c = sql[at];
    // In "1.5e-3" the minus follows the e and is taken in; in "1-2" it follows a digit, so the
    // number ends at 1 and the minus becomes a symbol of its own.
    const bool sign = (c == '+' || c == '-') && after_exponent_letter;
    if (!sign && !IsWordCharacter(c) && c != '.') break;
    after_exponent_letter = c == 'e' || c == 'E';
  }
  return at;
}

// The newline itself is not taken in; ReadOne then skips it as a blank.
size_t EndOfLineComment(std::string_view sql, size_t at) {
  const size_t end = sql.find('\n', at);
  return end == std::string_view::npos ? sql.size() : end;
}

size_t EndOfBlockComment(std::string_view sql, size_t at) {
  const size_t end = sql.find("*/", at + 2);
  return end == std::string_view::npos ? sql.size() : end + 2;
}

// False at the last character, so looking ahead does not read past the end.
bool NextIs(std::string_view sql, size_t at, char c) {
  return at + 1 < sql.size() && sql[at + 1] == c;
}

// Reads the tokens of one text, keeping the depth of parentheses.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view sql) : sql_(sql) {}

  std::vector<Token> Run() {
    while (at_ < sql_.size()) ReadOne();
    // The tokens are moved out, so a Tokenizer serves for one run.
    return std::move(tokens_);
  }

 private:
  // Each call moves at_ forward by at least one character, which is what ends the loop in Run.
  void ReadOne() {
    const char c = sql_[at_];
    switch (ClassOf(c)) {
      case CharClass::kBlank:
        return Skip(at_ + 1);
      case CharClass::kLetter:
        // The test for a third character guards the read of the delimiter in
        // EndOfAlternativeString. Without the quote right behind it, a q begins an ordinary word
        // such as QTY.
        if ((c == 'q' || c == 'Q') && NextIs(sql_, at_, '\'') && at_ + 2 < sql_.size())
          return Add(TokenKind::kString, EndOfAlternativeString(sql_, at_));
        return Add(TokenKind::kWord, EndOfWord(sql_, at_));
      case CharClass::kDigit:
        return Add(TokenKind::kNumber, EndOfNumber(sql_, at_));
      case CharClass::kQuote:
        return Add(TokenKind::kString, EndOfQuoted(sql_, at_));
      case CharClass::kDoubleQuote:
        return Add(TokenKind::kQuotedName, EndOfQuoted(sql_, at_));
      case CharClass::kDot:
        // ".5" is a number, but the point in "e.NAME" must stay a symbol, because the select
        // list's reader looks for it between a qualifier and a name.
        if (at_ + 1 < sql_.size() && ClassOf(sql_[at_ + 1]) == CharClass::kDigit)
          return Add(TokenKind::kNumber, EndOfNumber(sql_, at_));
        break;
      case CharClass::kMinus:
        if (NextIs(sql_, at_, '-')) return Skip(EndOfLineComment(sql_, at_));
        break;
      case CharClass::kSlash:
        if (NextIs(sql_, at_, '*')) return Skip(EndOfBlockComment(sql_, at_));
        break;
      case CharClass::kOpen:
        // Added before the depth goes up, so the parenthesis has the depth of what surrounds it:
        // "(a)" gives depths 0, 1 and 0. Cursor::Group finds the end of a group by this, as the
        // first token no deeper than the opening one.
        Add(TokenKind::kSymbol, at_ + 1);
        ++depth_;
        return;
      case CharClass::kClose:
        // Lowered before the token is added below, which gives the closing parenthesis the same
        // depth as its opening one. A surplus one stays at 0 instead of going negative, which
        // would hide a later SELECT from the search at depth 0.
        depth_ = std::max(0, depth_ - 1);
        break;
      case CharClass::kOther:
        break;
    }
    // Symbols are one character each, so "<=" makes two tokens.
    Add(TokenKind::kSymbol, at_ + 1);
  }

  void Skip(size_t end) { at_ = end; }

  void Add(TokenKind kind, size_t end) {
    Token token{kind, Keyword::kNone, WordRole::kNone, depth_, sql_.substr(at_, end - at_)};
    // Quoted names are not looked up: "FROM" in double quotes is a name and ends no select list.
    if (kind == TokenKind::kWord) {
      if (const KeywordRow* row = FindKeyword(token.text)) {
        token.word = row->word;
        token.role = row->role;
      }
    }
    tokens_.push_back(token);
    at_ = end;
  }

  std::string_view sql_;
  size_t at_ = 0;
  int depth_ = 0;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view sql) {
  return Tokenizer(sql).Run();
}

// Gives names a form that can be compared: a bare word in capitals, a quoted name with its case
// kept and its quotes removed. Other kinds of token come back as their text.
std::string NameOf(const Token& token) {
  if (token.kind == TokenKind::kWord) return InCapitals(token.text);
  if (token.kind != TokenKind::kQuotedName) return std::string(token.text);
  std::string name;
  // Starts behind the opening quote and stops before the closing one. The text "a""b" yields a"b:
  // the quote at 2 is kept and the one at 3 is stepped over.
  for (size_t i = 1; i + 1 < token.text.size(); ++i) {
    name += token.text[i];
    if (token.text[i] == '"') ++i;  // a doubled quote stands for one
  }
  return name;
}

}  // namespace vora

#include "platform/dataset/SelectList.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace vora {

namespace {

enum class TokenKind { kWord, kQuotedName, kString, kNumber, kSymbol };

struct Token {
  TokenKind kind;
  std::string text;  // a word in capitals; a symbol as its one character
  int depth;         // parentheses around it
};

bool WordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// The closing delimiter of an alternative string literal q'<open>…<close>'.
char ClosingOf(char open) {
  switch (open) {
    case '(':
      return ')';
    case '[':
      return ']';
    case '{':
      return '}';
    case '<':
      return '>';
    default:
      return open;
  }
}

// The tokens of the text; comments and blanks are dropped, literals and quoted names kept whole.
// An unterminated literal, name or comment runs to the end of the text.
std::vector<Token> Tokens(std::string_view sql) {
  std::vector<Token> tokens;
  int depth = 0;
  size_t i = 0;
  const size_t n = sql.size();
  auto skip_quoted = [&](char quote) {  // from the opening quote; a doubled quote stays inside
    for (++i; i < n; ++i) {
      if (sql[i] != quote) continue;
      if (i + 1 < n && sql[i + 1] == quote) {
        ++i;
        continue;
      }
      ++i;
      return;
    }
  };
  while (i < n) {
    const char c = sql[i];
    const size_t start = i;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      while (i < n && sql[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const size_t end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? n : end + 2;
    } else if (c == '\'') {
      skip_quoted('\'');
      tokens.push_back({TokenKind::kString, std::string(sql.substr(start, i - start)), depth});
    } else if (c == '"') {
      skip_quoted('"');
      tokens.push_back({TokenKind::kQuotedName, std::string(sql.substr(start, i - start)), depth});
    } else if ((c == 'q' || c == 'Q') && i + 2 < n && sql[i + 1] == '\'') {
      const char close = ClosingOf(sql[i + 2]);
      i += 3;
      while (i < n && !(sql[i] == close && i + 1 < n && sql[i + 1] == '\'')) ++i;
      i = std::min(n, i + 2);
      tokens.push_back({TokenKind::kString, std::string(sql.substr(start, i - start)), depth});
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
      while (i < n && (WordCharacter(sql[i]) || sql[i] == '.' ||
                       ((sql[i] == '+' || sql[i] == '-') && (sql[i - 1] == 'e' || sql[i - 1] == 'E'))))
        ++i;
      tokens.push_back({TokenKind::kNumber, std::string(sql.substr(start, i - start)), depth});
    } else if (WordCharacter(c)) {
      while (i < n && WordCharacter(sql[i])) ++i;
      std::string word(sql.substr(start, i - start));
      for (char& w : word) w = static_cast<char>(std::toupper(static_cast<unsigned char>(w)));
      tokens.push_back({TokenKind::kWord, std::move(word), depth});
    } else {
      if (c == ')') depth = std::max(0, depth - 1);
      tokens.push_back({TokenKind::kSymbol, std::string(1, c), depth});
      if (c == '(') ++depth;
      ++i;
    }
  }
  return tokens;
}

bool IsWord(const Token& token, const char* word) {
  return token.kind == TokenKind::kWord && token.text == word;
}

bool IsSymbol(const Token& token, char symbol) {
  return token.kind == TokenKind::kSymbol && token.text[0] == symbol;
}

bool IsName(const Token& token) {
  return token.kind == TokenKind::kWord || token.kind == TokenKind::kQuotedName;
}

enum class ItemKind { kColumn, kAllColumns, kOther };

// Words that stand for a value, not a column, where a column name could stand.
bool IsValueWord(const Token& token) {
  static constexpr const char* kWords[] = {"NULL",
                                           "TRUE",
                                           "FALSE",
                                           "UNKNOWN",
                                           "USER",
                                           "CURRENT_DATE",
                                           "CURRENT_TIME",
                                           "CURRENT_TIMESTAMP",
                                           "CURRENT_USER",
                                           "CURRENT_ROLE",
                                           "LOCALTIME",
                                           "LOCALTIMESTAMP",
                                           "CURRENT_CONNECTION",
                                           "CURRENT_TRANSACTION",
                                           "ROW_COUNT"};
  return token.kind == TokenKind::kWord && std::any_of(std::begin(kWords), std::end(kWords),
                                                       [&](const char* word) { return token.text == word; });
}

// An item of the select list: "name", "q.name" or "q.*" or "*", the first two with an alias
// ("AS alias" or "alias"), is a plain reference; anything else is an expression.
ItemKind KindOf(const std::vector<Token>& item) {
  std::vector<Token> reference = item;
  const size_t n = reference.size();
  if (n >= 3 && IsWord(reference[n - 2], "AS") && IsName(reference[n - 1])) {
    reference.resize(n - 2);
  } else if (n == 2 || (n == 4 && IsSymbol(reference[1], '.'))) {
    if (IsName(reference[n - 1])) reference.pop_back();
  }
  if (reference.size() == 1 && IsSymbol(reference[0], '*')) return ItemKind::kAllColumns;
  if (reference.size() == 1 && IsName(reference[0]) && !IsValueWord(reference[0])) return ItemKind::kColumn;
  if (reference.size() == 3 && IsName(reference[0]) && IsSymbol(reference[1], '.')) {
    if (IsSymbol(reference[2], '*') && item.size() == 3) return ItemKind::kAllColumns;
    if (IsName(reference[2])) return ItemKind::kColumn;
  }
  return ItemKind::kOther;
}

constexpr char kExpression[] = "it is an expression or a sub-select, not a plain column";
constexpr char kUnion[] = "the query's rows come from a UNION of several SELECTs";
constexpr char kUnreadable[] = "the select list cannot be read to tell whether it is a plain column";

}  // namespace

std::vector<std::string> UnwritableColumns(std::string_view sql, size_t column_count) {
  const std::vector<Token> tokens = Tokens(sql);
  // The outer query's SELECT is the first outside parentheses: a WITH clause's queries are inside.
  auto at = std::find_if(tokens.begin(), tokens.end(),
                         [](const Token& t) { return t.depth == 0 && IsWord(t, "SELECT"); });
  if (at == tokens.end()) return std::vector<std::string>(column_count, kUnreadable);
  if (std::any_of(at, tokens.end(), [](const Token& t) { return t.depth == 0 && IsWord(t, "UNION"); }))
    return std::vector<std::string>(column_count, kUnion);
  ++at;
  // FIRST and SKIP take a number, a parameter or a parenthesised expression; then DISTINCT or ALL.
  for (const char* clause : {"FIRST", "SKIP"}) {
    if (at == tokens.end() || !IsWord(*at, clause) || at + 1 == tokens.end()) continue;
    const Token& count = *(at + 1);
    if (count.kind == TokenKind::kNumber || IsSymbol(count, '?')) {
      at += 2;
    } else if (IsSymbol(count, ':') && at + 2 != tokens.end()) {
      at += 3;
    } else if (IsSymbol(count, '(')) {
      at += 2;
      while (at != tokens.end() && at->depth > 0) ++at;
      if (at != tokens.end()) ++at;  // the closing parenthesis
    }
  }
  if (at != tokens.end() && (IsWord(*at, "DISTINCT") || IsWord(*at, "ALL"))) ++at;

  std::vector<ItemKind> items;
  std::vector<Token> item;
  for (; at != tokens.end() && !(at->depth == 0 && IsWord(*at, "FROM")); ++at) {
    if (at->depth == 0 && IsSymbol(*at, ',')) {
      items.push_back(KindOf(item));
      item.clear();
    } else {
      item.push_back(*at);
    }
  }
  items.push_back(KindOf(item));

  // Each item is one column, but "*" and "q.*" stand for as many as the description has left.
  // Items before the first star and after the last one are placed by counting; the columns between
  // are all plain only if every item there is.
  const auto star = [](ItemKind kind) { return kind == ItemKind::kAllColumns; };
  const auto first_star = std::find_if(items.begin(), items.end(), star);
  const size_t stars = static_cast<size_t>(std::count_if(items.begin(), items.end(), star));
  std::vector<std::string> reasons(column_count);
  if (items.size() > column_count || (stars == 0 && items.size() != column_count))
    return std::vector<std::string>(column_count, kUnreadable);
  const auto reason = [](ItemKind kind) { return kind == ItemKind::kOther ? kExpression : ""; };
  const size_t before = static_cast<size_t>(first_star - items.begin());
  for (size_t i = 0; i < before; ++i) reasons[i] = reason(items[i]);
  if (stars == 0) return reasons;
  const auto last_star = std::find_if(items.rbegin(), items.rend(), star).base();  // one past it
  const size_t after = static_cast<size_t>(items.end() - last_star);
  for (size_t k = 1; k <= after; ++k) reasons[column_count - k] = reason(items[items.size() - k]);
  const bool plain =
      std::none_of(first_star, last_star, [](ItemKind kind) { return kind == ItemKind::kOther; });
  for (size_t i = before; i < column_count - after; ++i) reasons[i] = plain ? "" : kUnreadable;
  return reasons;
}

}  // namespace vora

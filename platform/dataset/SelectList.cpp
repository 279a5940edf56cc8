#include "platform/dataset/SelectList.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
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

using TokenIt = std::vector<Token>::const_iterator;

// Past the FIRST and SKIP clauses of a SELECT (a number, a parameter or a parenthesised
// expression each), then DISTINCT or ALL; at is just after SELECT.
TokenIt SkipQuantifiers(TokenIt at, TokenIt end) {
  const int depth = at == end ? 0 : at->depth;
  for (const char* clause : {"FIRST", "SKIP"}) {
    if (at == end || !IsWord(*at, clause) || at + 1 == end) continue;
    const Token& count = *(at + 1);
    if (count.kind == TokenKind::kNumber || IsSymbol(count, '?')) {
      at += 2;
    } else if (IsSymbol(count, ':') && at + 2 != end) {
      at += 3;
    } else if (IsSymbol(count, '(')) {
      at += 2;
      while (at != end && at->depth > depth) ++at;
      if (at != end) ++at;  // the closing parenthesis
    }
  }
  if (at != end && (IsWord(*at, "DISTINCT") || IsWord(*at, "ALL"))) ++at;
  return at;
}

// The items of a select list, from just after SELECT to its FROM (left at, or at the end).
std::vector<ItemKind> SelectItems(TokenIt& at, TokenIt end) {
  const int depth = at == end ? 0 : at->depth;
  std::vector<ItemKind> items;
  std::vector<Token> item;
  for (; at != end && !(at->depth == depth && IsWord(*at, "FROM")); ++at) {
    if (at->depth == depth && IsSymbol(*at, ',')) {
      items.push_back(KindOf(item));
      item.clear();
    } else {
      item.push_back(*at);
    }
  }
  items.push_back(KindOf(item));
  return items;
}

// The parenthesis that closes the one at open.
TokenIt Closing(TokenIt open, TokenIt end) {
  for (TokenIt at = open + 1; at != end; ++at)
    if (at->depth == open->depth && IsSymbol(*at, ')')) return at;
  return end;
}

// A name as the server reports it: a plain word in capitals, a quoted name as it stands inside
// its quotes.
std::string NameOf(const Token& token) {
  if (token.kind != TokenKind::kQuotedName) return token.text;
  std::string name;
  for (size_t i = 1; i + 1 < token.text.size(); ++i) {
    name += token.text[i];
    if (token.text[i] == '"') ++i;  // a doubled quote stands for one
  }
  return name;
}

bool IsAnyWord(const Token& token, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* word) { return IsWord(token, word); });
}

// The words that end a query's FROM clause, and those that join its sources: neither is an alias.
bool IsClauseWord(const Token& token) {
  return IsAnyWord(token, {"WHERE", "GROUP", "HAVING", "ORDER", "ROWS", "PLAN", "FOR", "FETCH", "OFFSET",
                           "WINDOW", "UNION"});
}
bool IsJoinWord(const Token& token) {
  return IsAnyWord(token,
                   {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "NATURAL", "ON", "USING"});
}

// Whether the query (the tokens inside the parentheses of a derived table or common table
// expression) reads its rows from one table plainly: one SELECT, every item a plain column, and
// after FROM one table name, with or without an alias, and no join. Only then does the server's
// description of its columns name the rows they came from.
bool ReadsOneTablePlainly(TokenIt at, TokenIt end, const std::vector<std::string>& common_tables) {
  if (at == end || !IsWord(*at, "SELECT")) return false;
  const int depth = at->depth;
  if (std::any_of(at, end, [&](const Token& t) { return t.depth == depth && IsWord(t, "UNION"); }))
    return false;
  at = SkipQuantifiers(at + 1, end);
  const std::vector<ItemKind> items = SelectItems(at, end);
  if (std::any_of(items.begin(), items.end(), [](ItemKind kind) { return kind == ItemKind::kOther; }))
    return false;
  if (at == end || ++at == end || !IsName(*at)) return false;
  if (std::find(common_tables.begin(), common_tables.end(), NameOf(*at)) != common_tables.end()) return false;
  ++at;
  if (at != end && IsWord(*at, "AS")) ++at;
  if (at != end && IsName(*at) && !IsClauseWord(*at) && !IsJoinWord(*at)) ++at;  // the table's alias
  return at == end || IsClauseWord(*at);
}

// A source of rows in the query other than a table: its alias (as the server reports it for the
// columns read through it) and whether its rows come from one table read plainly.
struct DerivedSource {
  std::string alias;
  bool plain;
};

// The common table expressions of a WITH clause in front of the outer SELECT (at), by name; false
// when the clause cannot be read.
bool CommonTables(TokenIt begin, TokenIt select, std::vector<std::string>& names, std::vector<bool>& plain) {
  if (begin == select) return true;
  if (!IsWord(*begin, "WITH")) return false;
  TokenIt at = begin + 1;
  if (at != select && IsWord(*at, "RECURSIVE")) ++at;
  while (at != select) {
    if (!IsName(*at)) return false;
    const std::string name = NameOf(*at);
    if (++at != select && IsSymbol(*at, '(')) {  // the list of its columns' names
      at = Closing(at, select);
      if (at == select) return false;
      ++at;
    }
    if (at == select || !IsWord(*at, "AS") || ++at == select || !IsSymbol(*at, '(')) return false;
    const TokenIt close = Closing(at, select);
    if (close == select) return false;
    names.push_back(name);
    plain.push_back(ReadsOneTablePlainly(at + 1, close, names));
    at = close + 1;
    if (at != select && IsSymbol(*at, ',')) ++at;
  }
  return true;
}

// The derived tables and references to common table expressions of the outer query's FROM clause
// (from is its FROM): each a source of rows where FROM, JOIN, a comma or a parenthesis is followed
// by a parenthesised query or a common table's name. A derived table without an alias is reported
// with none; a common table without one under its own name.
std::vector<DerivedSource> DerivedSources(TokenIt from, TokenIt end,
                                          const std::vector<std::string>& common_tables,
                                          const std::vector<bool>& common_plain) {
  std::vector<DerivedSource> sources;
  if (from == end) return sources;  // a select list without FROM
  const auto alias_after = [&](TokenIt at) -> std::string {
    const bool as = at != end && IsWord(*at, "AS");
    if (as) ++at;
    if (at == end || !IsName(*at)) return {};
    if (!as && (IsClauseWord(*at) || IsJoinWord(*at))) return {};
    return NameOf(*at);
  };
  for (TokenIt at = from + 1; at != end; ++at) {
    const Token& before = *(at - 1);
    if (!IsAnyWord(before, {"FROM", "JOIN"}) && !IsSymbol(before, ',') && !IsSymbol(before, '(')) continue;
    if (IsSymbol(*at, '(') && at + 1 != end && IsAnyWord(*(at + 1), {"SELECT", "WITH"})) {
      const TokenIt close = Closing(at, end);
      if (close == end) break;
      sources.push_back({alias_after(close + 1), ReadsOneTablePlainly(at + 1, close, common_tables)});
      at = close;
    } else if (IsName(*at)) {
      const auto found = std::find(common_tables.begin(), common_tables.end(), NameOf(*at));
      if (found == common_tables.end()) continue;
      const bool plain = common_plain[static_cast<size_t>(found - common_tables.begin())];
      sources.push_back({*found, plain});
      if (std::string alias = alias_after(at + 1); !alias.empty())
        sources.push_back({std::move(alias), plain});
    }
  }
  // Derived tables without an alias cannot be told from each other.
  if (std::count_if(sources.begin(), sources.end(), [](const DerivedSource& s) { return s.alias.empty(); }) >
      1)
    for (DerivedSource& source : sources)
      if (source.alias.empty()) source.plain = false;
  return sources;
}

constexpr char kExpression[] = "it is an expression or a sub-select, not a plain column";
constexpr char kUnion[] = "the query's rows come from a UNION of several SELECTs";
constexpr char kUnreadable[] = "the select list cannot be read to tell whether it is a plain column";
constexpr char kDerived[] =
    "it comes through a derived table or common table expression that does not read one table plainly";

// For each result column, the reason of the select-list item it comes from ("" for a plain one).
std::vector<std::string> ItemReasons(const std::vector<ItemKind>& items, size_t column_count) {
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

}  // namespace

std::vector<std::string> UnwritableColumns(std::string_view sql,
                                           const std::vector<std::string>& relation_aliases) {
  const size_t column_count = relation_aliases.size();
  const std::vector<Token> tokens = Tokens(sql);
  // The outer query's SELECT is the first outside parentheses: a WITH clause's queries are inside.
  auto at = std::find_if(tokens.begin(), tokens.end(),
                         [](const Token& t) { return t.depth == 0 && IsWord(t, "SELECT"); });
  if (at == tokens.end()) return std::vector<std::string>(column_count, kUnreadable);
  if (std::any_of(at, tokens.end(), [](const Token& t) { return t.depth == 0 && IsWord(t, "UNION"); }))
    return std::vector<std::string>(column_count, kUnion);
  std::vector<std::string> common_tables;
  std::vector<bool> common_plain;
  if (!CommonTables(tokens.begin(), at, common_tables, common_plain))
    return std::vector<std::string>(column_count, kUnreadable);
  at = SkipQuantifiers(at + 1, tokens.end());
  const std::vector<ItemKind> items = SelectItems(at, tokens.end());
  std::vector<std::string> reasons = ItemReasons(items, column_count);

  // The server names a column read through a derived table or a common table expression by the
  // table inside and the outer alias: which instance of it, when it reads several, is lost.
  const std::vector<DerivedSource> sources = DerivedSources(at, tokens.end(), common_tables, common_plain);
  for (size_t i = 0; i < column_count; ++i) {
    const bool opaque = std::any_of(sources.begin(), sources.end(), [&](const DerivedSource& source) {
      return !source.plain && source.alias == relation_aliases[i];
    });
    if (opaque && reasons[i].empty()) reasons[i] = kDerived;
  }
  return reasons;
}

}  // namespace vora

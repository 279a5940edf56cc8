#include "platform/dataset/query_text/SelectList.h"

#include <algorithm>
#include <span>

#include "platform/dataset/query_text/SqlTokens.h"

namespace vora {

namespace {

using Tokens = std::span<const Token>;

// Reads a run of tokens one level of parentheses at a time: a parenthesised group is stepped over
// whole. Past the end it sees an end token, so that no step needs to ask whether one is left.
class Cursor {
 public:
  explicit Cursor(Tokens tokens) : tokens_(tokens) {}

  bool AtEnd() const { return at_ >= tokens_.size(); }
  const Token& Peek(size_t ahead = 0) const {
    static constexpr Token kEnd{TokenKind::kEnd, Keyword::kNone, WordRole::kNone, 0, {}};
    return at_ + ahead < tokens_.size() ? tokens_[at_ + ahead] : kEnd;
  }
  // The tokens from here on, at every depth.
  Tokens Rest() const { return tokens_.subspan(std::min(at_, tokens_.size())); }

  void Advance(size_t count = 1) { at_ += count; }
  template <typename What>
  bool Accept(What what) {
    if (!Peek().Is(what)) return false;
    Advance();
    return true;
  }
  // Steps over the next token, or the whole group when it opens one.
  void Skip() {
    if (Peek().Is('(')) {
      Group();
    } else {
      Advance();
    }
  }
  // At "(": the tokens inside, stepping past the ")" that closes it; an unclosed group runs to the
  // end, and `closed` says which.
  Tokens Group(bool* closed = nullptr) {
    const size_t open = at_;
    const int depth = tokens_[open].depth;
    at_ = open + 1;
    while (!AtEnd() && tokens_[at_].depth > depth) ++at_;
    const Tokens inside = tokens_.subspan(open + 1, at_ - open - 1);
    if (closed != nullptr) *closed = !AtEnd();
    if (!AtEnd()) ++at_;
    return inside;
  }
  // The tokens between an earlier place of this cursor and here.
  Tokens Since(Cursor earlier) const { return tokens_.subspan(earlier.at_, at_ - earlier.at_); }

 private:
  Tokens tokens_;
  size_t at_ = 0;
};

// The common table expressions of a WITH clause, in order, each with the table it reads plainly
// (empty when it does not).
struct CommonTables {
  std::vector<std::string> names;
  std::vector<std::string> tables;

  int Find(const Token& token) const {
    if (!token.IsName()) return -1;
    const auto found = std::find(names.begin(), names.end(), NameOf(token));
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
  }
};

enum class ItemKind { kColumn, kAllColumns, kOther };

// An item of the select list: "name", "q.name" or "q.*" or "*", the first two with an alias
// ("AS alias" or "alias"), is a plain reference; anything else is an expression.
ItemKind KindOf(Tokens item) {
  Tokens reference = item;
  const size_t n = item.size();
  if (n >= 3 && item[n - 2].Is(Keyword::kAs) && item[n - 1].IsName()) {
    reference = item.first(n - 2);
  } else if ((n == 2 || (n == 4 && item[1].Is('.'))) && item[n - 1].IsName()) {
    reference = item.first(n - 1);
  }
  if (reference.size() == 1 && reference[0].Is('*')) return ItemKind::kAllColumns;
  if (reference.size() == 1 && reference[0].IsName() && !reference[0].Is(Keyword::kValue))
    return ItemKind::kColumn;
  if (reference.size() == 3 && reference[0].IsName() && reference[1].Is('.')) {
    if (reference[2].Is('*') && n == 3) return ItemKind::kAllColumns;
    if (reference[2].IsName()) return ItemKind::kColumn;
  }
  return ItemKind::kOther;
}

// Past the FIRST and SKIP clauses of a SELECT (a number, a parameter or a parenthesised expression
// each), then DISTINCT or ALL.
void SkipQuantifiers(Cursor& at) {
  for (const Keyword clause : {Keyword::kFirst, Keyword::kSkip}) {
    if (!at.Peek().Is(clause)) continue;
    const Token& count = at.Peek(1);
    if (count.kind == TokenKind::kNumber || count.Is('?')) {
      at.Advance(2);
    } else if (count.Is(':') && at.Peek(2).kind != TokenKind::kEnd) {
      at.Advance(3);
    } else if (count.Is('(')) {
      at.Advance();
      at.Group();
    }
  }
  if (!at.Accept(Keyword::kDistinct)) at.Accept(Keyword::kAll);
}

// The items of a select list, up to its FROM (left next) or the end.
std::vector<ItemKind> ReadItems(Cursor& at) {
  std::vector<ItemKind> items;
  Cursor item = at;
  for (; !at.AtEnd() && !at.Peek().Is(Keyword::kFrom); at.Skip()) {
    if (!at.Peek().Is(',')) continue;
    items.push_back(KindOf(at.Since(item)));
    item = at;
    item.Advance();
  }
  items.push_back(KindOf(at.Since(item)));
  return items;
}

// The alias that follows a source, without reading past it: "AS name", or a name that is not a
// word of the FROM clause itself.
std::string AliasAt(Cursor at) {
  const bool as = at.Accept(Keyword::kAs);
  const Token& name = at.Peek();
  if (!name.IsName() || (!as && name.role != WordRole::kNone)) return {};
  return NameOf(name);
}

// The table the FROM clause (at) names when it names one table, not a common table expression,
// with or without an alias, and nothing joins it; else empty.
std::string OneTable(Cursor at, const CommonTables& common) {
  if (!at.Accept(Keyword::kFrom) || !at.Peek().IsName() || common.Find(at.Peek()) >= 0) return {};
  std::string table = NameOf(at.Peek());
  at.Advance();
  at.Accept(Keyword::kAs);
  if (at.Peek().IsName() && at.Peek().role == WordRole::kNone) at.Advance();  // the table's alias
  return at.AtEnd() || at.Peek().role == WordRole::kEndsSources ? table : std::string();
}

// A source of rows in a FROM clause, under the alias the query gives it (empty for none): a table
// (its name), a derived table (its query) or a common table expression (its index).
struct Source {
  std::string alias;
  Tokens query;
  int common = -1;
  std::string table;
};

// The sources of a FROM clause (from_on starts at its FROM), up to the word that ends it. A source
// stands after FROM, JOIN or a comma, or after the parenthesis of a parenthesised join; what stands
// elsewhere (an ON condition and its sub-selects) is no source. A derived table without an alias
// has none; a common table without one is under its own name.
std::vector<Source> ReadSources(Tokens from_on, const CommonTables& common) {
  std::vector<Source> sources;
  Cursor at(from_on);
  if (at.AtEnd()) return sources;
  const int depth = at.Peek().depth;
  if (!at.Accept(Keyword::kFrom)) return sources;
  bool source_next = true;
  while (!at.AtEnd() && !(at.Peek().depth == depth && at.Peek().role == WordRole::kEndsSources)) {
    const Token& token = at.Peek();
    if (!source_next) {
      source_next = token.Is(Keyword::kJoin) || token.Is(',');
      at.Skip();  // a condition's parentheses whole
      continue;
    }
    source_next = false;
    if (token.Is('(') && (at.Peek(1).Is(Keyword::kSelect) || at.Peek(1).Is(Keyword::kWith))) {
      bool closed = false;
      const Tokens query = at.Group(&closed);
      if (!closed) break;
      sources.push_back({AliasAt(at), query, -1, {}});
    } else if (token.Is('(')) {
      at.Advance();  // a parenthesised join: its first source follows
      source_next = true;
    } else if (token.IsName()) {
      at.Advance();
      if (at.Peek().Is('(')) at.Group();  // a selectable procedure's arguments
      std::string alias = AliasAt(at);
      if (const int index = common.Find(token); index >= 0) {
        sources.push_back({common.names[static_cast<size_t>(index)], {}, index, {}});
        if (!alias.empty()) sources.push_back({std::move(alias), {}, index, {}});
      } else {
        sources.push_back({std::move(alias), {}, -1, NameOf(token)});
      }
    } else {
      at.Advance();
    }
  }
  return sources;
}

// What the reader takes from one SELECT, read from just after the word SELECT to the end of its
// tokens.
struct Select {
  bool has_union = false;
  std::vector<ItemKind> items;
  std::string one_table;  // the table its FROM clause names alone, or empty
  std::vector<Source> sources;
};

Select ReadSelect(Cursor at, const CommonTables& common) {
  Select select;
  for (Cursor probe = at; !probe.AtEnd() && !select.has_union; probe.Skip())
    select.has_union = probe.Peek().Is(Keyword::kUnion);
  SkipQuantifiers(at);
  select.items = ReadItems(at);
  select.one_table = OneTable(at, common);
  select.sources = ReadSources(at.Rest(), common);
  return select;
}

// The table a query (the tokens inside the parentheses of a derived table or common table
// expression) reads its rows from plainly, or empty: one SELECT, every item a plain column, and
// after FROM one table name, with or without an alias, and no join. Only then does the server's
// description of its columns name the rows they came from.
std::string PlainTable(Tokens query, const CommonTables& common) {
  Cursor at(query);
  if (!at.Accept(Keyword::kSelect)) return {};
  const Select select = ReadSelect(at, common);
  const bool plain =
      !select.has_union && std::none_of(select.items.begin(), select.items.end(),
                                        [](ItemKind kind) { return kind == ItemKind::kOther; });
  return plain ? select.one_table : std::string();
}

// The common table expressions of a WITH clause (the tokens in front of the outer SELECT); false
// when the clause cannot be read.
bool ReadWithClause(Tokens clause, CommonTables& common) {
  Cursor at(clause);
  if (at.AtEnd()) return true;
  if (!at.Accept(Keyword::kWith)) return false;
  at.Accept(Keyword::kRecursive);
  while (!at.AtEnd()) {
    if (!at.Peek().IsName()) return false;
    std::string name = NameOf(at.Peek());
    at.Advance();
    bool closed = true;
    if (at.Peek().Is('(')) at.Group(&closed);  // the list of its columns' names
    if (!closed || !at.Accept(Keyword::kAs) || !at.Peek().Is('(')) return false;
    const Tokens query = at.Group(&closed);
    if (!closed) return false;
    common.tables.push_back(PlainTable(query, common));
    common.names.push_back(std::move(name));
    at.Accept(',');
  }
  return true;
}

// The table a source reads plainly, or empty.
std::string PlainTableOf(const Source& source, const CommonTables& common) {
  if (source.common >= 0) return common.tables[static_cast<size_t>(source.common)];
  if (!source.table.empty()) return source.table;
  return PlainTable(source.query, common);
}

// What the server's aliases cannot tell apart: the aliases of the sources that do not read one
// table plainly, and the tables the query reads both under no alias and through a derived table
// without one. The server reports no alias for either (Firebird 3; see RelationAliasAnswer.h), so
// a column it names by such a table and no alias may come from either's rows.
struct Indistinct {
  std::vector<std::string> opaque_aliases;
  std::vector<std::string> tables;
};

Indistinct IndistinctSources(const std::vector<Source>& sources, const CommonTables& common) {
  Indistinct indistinct;
  // Derived tables without an alias cannot be told from each other.
  const auto unnamed = std::count_if(sources.begin(), sources.end(), [](const Source& s) {
    return s.alias.empty() && s.table.empty() && s.common < 0;
  });
  for (const Source& source : sources) {
    if (!source.table.empty()) continue;  // a table reads itself plainly
    const std::string table = PlainTableOf(source, common);
    if (table.empty() || (source.alias.empty() && unnamed > 1)) {
      indistinct.opaque_aliases.push_back(source.alias);
    } else if (source.alias.empty() && source.common < 0) {
      const bool also_unaliased = std::any_of(sources.begin(), sources.end(), [&table](const Source& s) {
        return s.table == table && s.alias.empty();
      });
      if (also_unaliased) indistinct.tables.push_back(table);
    }
  }
  return indistinct;
}

constexpr char kExpression[] = "it is an expression or a sub-select, not a plain column";
constexpr char kUnion[] = "the query's rows come from a UNION of several SELECTs";
constexpr char kUnreadable[] = "the select list cannot be read to tell whether it is a plain column";
constexpr char kDerived[] =
    "it comes through a derived table or common table expression that does not read one table plainly";
constexpr char kIndistinct[] =
    "the query reads its table both without an alias and through a derived table without one, which "
    "the server names alike: which of their rows it came from cannot be told";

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

std::vector<std::string> UnwritableColumns(std::string_view sql, const std::vector<ColumnOrigin>& origins) {
  const size_t column_count = origins.size();
  const std::vector<Token> tokens = Tokenize(sql);
  // The outer query's SELECT is the first outside parentheses: a WITH clause's queries are inside.
  const auto select = std::find_if(tokens.begin(), tokens.end(),
                                   [](const Token& t) { return t.depth == 0 && t.Is(Keyword::kSelect); });
  if (select == tokens.end()) return std::vector<std::string>(column_count, kUnreadable);
  CommonTables common;
  const bool with_read = ReadWithClause(Tokens(tokens.begin(), select), common);
  const Select outer = ReadSelect(Cursor(Tokens(select + 1, tokens.end())), common);
  if (outer.has_union) return std::vector<std::string>(column_count, kUnion);
  if (!with_read) return std::vector<std::string>(column_count, kUnreadable);
  std::vector<std::string> reasons = ItemReasons(outer.items, column_count);

  // The server names a column read through a derived table or a common table expression by the
  // table inside and the outer alias: which instance of it, when it reads several, is lost.
  const Indistinct indistinct = IndistinctSources(outer.sources, common);
  for (size_t i = 0; i < column_count; ++i) {
    if (!reasons[i].empty()) continue;
    const ColumnOrigin& origin = origins[i];
    const auto& opaque = indistinct.opaque_aliases;
    if (std::find(opaque.begin(), opaque.end(), origin.alias) != opaque.end()) {
      reasons[i] = kDerived;
    } else if (origin.alias.empty() && std::find(indistinct.tables.begin(), indistinct.tables.end(),
                                                 origin.table) != indistinct.tables.end()) {
      reasons[i] = kIndistinct;
    }
  }
  return reasons;
}

}  // namespace vora

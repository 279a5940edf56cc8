#pragma once
// What a field is: the kind of its column, which gives both the type the field shows and how a
// record keeps its value, and where the value comes from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vora {

enum class TFieldType {
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBCD,  // NUMERIC / DECIMAL with a scale
  ftSingle,
  ftFloat,
  ftFixedChar,
  ftString,
  ftDate,
  ftTime,
  ftTimeStamp,
  ftMemo,     // text BLOB
  ftBlob,     // BLOB of any other sub-type
  ftBoolean,  // BOOLEAN (Firebird 3)
  ftArray,    // array column: its elements as text, read-only
  ftUnknown,  // a type that cannot be shown: always NULL, read-only
};

// How a value is kept in a record. A fixed slot has the width and representation of the
// client's own buffer for that column, so a fetched value is copied into it as it is.
enum class SlotType : uint8_t {
  kInt16,
  kInt32,
  kInt64,
  kFloat32,
  kFloat64,
  kDate,
  kTime,
  kTimeStamp,
  kBool,
  kBytes  // text, BLOBs and arrays: a length in the slot, the bytes after the fixed part
};

// The kinds of column the layer knows. A scaled number keeps the integer width the server gives
// it, so its range stays the column's.
enum class ColumnKind : uint8_t {
  kSmallint,
  kInteger,
  kLargeint,
  kNumeric16,
  kNumeric32,
  kNumeric64,
  kSingle,
  kDouble,
  kChar,
  kVarChar,
  kDate,
  kTime,
  kTimeStamp,
  kTextBlob,
  kBlob,
  kBoolean,
  kArray,
  kUnknown,
};

struct ColumnKindRow {
  ColumnKind kind;
  TFieldType type;
  SlotType storage;
};

// The one table of column kinds: every field's type and storage are read from it.
inline constexpr std::array kColumnKinds{
    ColumnKindRow{ColumnKind::kSmallint, TFieldType::ftSmallint, SlotType::kInt16},
    ColumnKindRow{ColumnKind::kInteger, TFieldType::ftInteger, SlotType::kInt32},
    ColumnKindRow{ColumnKind::kLargeint, TFieldType::ftLargeint, SlotType::kInt64},
    ColumnKindRow{ColumnKind::kNumeric16, TFieldType::ftBCD, SlotType::kInt16},
    ColumnKindRow{ColumnKind::kNumeric32, TFieldType::ftBCD, SlotType::kInt32},
    ColumnKindRow{ColumnKind::kNumeric64, TFieldType::ftBCD, SlotType::kInt64},
    ColumnKindRow{ColumnKind::kSingle, TFieldType::ftSingle, SlotType::kFloat32},
    ColumnKindRow{ColumnKind::kDouble, TFieldType::ftFloat, SlotType::kFloat64},
    ColumnKindRow{ColumnKind::kChar, TFieldType::ftFixedChar, SlotType::kBytes},
    ColumnKindRow{ColumnKind::kVarChar, TFieldType::ftString, SlotType::kBytes},
    ColumnKindRow{ColumnKind::kDate, TFieldType::ftDate, SlotType::kDate},
    ColumnKindRow{ColumnKind::kTime, TFieldType::ftTime, SlotType::kTime},
    ColumnKindRow{ColumnKind::kTimeStamp, TFieldType::ftTimeStamp, SlotType::kTimeStamp},
    ColumnKindRow{ColumnKind::kTextBlob, TFieldType::ftMemo, SlotType::kBytes},
    ColumnKindRow{ColumnKind::kBlob, TFieldType::ftBlob, SlotType::kBytes},
    ColumnKindRow{ColumnKind::kBoolean, TFieldType::ftBoolean, SlotType::kBool},
    ColumnKindRow{ColumnKind::kArray, TFieldType::ftArray, SlotType::kBytes},
    ColumnKindRow{ColumnKind::kUnknown, TFieldType::ftUnknown, SlotType::kBytes},
};

constexpr const ColumnKindRow& KindRow(ColumnKind kind) {
  return kColumnKinds[static_cast<size_t>(kind)];
}

constexpr bool KindsInOrder() {
  for (size_t i = 0; i < kColumnKinds.size(); ++i)
    if (static_cast<size_t>(kColumnKinds[i].kind) != i) return false;
  return kColumnKinds.size() == static_cast<size_t>(ColumnKind::kUnknown) + 1;
}
static_assert(KindsInOrder(), "one row per column kind, in the order of ColumnKind");

struct FieldDef {
  std::string name;
  ColumnKind kind = ColumnKind::kVarChar;
  int size = 0;   // characters of CHAR and VARCHAR
  int scale = 0;  // ≤ 0, for ftBCD
  bool required = false;
  std::string origin_table;  // table and column the value comes from, when it comes from one
  std::string origin_column;
  std::string origin_alias;  // that table's alias in the query (its own name where it has none)
  // Why a change of it cannot be written to that column although the server names it: the value
  // is an expression or a sub-select, or the row comes from a UNION. Empty when it can.
  std::string unwritable;
  bool read_only = false;  // arrays and types that cannot be shown are never written
  std::string note;        // for a type that cannot be shown: what it is

  TFieldType type() const { return KindRow(kind).type; }
  SlotType storage() const { return KindRow(kind).storage; }
};

}  // namespace vora

#include "platform/dataset/ColumnDescription.h"

#include "platform/firebird/CharacterSet.h"

namespace vora {

namespace {

std::string Name(const char* text, int16_t length) {
  return std::string(text, static_cast<size_t>(length < 0 ? 0 : length));
}

}  // namespace

void Unshowable(FieldDef& def, const std::string& what) {
  def.type = TFieldType::ftUnknown;
  def.storage = SlotType::kBytes;
  def.scale = 0;
  def.size = 0;
  def.read_only = true;
  def.note = "Column " + def.name + " is " + what + ", which cannot be shown: it reads as NULL";
}

FieldDef DescribeColumn(const fb::XSQLVAR& var) {
  FieldDef def;
  def.name = Name(var.aliasname, var.aliasname_length);
  if (def.name.empty()) def.name = Name(var.sqlname, var.sqlname_length);
  def.origin_table = Name(var.relname, var.relname_length);
  if (!def.origin_table.empty()) def.origin_column = Name(var.sqlname, var.sqlname_length);
  def.required = (var.sqltype & 1) == 0;
  def.scale = var.sqlscale < 0 ? var.sqlscale : 0;
  const bool scaled = var.sqlscale < 0;
  switch (var.sqltype & ~1) {
    case fb::SQL_SHORT:
      def.type = scaled ? TFieldType::ftBCD : TFieldType::ftSmallint;
      def.storage = SlotType::kInt16;
      break;
    case fb::SQL_LONG:
      def.type = scaled ? TFieldType::ftBCD : TFieldType::ftInteger;
      def.storage = SlotType::kInt32;
      break;
    case fb::SQL_INT64:
      def.type = scaled ? TFieldType::ftBCD : TFieldType::ftLargeint;
      def.storage = SlotType::kInt64;
      break;
    case fb::SQL_FLOAT:
      def.type = TFieldType::ftSingle;
      def.storage = SlotType::kFloat32;
      def.scale = 0;
      break;
    case fb::SQL_DOUBLE:
    case fb::SQL_D_FLOAT:
      // Also a NUMERIC or DECIMAL of a dialect 1 database, which keeps them as doubles.
      def.type = TFieldType::ftFloat;
      def.storage = SlotType::kFloat64;
      def.scale = 0;
      break;
    case fb::SQL_TEXT:
    case fb::SQL_VARYING:
      // sqllen counts bytes of the connection's character set; the size counts characters.
      def.type = (var.sqltype & ~1) == fb::SQL_TEXT ? TFieldType::ftFixedChar : TFieldType::ftString;
      def.size = static_cast<unsigned short>(var.sqllen) / dsql::MaxBytesPerCharacter(var.sqlsubtype & 0xFF);
      break;
    case fb::SQL_TYPE_DATE:
      def.type = TFieldType::ftDate;
      def.storage = SlotType::kDate;
      break;
    case fb::SQL_TYPE_TIME:
      def.type = TFieldType::ftTime;
      def.storage = SlotType::kTime;
      break;
    case fb::SQL_TIMESTAMP:
      def.type = TFieldType::ftTimeStamp;
      def.storage = SlotType::kTimeStamp;
      break;
    case fb::SQL_BOOLEAN:
      def.type = TFieldType::ftBoolean;
      def.storage = SlotType::kBool;
      break;
    case fb::SQL_BLOB:
      // Sub-type 1 is text; every other one (binary, BLR, user-defined) is read as its bytes.
      def.type = var.sqlsubtype == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
      def.scale = 0;
      break;
    case fb::SQL_ARRAY:
      def.type = TFieldType::ftArray;
      def.read_only = true;
      def.scale = 0;
      break;
    default:
      Unshowable(def, "of data type " + std::to_string(var.sqltype & ~1));
  }
  if (def.storage == SlotType::kBytes) def.scale = 0;
  return def;
}

}  // namespace vora

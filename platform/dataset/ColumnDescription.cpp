/*
 * Translates the server's description of a column into a field definition. Name, origin and scale
 * are filled in first, then a switch on the SQL type picks the field type and, where needed, the
 * storage, and a last step clears the scale of fields kept as bytes. Types the switch does not
 * know go to Unshowable, which turns the field into a read-only placeholder instead of failing.
 */
#include "platform/dataset/ColumnDescription.h"

#include "platform/firebird/CharacterSet.h"

namespace vora {

// The name must already be set, because the note quotes it.
void Unshowable(FieldDef& def, const std::string& what) {
  def.type = TFieldType::ftUnknown;
  def.storage = SlotType::kBytes;
  def.scale = 0;
  def.size = 0;
  def.read_only = true;
  def.note = "Column " + def.name + " is " + what + ", which cannot be shown: it reads as NULL";
}

FieldDef DescribeColumn(const dsql::SqlDescription& column) {
  FieldDef def;
  def.name = column.alias.empty() ? column.name : column.alias;
  def.origin_table = column.relation;
  // A column without a table, such as a computed expression, keeps both origins empty. The
  // provider picks the columns it writes by their origin table.
  if (!def.origin_table.empty()) def.origin_column = column.name;
  def.required = !column.nullable;
  // Negative scales count decimal places and are kept; a positive one is dropped to 0.
  def.scale = column.scale < 0 ? column.scale : 0;
  const bool scaled = column.scale < 0;
  switch (column.type) {
    case fb::SQL_SHORT:
      // The scale changes the field type but not the storage: a SMALLINT with scale -2 becomes
      // ftBCD and is still kept as a 16-bit integer.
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
      // the length counts bytes of the connection's character set; the size counts characters.
      def.type = column.type == fb::SQL_TEXT ? TFieldType::ftFixedChar : TFieldType::ftString;
      // A length of 40 bytes in a character set of up to 4 bytes per character gives a size of 10.
      def.size = column.length / dsql::MaxBytesPerCharacter(column.character_set());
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
      def.type = column.subtype == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
      def.scale = 0;
      break;
    case fb::SQL_ARRAY:
      def.type = TFieldType::ftArray;
      def.read_only = true;
      def.scale = 0;
      break;
    default:
      Unshowable(def, "of data type " + std::to_string(column.type));
  }
  // The text branch does not reset the scale itself, so it is cleared here for byte storage.
  if (def.storage == SlotType::kBytes) def.scale = 0;
  return def;
}

}  // namespace vora

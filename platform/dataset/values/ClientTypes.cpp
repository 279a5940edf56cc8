/*
 * Maps the database client's type codes to the kinds of field used here, through two switches that
 * keep no state. A column's code goes straight to KindOfSqlType, while an array element's code
 * first passes through SqlTypeOfElement, so both end in the same choice of kind. An unsupported
 * code gives nullopt and the caller decides how to report it.
 */
#include "platform/dataset/values/ClientTypes.h"

#include "platform/firebird/FirebirdApi.h"

namespace vora {

std::optional<ColumnKind> KindOfSqlType(int16_t type, int scale, int16_t subtype) {
  // A SQL_LONG with scale -2 becomes kNumeric32, with scale 0 kInteger. Types other than the three
  // integer ones ignore the scale.
  const bool scaled = scale < 0;
  // Codes are compared exactly, so the nullable flag in the lowest bit must be cleared beforehand.
  switch (type) {
    case fb::SQL_SHORT:
      return scaled ? ColumnKind::kNumeric16 : ColumnKind::kSmallint;
    case fb::SQL_LONG:
      return scaled ? ColumnKind::kNumeric32 : ColumnKind::kInteger;
    case fb::SQL_INT64:
      return scaled ? ColumnKind::kNumeric64 : ColumnKind::kLargeint;
    case fb::SQL_FLOAT:
      return ColumnKind::kSingle;
    case fb::SQL_DOUBLE:
    case fb::SQL_D_FLOAT:
      // Also a NUMERIC or DECIMAL of a dialect 1 database, which keeps them as doubles.
      return ColumnKind::kDouble;
    case fb::SQL_TEXT:
      return ColumnKind::kChar;
    case fb::SQL_VARYING:
      return ColumnKind::kVarChar;
    case fb::SQL_TYPE_DATE:
      return ColumnKind::kDate;
    case fb::SQL_TYPE_TIME:
      return ColumnKind::kTime;
    case fb::SQL_TIMESTAMP:
      return ColumnKind::kTimeStamp;
    case fb::SQL_BOOLEAN:
      return ColumnKind::kBoolean;
    case fb::SQL_BLOB:
      // Sub-type 1 is text; every other one (binary, BLR, user-defined) is read as its bytes.
      return subtype == 1 ? ColumnKind::kTextBlob : ColumnKind::kBlob;
    case fb::SQL_ARRAY:
      return ColumnKind::kArray;
    default:
      return std::nullopt;
  }
}

std::optional<int16_t> SqlTypeOfElement(unsigned char blr_type) {
  switch (blr_type) {
    case fb::blr_short:
      return fb::SQL_SHORT;
    case fb::blr_long:
      return fb::SQL_LONG;
    case fb::blr_int64:
      return fb::SQL_INT64;
    case fb::blr_float:
      return fb::SQL_FLOAT;
    case fb::blr_double:
    // Both double formats share one code here, as KindOfSqlType gives them one kind anyway.
    case fb::blr_d_float:
      return fb::SQL_DOUBLE;
    case fb::blr_sql_date:
      return fb::SQL_TYPE_DATE;
    case fb::blr_sql_time:
      return fb::SQL_TYPE_TIME;
    case fb::blr_timestamp:
      return fb::SQL_TIMESTAMP;
    case fb::blr_bool:
      return fb::SQL_BOOLEAN;
    case fb::blr_text:
      return fb::SQL_TEXT;
    case fb::blr_varying:
    // ArrayText relies on this pairing: it reads both as text ending at the first NUL.
    case fb::blr_cstring:
      return fb::SQL_VARYING;
    default:
      return std::nullopt;
  }
}

}  // namespace vora

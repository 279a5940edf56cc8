/*
 * Sets out the binary contract for SQL work with the client: records that both sides read and
 * write in place, codes that fill request buffers, and a function type per entry point. The isc_
 * calls take a status vector first and handles by address, so a call can set or clear the caller's
 * handle. Rows and parameters travel through XSQLDA, while options and information requests travel
 * as byte strings built from the item codes. Because the functions are bound at run time, the
 * linker cannot catch a signature that differs from the library's.
 */
#pragma once
// The part of the Firebird client API that the SQL dataset components use: database attach and
// creation, transactions, DSQL statements described by XSQLDA, and BLOB streams. Only the
// declarations needed here, with the layouts of the client library's own header; the functions are
// bound at run time from the process's client library, so nothing here is linked.
#include <cstdint>

namespace vora::dsql {

#if defined(_WIN32) && !defined(_WIN64)
// The 32-bit Windows client pops its own arguments, so a pointer type without __stdcall would
// unbalance the stack on each call. 64-bit Windows defines _WIN32 too, hence the second test.
#define VORA_DSQL_CALL __stdcall
#else
#define VORA_DSQL_CALL
#endif

using ISC_STATUS = intptr_t;
using Handle = unsigned int;  // the client library hands out 32-bit handles on every platform

// The library may write any of the 20 elements, and it receives only a pointer, so a shorter array
// would be overrun.
inline constexpr int kStatusLength = 20;
using StatusVector = ISC_STATUS[kStatusLength];

// The 64-bit id under which a row stores a BLOB or an array; the contents are fetched separately
// with it.
struct ISC_QUAD {
  int32_t high;
  uint32_t low;
};

// One column or parameter. The describe calls fill in the type, scale, length and names; the
// caller supplies the two pointers before a fetch or execute.
struct XSQLVAR {
  int16_t sqltype;
  // A power of ten: a stored 12345 with scale -2 means 123.45.
  int16_t sqlscale;
  int16_t sqlsubtype;
  int16_t sqllen;
  // Needs sqllen bytes, and two more for SQL_VARYING, whose text follows a 2-byte length.
  char* sqldata;
  // Holds -1 for NULL; it must point to a valid int16_t whenever the low bit of sqltype is set.
  int16_t* sqlind;
  int16_t sqlname_length;
  // Names are not reliably NUL-terminated, so read them by the length field before each.
  char sqlname[32];
  int16_t relname_length;
  char relname[32];
  int16_t ownname_length;
  char ownname[32];
  int16_t aliasname_length;
  char aliasname[32];
};

// A header followed by sqln entries in one allocation; sqlvar[1] only marks where they begin. Room
// for n entries takes sizeof(XSQLDA) + (n - 1) * sizeof(XSQLVAR) bytes.
struct XSQLDA {
  int16_t version;
  char sqldaid[8];
  int32_t sqldabc;
  // The caller sets sqln to the entries allocated, and the library sets sqld to the entries
  // needed. With sqln 10 and sqld 14 the description is incomplete and must be repeated with more
  // room.
  int16_t sqln;
  int16_t sqld;
  XSQLVAR sqlvar[1];
};

// The description of an array column (isc_array_lookup_bounds): its element type (a BLR type code),
// scale, byte length, and the bounds of each dimension.
struct ISC_ARRAY_BOUND {
  // Both bounds are inclusive: 1 to 5 is five elements, and a lower bound may be zero or negative.
  int16_t lower;
  int16_t upper;
};

struct ISC_ARRAY_DESC {
  uint8_t dtype;
  int8_t scale;
  uint16_t length;
  char field_name[32];
  char relation_name[32];
  // Only the first `dimensions` entries of bounds are meaningful.
  int16_t dimensions;
  int16_t flags;
  ISC_ARRAY_BOUND bounds[16];
};

// Element types of arrays.
inline constexpr uint8_t blr_text = 14;
// These codes are separate from the SQL_ column types: a 32-bit integer is 8 here but 496 in
// sqltype.
inline constexpr uint8_t blr_short = 7;
inline constexpr uint8_t blr_long = 8;
inline constexpr uint8_t blr_quad = 9;
inline constexpr uint8_t blr_float = 10;
inline constexpr uint8_t blr_d_float = 11;
inline constexpr uint8_t blr_sql_date = 12;
inline constexpr uint8_t blr_sql_time = 13;
inline constexpr uint8_t blr_int64 = 16;
inline constexpr uint8_t blr_bool = 23;
inline constexpr uint8_t blr_double = 27;
inline constexpr uint8_t blr_timestamp = 35;
inline constexpr uint8_t blr_varying = 37;
inline constexpr uint8_t blr_cstring = 40;

// One database of a transaction start (isc_start_multiple).
struct TransactionBlock {
  // isc_start_multiple takes an array of these as void*, so no compiler check guards the order and
  // types of the fields.
  Handle* database;
  int tpb_length;
  const char* tpb;
};

inline constexpr int16_t kSqldaVersion1 = 1;
inline constexpr unsigned short kDialect3 = 3;

// Column types (the lowest bit of sqltype says "nullable").
inline constexpr int16_t SQL_TEXT = 452;
// Mask off the nullable bit before comparing: a nullable VARCHAR arrives as 449, not 448.
inline constexpr int16_t SQL_VARYING = 448;
inline constexpr int16_t SQL_SHORT = 500;
inline constexpr int16_t SQL_LONG = 496;
inline constexpr int16_t SQL_FLOAT = 482;
inline constexpr int16_t SQL_DOUBLE = 480;
inline constexpr int16_t SQL_D_FLOAT = 530;
inline constexpr int16_t SQL_TIMESTAMP = 510;
inline constexpr int16_t SQL_BLOB = 520;
inline constexpr int16_t SQL_TYPE_TIME = 560;
inline constexpr int16_t SQL_TYPE_DATE = 570;
inline constexpr int16_t SQL_INT64 = 580;
inline constexpr int16_t SQL_ARRAY = 540;
inline constexpr int16_t SQL_BOOLEAN = 32764;
// Even with the nullable bit set this is 32767, the largest value an int16_t holds.
inline constexpr int16_t SQL_NULL = 32766;

// Closing ends the cursor but keeps the statement prepared for another execution; dropping
// releases the statement and its handle.
inline constexpr unsigned short DSQL_close = 1;
inline constexpr unsigned short DSQL_drop = 2;

// Parameter-block items.
inline constexpr char isc_dpb_version1 = 1;
// Codes have meaning only within their own kind of buffer: 4 is the page size here and
// isc_info_sql_select in an information request.
inline constexpr char isc_dpb_page_size = 4;
inline constexpr char isc_dpb_user_name = 28;
inline constexpr char isc_dpb_password = 29;
inline constexpr char isc_dpb_lc_ctype = 48;
inline constexpr char isc_dpb_sql_dialect = 63;
inline constexpr char isc_tpb_version3 = 3;
inline constexpr char isc_tpb_concurrency = 2;
// A lock conflict is reported at once instead of waiting for the other transaction.
inline constexpr char isc_tpb_nowait = 7;
inline constexpr char isc_tpb_read = 8;
inline constexpr char isc_tpb_write = 9;
inline constexpr char isc_tpb_read_committed = 15;
// With read committed, reads the latest committed version of a row even while another transaction
// has a newer uncommitted one.
inline constexpr char isc_tpb_rec_version = 17;

// Information items.
inline constexpr char isc_info_end = 1;
// Ends an answer that did not fit the buffer; what came before it is still usable.
inline constexpr char isc_info_truncated = 2;
inline constexpr char isc_info_req_insert_count = 14;
inline constexpr char isc_info_req_update_count = 15;
inline constexpr char isc_info_req_delete_count = 16;
inline constexpr char isc_info_sql_select = 4;
inline constexpr char isc_info_sql_describe_vars = 7;
inline constexpr char isc_info_sql_describe_end = 8;
inline constexpr char isc_info_sql_sqlda_seq = 9;
inline constexpr char isc_info_sql_sqlda_start = 20;
inline constexpr char isc_info_sql_stmt_type = 21;
inline constexpr char isc_info_sql_relation_alias = 25;
inline constexpr char isc_info_sql_records = 23;

// Statement types answered for isc_info_sql_stmt_type.
inline constexpr int isc_info_sql_stmt_select = 1;
// SELECT ... FOR UPDATE has its own type, so a test for isc_info_sql_stmt_select alone misses it.
inline constexpr int isc_info_sql_stmt_select_for_upd = 12;

// Status codes.
inline constexpr ISC_STATUS isc_segment = 335544366L;
// Marks the normal end of a BLOB, whereas isc_segment means that part of the current segment is
// still to be read; neither is a failure when reading.
inline constexpr ISC_STATUS isc_segstr_eof = 335544367L;

using isc_attach_database_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, short, const char*, Handle*, short,
                                                        const char*);
using isc_create_database_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, short, const char*, Handle*, short,
                                                        const char*, short);
using isc_detach_database_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*);
using isc_drop_database_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*);
using isc_start_multiple_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, short, void*);
using isc_commit_transaction_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*);
using isc_rollback_transaction_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*);
using isc_dsql_allocate_statement_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, Handle*);
using isc_dsql_prepare_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, Handle*, unsigned short,
                                                     const char*, unsigned short, XSQLDA*);
using isc_dsql_describe_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, unsigned short, XSQLDA*);
using isc_dsql_describe_bind_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, unsigned short, XSQLDA*);
using isc_dsql_execute_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, Handle*, unsigned short,
                                                     const XSQLDA*);
using isc_dsql_execute_immediate_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, Handle*, unsigned short,
                                                               const char*, unsigned short, const XSQLDA*);
using isc_dsql_fetch_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, unsigned short, const XSQLDA*);
using isc_dsql_free_statement_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, unsigned short);
using isc_dsql_sql_info_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, short, const char*, short, char*);
using isc_open_blob2_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, Handle*, Handle*, ISC_QUAD*,
                                                   unsigned short, const unsigned char*);
using isc_create_blob2_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, Handle*, Handle*, ISC_QUAD*, short,
                                                     const char*);
using isc_get_segment_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, unsigned short*, unsigned short,
                                                    char*);
using isc_put_segment_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, unsigned short, const char*);
using isc_close_blob_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*);
using isc_cancel_blob_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*);
using isc_array_lookup_bounds_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, Handle*, const char*,
                                                            const char*, ISC_ARRAY_DESC*);
using isc_array_get_slice_t = ISC_STATUS VORA_DSQL_CALL(ISC_STATUS*, Handle*, Handle*, ISC_QUAD*,
                                                        const ISC_ARRAY_DESC*, void*, int32_t*);
using fb_interpret_t = int32_t VORA_DSQL_CALL(char*, unsigned int, const ISC_STATUS**);

}  // namespace vora::dsql

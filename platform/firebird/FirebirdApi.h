#pragma once
// The part of the Firebird client API this program uses, for the service calls and the SQL calls
// alike. The cross compilers have no ibase.h, so the declarations live here, under the client's own
// names and with the types its header gives them on each target; tests/compile/FirebirdApiCheck.cpp
// proves every one against the packaged ibase.h in the native, win64 and win32 builds. The entry
// points are bound at run time from the process's client library (ClientLibrary), never linked.
//
// Names: what ibase.h declares keeps its name here (ISC_STATUS, XSQLVAR, SQL_TEXT, isc_dpb_user_name);
// the type of an entry point is its name with "_t"; StatusVector, Handle and TransactionBlock are
// ours, for what the header leaves unnamed or declares only as a macro.
#include <cstdint>

// The calling convention of the entry points: stdcall on Windows (which x64 ignores), as ISC_EXPORT.
#ifdef _WIN32
#define VORA_FB_CALL __stdcall
#else
#define VORA_FB_CALL
#endif

namespace vora::fb {

using ISC_STATUS = std::intptr_t;
// 32 bits everywhere, but "long" where long has 32 bits (Windows, 32-bit Linux), as the header says.
#if defined(_LP64) || defined(__LP64__) || defined(__arch64__)
using ISC_LONG = int;
using ISC_ULONG = unsigned int;
#else
using ISC_LONG = long;
using ISC_ULONG = unsigned long;
#endif

// Database, transaction, statement, BLOB and service handles (FB_API_HANDLE): a number on 64-bit
// targets, a pointer on 32-bit ones; zero is "no handle" on both.
#if defined(_LP64) || defined(__LP64__) || defined(__arch64__) || defined(_WIN64)
using Handle = unsigned int;
#else
using Handle = void*;
#endif

inline constexpr int ISC_STATUS_LENGTH = 20;
using StatusVector = ISC_STATUS[ISC_STATUS_LENGTH];

struct ISC_QUAD {
  ISC_LONG gds_quad_high;
  ISC_ULONG gds_quad_low;
};

struct XSQLVAR {
  std::int16_t sqltype;
  std::int16_t sqlscale;
  std::int16_t sqlsubtype;
  std::int16_t sqllen;
  char* sqldata;
  std::int16_t* sqlind;
  std::int16_t sqlname_length;
  char sqlname[32];
  std::int16_t relname_length;
  char relname[32];
  std::int16_t ownname_length;
  char ownname[32];
  std::int16_t aliasname_length;
  char aliasname[32];
};

struct XSQLDA {
  std::int16_t version;
  char sqldaid[8];
  ISC_LONG sqldabc;
  std::int16_t sqln;
  std::int16_t sqld;
  XSQLVAR sqlvar[1];
};

// The description of an array column (isc_array_lookup_bounds): its element type (a blr_ code),
// scale, byte length, names, and the bounds of each dimension.
struct ISC_ARRAY_BOUND {
  short array_bound_lower;
  short array_bound_upper;
};

struct ISC_ARRAY_DESC {
  unsigned char array_desc_dtype;
  char array_desc_scale;  // signed: the compilers here make char signed, as the header assumes
  unsigned short array_desc_length;
  char array_desc_field_name[32];
  char array_desc_relation_name[32];
  short array_desc_dimensions;
  short array_desc_flags;
  ISC_ARRAY_BOUND array_desc_bounds[16];
};

// One database of a transaction start (isc_start_multiple takes an array of them as void*; ibase.h
// has no declaration of it, the client library reads it as these three fields).
struct TransactionBlock {
  Handle* database;
  int tpb_length;
  const char* tpb;
};

// Status vector clusters.
inline constexpr ISC_STATUS isc_arg_end = 0;
inline constexpr ISC_STATUS isc_arg_gds = 1;
inline constexpr ISC_STATUS isc_arg_string = 2;
inline constexpr ISC_STATUS isc_arg_cstring = 3;
inline constexpr ISC_STATUS isc_arg_number = 4;
inline constexpr ISC_STATUS isc_arg_interpreted = 5;
inline constexpr ISC_STATUS isc_arg_warning = 18;
inline constexpr ISC_STATUS isc_arg_sql_state = 19;

// Error codes the program or its callers tell apart.
inline constexpr ISC_STATUS isc_deadlock = 335544336L;
inline constexpr ISC_STATUS isc_lock_conflict = 335544345L;
inline constexpr ISC_STATUS isc_no_dup = 335544349L;
inline constexpr ISC_STATUS isc_segment = 335544366L;
inline constexpr ISC_STATUS isc_segstr_eof = 335544367L;
inline constexpr ISC_STATUS isc_update_conflict = 335544451L;
inline constexpr ISC_STATUS isc_foreign_key = 335544466L;
inline constexpr ISC_STATUS isc_login = 335544472L;
inline constexpr ISC_STATUS isc_unique_key_violation = 335544665L;
inline constexpr ISC_STATUS isc_concurrent_transaction = 335544878L;

// Service parameter block items.
inline constexpr char isc_spb_version = 2;
inline constexpr char isc_spb_current_version = 2;
inline constexpr char isc_spb_user_name = 28;
inline constexpr char isc_spb_password = 29;

// Database parameter block items.
inline constexpr char isc_dpb_version1 = 1;
inline constexpr char isc_dpb_page_size = 4;
inline constexpr char isc_dpb_user_name = 28;
inline constexpr char isc_dpb_password = 29;
inline constexpr char isc_dpb_lc_ctype = 48;
inline constexpr char isc_dpb_sql_dialect = 63;

// Transaction parameter block items.
inline constexpr char isc_tpb_version3 = 3;
inline constexpr char isc_tpb_concurrency = 2;
inline constexpr char isc_tpb_nowait = 7;
inline constexpr char isc_tpb_read = 8;
inline constexpr char isc_tpb_write = 9;
inline constexpr char isc_tpb_read_committed = 15;
inline constexpr char isc_tpb_rec_version = 17;

// Information items: common, service, statement.
inline constexpr char isc_info_end = 1;
inline constexpr char isc_info_truncated = 2;
inline constexpr char isc_info_svc_version = 54;
inline constexpr char isc_info_svc_server_version = 55;
inline constexpr char isc_info_svc_implementation = 56;
inline constexpr char isc_info_req_insert_count = 14;
inline constexpr char isc_info_req_update_count = 15;
inline constexpr char isc_info_req_delete_count = 16;
inline constexpr char isc_info_sql_select = 4;
inline constexpr char isc_info_sql_describe_vars = 7;
inline constexpr char isc_info_sql_describe_end = 8;
inline constexpr char isc_info_sql_sqlda_seq = 9;
inline constexpr char isc_info_sql_sqlda_start = 20;
inline constexpr char isc_info_sql_stmt_type = 21;
inline constexpr char isc_info_sql_records = 23;
inline constexpr char isc_info_sql_relation_alias = 25;

// Statement types answered for isc_info_sql_stmt_type.
inline constexpr int isc_info_sql_stmt_select = 1;
inline constexpr int isc_info_sql_stmt_select_for_upd = 12;

// What isc_dsql_fetch returns when the cursor has no more rows (ibase.h gives it no name).
inline constexpr ISC_STATUS kEndOfCursor = 100;

// XSQLDA version, SQL dialect, free_statement options.
inline constexpr std::int16_t SQLDA_VERSION1 = 1;
inline constexpr unsigned short SQL_DIALECT_V6 = 3;
inline constexpr unsigned short DSQL_close = 1;
inline constexpr unsigned short DSQL_drop = 2;

// Column types (the lowest bit of sqltype says "nullable").
inline constexpr std::int16_t SQL_TEXT = 452;
inline constexpr std::int16_t SQL_VARYING = 448;
inline constexpr std::int16_t SQL_SHORT = 500;
inline constexpr std::int16_t SQL_LONG = 496;
inline constexpr std::int16_t SQL_FLOAT = 482;
inline constexpr std::int16_t SQL_DOUBLE = 480;
inline constexpr std::int16_t SQL_D_FLOAT = 530;
inline constexpr std::int16_t SQL_TIMESTAMP = 510;
inline constexpr std::int16_t SQL_BLOB = 520;
inline constexpr std::int16_t SQL_ARRAY = 540;
inline constexpr std::int16_t SQL_TYPE_TIME = 560;
inline constexpr std::int16_t SQL_TYPE_DATE = 570;
inline constexpr std::int16_t SQL_INT64 = 580;
inline constexpr std::int16_t SQL_BOOLEAN = 32764;
inline constexpr std::int16_t SQL_NULL = 32766;

// Element types of arrays (array_desc_dtype).
inline constexpr unsigned char blr_short = 7;
inline constexpr unsigned char blr_long = 8;
inline constexpr unsigned char blr_quad = 9;
inline constexpr unsigned char blr_float = 10;
inline constexpr unsigned char blr_d_float = 11;
inline constexpr unsigned char blr_sql_date = 12;
inline constexpr unsigned char blr_sql_time = 13;
inline constexpr unsigned char blr_text = 14;
inline constexpr unsigned char blr_int64 = 16;
inline constexpr unsigned char blr_bool = 23;
inline constexpr unsigned char blr_double = 27;
inline constexpr unsigned char blr_timestamp = 35;
inline constexpr unsigned char blr_varying = 37;
inline constexpr unsigned char blr_cstring = 40;

// Entry points. Status and messages:
using fb_interpret_t = ISC_LONG VORA_FB_CALL(char*, unsigned int, const ISC_STATUS**);
// The interpreter of libraries older than fb_interpret; it writes at most 1024 bytes.
using isc_interprete_t = ISC_LONG VORA_FB_CALL(char*, ISC_STATUS**);
using isc_sqlcode_t = ISC_LONG VORA_FB_CALL(const ISC_STATUS*);
using isc_vax_integer_t = ISC_LONG VORA_FB_CALL(const char*, short);

// Services:
using isc_service_attach_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, unsigned short, const char*, Handle*,
                                                     unsigned short, const char*);
using isc_service_detach_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*);
using isc_service_query_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, ISC_LONG* reserved, unsigned short,
                                                    const char*, unsigned short, const char*, unsigned short,
                                                    char*);

// Databases, transactions, statements, BLOBs:
using isc_attach_database_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, short, const char*, Handle*, short,
                                                      const char*);
using isc_create_database_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, short, const char*, Handle*, short,
                                                      const char*, short);
using isc_detach_database_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*);
using isc_drop_database_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*);
using isc_start_multiple_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, short, void*);
using isc_commit_transaction_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*);
using isc_rollback_transaction_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*);
using isc_dsql_allocate_statement_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, Handle*);
using isc_dsql_prepare_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, Handle*, unsigned short, const char*,
                                                   unsigned short, XSQLDA*);
using isc_dsql_describe_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, unsigned short, XSQLDA*);
using isc_dsql_describe_bind_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, unsigned short, XSQLDA*);
using isc_dsql_execute_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, Handle*, unsigned short,
                                                   const XSQLDA*);
using isc_dsql_execute_immediate_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, Handle*, unsigned short,
                                                             const char*, unsigned short, const XSQLDA*);
using isc_dsql_fetch_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, unsigned short, const XSQLDA*);
using isc_dsql_free_statement_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, unsigned short);
using isc_dsql_sql_info_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, short, const char*, short, char*);
using isc_open_blob2_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, Handle*, Handle*, ISC_QUAD*,
                                                 unsigned short, const unsigned char*);
using isc_create_blob2_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, Handle*, Handle*, ISC_QUAD*, short,
                                                   const char*);
using isc_get_segment_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, unsigned short*, unsigned short,
                                                  char*);
using isc_put_segment_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, unsigned short, const char*);
using isc_close_blob_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*);
using isc_cancel_blob_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*);

// Arrays (read only):
using isc_array_lookup_bounds_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, Handle*, const char*,
                                                          const char*, ISC_ARRAY_DESC*);
using isc_array_get_slice_t = ISC_STATUS VORA_FB_CALL(ISC_STATUS*, Handle*, Handle*, ISC_QUAD*,
                                                      const ISC_ARRAY_DESC*, void*, ISC_LONG*);

}  // namespace vora::fb

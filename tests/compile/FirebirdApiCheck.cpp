// Proves the client declarations of platform/firebird/FirebirdApi.h against the client library's
// own header, ibase.h as Debian's firebird-dev packages it, for the target being built: native
// x86_64 Linux, and x86_64 and i686 Windows, where mingw defines _WIN32 and ibase.h's ISC_EXPORT
// becomes __stdcall. Nothing here runs: the file compiles, or the build stops at the declaration
// that differs. It is the only check that the 32-bit release build calls the library correctly.
#include <cstddef>
#include <type_traits>

#include "platform/firebird/FirebirdApi.h"
#include "platform/firebird/SqlEntryPoints.h"

// Constants. ibase.h declares most of them as macros of the same names, so our values are taken
// before it is included and compared after.
// clang-format off
#define VORA_FB_CONSTANTS(X)                                                                          \
  X(ISC_STATUS_LENGTH)                                                                                \
  X(isc_arg_end) X(isc_arg_gds) X(isc_arg_string) X(isc_arg_cstring) X(isc_arg_number)                \
  X(isc_arg_interpreted) X(isc_arg_warning) X(isc_arg_sql_state)                                      \
  X(isc_deadlock) X(isc_lock_conflict) X(isc_no_dup) X(isc_segment) X(isc_segstr_eof)                 \
  X(isc_update_conflict) X(isc_foreign_key) X(isc_login) X(isc_unique_key_violation)                  \
  X(isc_concurrent_transaction)                                                                       \
  X(isc_spb_version) X(isc_spb_current_version) X(isc_spb_user_name) X(isc_spb_password)              \
  X(isc_dpb_version1) X(isc_dpb_page_size) X(isc_dpb_user_name) X(isc_dpb_password)                   \
  X(isc_dpb_sql_dialect) X(isc_dpb_lc_ctype)                                                          \
  X(isc_tpb_version3) X(isc_tpb_concurrency) X(isc_tpb_nowait) X(isc_tpb_read) X(isc_tpb_write)       \
  X(isc_tpb_read_committed) X(isc_tpb_rec_version)                                                    \
  X(isc_info_end) X(isc_info_truncated) X(isc_info_svc_version) X(isc_info_svc_server_version)        \
  X(isc_info_svc_implementation) X(isc_info_req_insert_count) X(isc_info_req_update_count)            \
  X(isc_info_req_delete_count) X(isc_info_sql_stmt_type) X(isc_info_sql_records)                      \
  X(isc_info_sql_select) X(isc_info_sql_describe_vars) X(isc_info_sql_describe_end)                   \
  X(isc_info_sql_sqlda_seq) X(isc_info_sql_sqlda_start) X(isc_info_sql_relation_alias)                \
  X(isc_info_sql_stmt_select) X(isc_info_sql_stmt_select_for_upd)                                     \
  X(SQLDA_VERSION1) X(SQL_DIALECT_V6) X(DSQL_close) X(DSQL_drop)                                      \
  X(SQL_TEXT) X(SQL_VARYING) X(SQL_SHORT) X(SQL_LONG) X(SQL_FLOAT) X(SQL_DOUBLE) X(SQL_D_FLOAT)       \
  X(SQL_TIMESTAMP) X(SQL_BLOB) X(SQL_TYPE_TIME) X(SQL_TYPE_DATE) X(SQL_INT64) X(SQL_BOOLEAN)          \
  X(SQL_NULL) X(SQL_ARRAY)                                                                            \
  X(blr_short) X(blr_long) X(blr_quad) X(blr_float) X(blr_d_float) X(blr_sql_date) X(blr_sql_time)    \
  X(blr_text) X(blr_int64) X(blr_bool) X(blr_double) X(blr_timestamp) X(blr_varying) X(blr_cstring)

// Every entry point the program binds; ours is the type named <entry point>_t. The SQL calls are
// the list the loader binds (SqlEntryPoints.h); the others are bound by name where they are used.
#define VORA_FB_ENTRY_POINTS(X)                                                                       \
  X(fb_interpret) X(isc_interprete) X(isc_sqlcode)                                                    \
  X(isc_service_attach) X(isc_service_detach) X(isc_service_query)                                    \
  X(isc_array_lookup_bounds) X(isc_array_get_slice)

#define VORA_XSQLVAR_FIELDS(X)                                                                        \
  X(XSQLVAR, sqltype) X(XSQLVAR, sqlscale) X(XSQLVAR, sqlsubtype) X(XSQLVAR, sqllen)                  \
  X(XSQLVAR, sqldata) X(XSQLVAR, sqlind) X(XSQLVAR, sqlname_length) X(XSQLVAR, sqlname)               \
  X(XSQLVAR, relname_length) X(XSQLVAR, relname) X(XSQLVAR, ownname_length) X(XSQLVAR, ownname)       \
  X(XSQLVAR, aliasname_length) X(XSQLVAR, aliasname)
#define VORA_XSQLDA_FIELDS(X)                                                                         \
  X(XSQLDA, version) X(XSQLDA, sqldaid) X(XSQLDA, sqldabc) X(XSQLDA, sqln) X(XSQLDA, sqld)            \
  X(XSQLDA, sqlvar)
#define VORA_ISC_QUAD_FIELDS(X) X(ISC_QUAD, gds_quad_high) X(ISC_QUAD, gds_quad_low)
#define VORA_ISC_ARRAY_BOUND_FIELDS(X)                                                                \
  X(ISC_ARRAY_BOUND, array_bound_lower) X(ISC_ARRAY_BOUND, array_bound_upper)
#define VORA_ISC_ARRAY_DESC_FIELDS(X)                                                                 \
  X(ISC_ARRAY_DESC, array_desc_dtype) X(ISC_ARRAY_DESC, array_desc_scale)                             \
  X(ISC_ARRAY_DESC, array_desc_length) X(ISC_ARRAY_DESC, array_desc_field_name)                       \
  X(ISC_ARRAY_DESC, array_desc_relation_name) X(ISC_ARRAY_DESC, array_desc_dimensions)                \
  X(ISC_ARRAY_DESC, array_desc_flags) X(ISC_ARRAY_DESC, array_desc_bounds)
// clang-format on

namespace ours {
#define VORA_TAKE_OURS(name) constexpr long long name##_value = vora::fb::name;
VORA_FB_CONSTANTS(VORA_TAKE_OURS)
#undef VORA_TAKE_OURS
}  // namespace ours

#include <ibase.h>

#define VORA_CHECK_CONSTANT(name) \
  static_assert(ours::name##_value == static_cast<long long>(name), #name " differs from ibase.h");
VORA_FB_CONSTANTS(VORA_CHECK_CONSTANT)

// Types: the same types, not only the same sizes, so that the entry points' types below match.
static_assert(std::is_same_v<vora::fb::ISC_STATUS, ::ISC_STATUS>);
static_assert(std::is_same_v<vora::fb::ISC_LONG, ::ISC_LONG>);
static_assert(std::is_same_v<vora::fb::ISC_ULONG, ::ISC_ULONG>);
static_assert(std::is_same_v<vora::fb::Handle, ::FB_API_HANDLE>);
static_assert(std::is_same_v<vora::fb::StatusVector, ::ISC_STATUS_ARRAY>);

// Entry points. Our type of each, with our structures (proven below to have the header's layout)
// put back as the header's, is the type ibase.h declares, calling convention included; so the
// header's function converts to our pointer type without a cast, and where no structure is passed
// that is checked literally.
template <typename T>
struct HeaderType {
  using type = T;
};
template <typename T>
struct HeaderType<T*> {
  using type = typename HeaderType<T>::type*;
};
template <typename T>
struct HeaderType<const T> {
  using type = const typename HeaderType<T>::type;
};
template <>
struct HeaderType<vora::fb::XSQLDA> {
  using type = ::XSQLDA;
};
template <>
struct HeaderType<vora::fb::ISC_QUAD> {
  using type = ::ISC_QUAD;
};
template <>
struct HeaderType<vora::fb::ISC_ARRAY_DESC> {
  using type = ::ISC_ARRAY_DESC;
};
template <typename R, typename... P>
struct HeaderType<R(P...)> {
  using type = R(typename HeaderType<P>::type...);
};
#if defined(_WIN32) && !defined(_WIN64)
// Only 32-bit Windows tells stdcall from the default convention; elsewhere this is the one above.
template <typename R, typename... P>
struct HeaderType<R __stdcall(P...)> {
  using type = R __stdcall(typename HeaderType<P>::type...);
};
#endif
template <typename Ours>
constexpr bool kPassesStructures = !std::is_same_v<typename HeaderType<Ours>::type, Ours>;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // isc_interprete is marked deprecated
#define VORA_CHECK_ENTRY_POINT(name)                                                    \
  static_assert(std::is_same_v<decltype(::name), HeaderType<vora::fb::name##_t>::type>, \
                #name " is not of the type ibase.h declares");                          \
  static_assert(kPassesStructures<vora::fb::name##_t> ||                                \
                    std::is_convertible_v<decltype(&::name), vora::fb::name##_t*>,      \
                #name " needs a cast");
VORA_FB_ENTRY_POINTS(VORA_CHECK_ENTRY_POINT)
#define VORA_CHECK_SQL_ENTRY_POINT(name) VORA_CHECK_ENTRY_POINT(isc_##name)
VORA_FB_SQL_ENTRY_POINTS(VORA_CHECK_SQL_ENTRY_POINT)
#pragma GCC diagnostic pop

// Structures passed to the library: size, alignment, and each field's offset and size.
#define VORA_CHECK_FIELD(type, field)                                                                    \
  static_assert(offsetof(vora::fb::type, field) == offsetof(::type, field), #type "." #field " offset"); \
  static_assert(sizeof(vora::fb::type::field) == sizeof(::type::field), #type "." #field " size");
#define VORA_CHECK_STRUCT(type)                                           \
  static_assert(sizeof(vora::fb::type) == sizeof(::type), #type " size"); \
  static_assert(alignof(vora::fb::type) == alignof(::type), #type " alignment");
VORA_CHECK_STRUCT(XSQLVAR)
VORA_XSQLVAR_FIELDS(VORA_CHECK_FIELD)
VORA_CHECK_STRUCT(XSQLDA)
VORA_XSQLDA_FIELDS(VORA_CHECK_FIELD)
VORA_CHECK_STRUCT(ISC_QUAD)
VORA_ISC_QUAD_FIELDS(VORA_CHECK_FIELD)
VORA_CHECK_STRUCT(ISC_ARRAY_BOUND)
VORA_ISC_ARRAY_BOUND_FIELDS(VORA_CHECK_FIELD)
VORA_CHECK_STRUCT(ISC_ARRAY_DESC)
VORA_ISC_ARRAY_DESC_FIELDS(VORA_CHECK_FIELD)
// The array description's fields are also of the header's types (the sign of the element type and
// of the scale included); its bounds are ISC_ARRAY_BOUND, proven above.
#define VORA_CHECK_FIELD_TYPE(type, field)                                                \
  static_assert(std::is_same_v<decltype(vora::fb::type::field), decltype(::type::field)>, \
                #type "." #field " type");
VORA_ISC_ARRAY_BOUND_FIELDS(VORA_CHECK_FIELD_TYPE)
VORA_CHECK_FIELD_TYPE(ISC_ARRAY_DESC, array_desc_dtype)
VORA_CHECK_FIELD_TYPE(ISC_ARRAY_DESC, array_desc_scale)
VORA_CHECK_FIELD_TYPE(ISC_ARRAY_DESC, array_desc_length)
VORA_CHECK_FIELD_TYPE(ISC_ARRAY_DESC, array_desc_field_name)
VORA_CHECK_FIELD_TYPE(ISC_ARRAY_DESC, array_desc_relation_name)
VORA_CHECK_FIELD_TYPE(ISC_ARRAY_DESC, array_desc_dimensions)
VORA_CHECK_FIELD_TYPE(ISC_ARRAY_DESC, array_desc_flags)

// The transaction block of isc_start_multiple, which ibase.h passes as void* and does not declare:
// the client library reads a database handle pointer, an int length and a pointer to the block
// (the "long" of older manuals is 64 bits on Linux x86_64, which the library does not read).
using vora::fb::TransactionBlock;
static_assert(std::is_same_v<decltype(TransactionBlock::database), ::isc_db_handle*>);
static_assert(std::is_same_v<decltype(TransactionBlock::tpb_length), int>);
static_assert(std::is_same_v<decltype(TransactionBlock::tpb), const ::ISC_SCHAR*>);
static_assert(offsetof(TransactionBlock, database) == 0);
static_assert(offsetof(TransactionBlock, tpb_length) == sizeof(void*));
static_assert(offsetof(TransactionBlock, tpb) == 2 * sizeof(void*));
static_assert(sizeof(TransactionBlock) == 3 * sizeof(void*));

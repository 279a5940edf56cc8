#pragma once
// The client library's SQL entry points, named once. X(name) stands for the entry point isc_<name>,
// whose type is fb::isc_<name>_t (FirebirdApi.h): SqlApi (FirebirdSql.h) binds each one to a member
// of that name, and tests/compile/FirebirdApiCheck.cpp proves each one against ibase.h.
// clang-format off
#define VORA_FB_SQL_ENTRY_POINTS(X)                                                                 \
  X(attach_database) X(create_database) X(detach_database) X(drop_database)                         \
  X(start_multiple) X(commit_transaction) X(rollback_transaction)                                   \
  X(dsql_allocate_statement) X(dsql_prepare) X(dsql_describe) X(dsql_describe_bind)                 \
  X(dsql_execute) X(dsql_execute_immediate) X(dsql_fetch) X(dsql_free_statement) X(dsql_sql_info)   \
  X(open_blob2) X(create_blob2) X(get_segment) X(put_segment) X(close_blob) X(cancel_blob)          \
  X(vax_integer)
// clang-format on

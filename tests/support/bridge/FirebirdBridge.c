/* A Wine builtin gds32.dll that lets Windows programs under Wine reach the real Firebird server: each
 * entry point the program binds (the service calls of the probes and the SQL calls of the dataset
 * components) takes the Windows calling convention and calls the same function of libfbclient.so.2.
 * On Windows x64 and Linux x86_64 the client types and the XSQLDA layout have the same sizes, so the
 * arguments pass as they are. Built with winegcc; ibase.h is not included because winegcc defines
 * _WIN32. */
#include <stdint.h>
#include <windef.h>

/* A status element may hold a number or a string's address, so it is pointer wide, 8 bytes on x64.
   The return values below use the same type, and a narrower one would cut them. */
typedef intptr_t bridge_status;
/* A client handle is a 4-byte number even on 64-bit. It sits in the caller's memory and travels by
   address, so the client can fill it on attach and zero it on release, and the bridge keeps no
   table of its own. */
typedef unsigned int bridge_handle;

/* Status, messages, numbers. */

int fb_interpret(char*, unsigned int, const bridge_status**);
/* Meant to be called in a loop: each call writes one message and moves *status past the part it
   used, which is why a pointer to the pointer goes through; 0 means no message is left. */
int WINAPI bridge_interpret(char* buffer, unsigned int buffer_length, const bridge_status** status) {
  return fb_interpret(buffer, buffer_length, status);
}

int isc_sqlcode(const bridge_status*);
int WINAPI bridge_sqlcode(const bridge_status* status) {
  return isc_sqlcode(status);
}

int isc_vax_integer(const char*, short);
/* Reads a little-endian number from a reply buffer, whatever its alignment: bytes 10 27 (hex) with
   length 2 give 0x2710, which is 10000. */
int WINAPI bridge_vax_integer(const char* bytes, short length) {
  return isc_vax_integer(bytes, length);
}

/* Services. */

bridge_status isc_service_attach(bridge_status*, unsigned short, const char*, bridge_handle*, unsigned short,
                                 const char*);
/* Six arguments show what a wrapper does: Windows x64 passes four in registers and two on the
   stack, Linux x86_64 all six in registers. The compiler moves them because WINAPI marks only the
   outer function. */
bridge_status WINAPI bridge_service_attach(bridge_status* status, unsigned short name_length, const char* name,
                                           bridge_handle* handle, unsigned short spb_length, const char* spb) {
  return isc_service_attach(status, name_length, name, handle, spb_length, spb);
}

bridge_status isc_service_detach(bridge_status*, bridge_handle*);
bridge_status WINAPI bridge_service_detach(bridge_status* status, bridge_handle* handle) {
  return isc_service_detach(status, handle);
}

bridge_status isc_service_query(bridge_status*, bridge_handle*, int*, unsigned short, const char*, unsigned short,
                                const char*, unsigned short, char*);
/* Of nine arguments the caller puts five on the stack, while the client expects three there. Each
   length belongs to the buffer that follows it; two swapped unsigned shorts would still compile. */
bridge_status WINAPI bridge_service_query(bridge_status* status, bridge_handle* handle, int* reserved,
                                          unsigned short send_length, const char* send_items,
                                          unsigned short request_length, const char* request_items,
                                          unsigned short buffer_length, char* buffer) {
  return isc_service_query(status, handle, reserved, send_length, send_items, request_length, request_items,
                           buffer_length, buffer);
}

/* Databases, transactions, statements, BLOBs. */

bridge_status isc_attach_database(bridge_status*, short, const char*, bridge_handle*, short, const char*);
/* A name_length of 0 means a NUL-terminated name. The client refuses a handle that is not zero at
   the call, so the caller has to clear it first. */
bridge_status WINAPI bridge_attach_database(bridge_status* status, short name_length, const char* name,
                                            bridge_handle* database, short dpb_length, const char* dpb) {
  return isc_attach_database(status, name_length, name, database, dpb_length, dpb);
}

bridge_status isc_create_database(bridge_status*, short, const char*, bridge_handle*, short, const char*,
                                  short);
bridge_status WINAPI bridge_create_database(bridge_status* status, short name_length, const char* name,
                                            bridge_handle* database, short dpb_length, const char* dpb,
                                            short type) {
  return isc_create_database(status, name_length, name, database, dpb_length, dpb, type);
}

bridge_status isc_detach_database(bridge_status*, bridge_handle*);
bridge_status WINAPI bridge_detach_database(bridge_status* status, bridge_handle* database) {
  return isc_detach_database(status, database);
}

bridge_status isc_drop_database(bridge_status*, bridge_handle*);
/* Deletes the database and ends the attachment, so no detach follows a success. */
bridge_status WINAPI bridge_drop_database(bridge_status* status, bridge_handle* database) {
  return isc_drop_database(status, database);
}

bridge_status isc_start_multiple(bridge_status*, bridge_handle*, short, void*);
/* blocks points to count entries in a row, each with a database handle's address, a parameter
   length and a parameter address. They pass untyped, so the layout must be the client's own: on
   x64 the two pointers sit at offsets 0 and 16. */
bridge_status WINAPI bridge_start_multiple(bridge_status* status, bridge_handle* transaction, short count,
                                           void* blocks) {
  return isc_start_multiple(status, transaction, count, blocks);
}

bridge_status isc_commit_transaction(bridge_status*, bridge_handle*);
/* Zeroes the handle on success; after a failure the transaction is still open, and the caller can
   roll back with the same handle. */
bridge_status WINAPI bridge_commit_transaction(bridge_status* status, bridge_handle* transaction) {
  return isc_commit_transaction(status, transaction);
}

bridge_status isc_rollback_transaction(bridge_status*, bridge_handle*);
bridge_status WINAPI bridge_rollback_transaction(bridge_status* status, bridge_handle* transaction) {
  return isc_rollback_transaction(status, transaction);
}

bridge_status isc_dsql_allocate_statement(bridge_status*, bridge_handle*, bridge_handle*);
bridge_status WINAPI bridge_dsql_allocate_statement(bridge_status* status, bridge_handle* database,
                                                    bridge_handle* statement) {
  return isc_dsql_allocate_statement(status, database, statement);
}

bridge_status isc_dsql_prepare(bridge_status*, bridge_handle*, bridge_handle*, unsigned short, const char*,
                               unsigned short, void*);
/* A length of 0 tells the client that sql ends at its NUL. When sqlda is given it receives the
   output columns: if sqld comes back larger than sqln, the caller has to enlarge the area and
   describe again. */
bridge_status WINAPI bridge_dsql_prepare(bridge_status* status, bridge_handle* transaction,
                                         bridge_handle* statement, unsigned short length, const char* sql,
                                         unsigned short dialect, void* sqlda) {
  return isc_dsql_prepare(status, transaction, statement, length, sql, dialect, sqlda);
}

bridge_status isc_dsql_describe(bridge_status*, bridge_handle*, unsigned short, void*);
bridge_status WINAPI bridge_dsql_describe(bridge_status* status, bridge_handle* statement,
                                          unsigned short dialect, void* sqlda) {
  return isc_dsql_describe(status, statement, dialect, sqlda);
}

bridge_status isc_dsql_describe_bind(bridge_status*, bridge_handle*, unsigned short, void*);
/* Fills the area with the statement's input parameters, where describe fills it with the output
   columns; the signatures are alike, so a mix-up would compile. */
bridge_status WINAPI bridge_dsql_describe_bind(bridge_status* status, bridge_handle* statement,
                                               unsigned short dialect, void* sqlda) {
  return isc_dsql_describe_bind(status, statement, dialect, sqlda);
}

bridge_status isc_dsql_execute(bridge_status*, bridge_handle*, bridge_handle*, unsigned short, const void*);
bridge_status WINAPI bridge_dsql_execute(bridge_status* status, bridge_handle* transaction,
                                         bridge_handle* statement, unsigned short dialect,
                                         const void* sqlda) {
  return isc_dsql_execute(status, transaction, statement, dialect, sqlda);
}

bridge_status isc_dsql_execute_immediate(bridge_status*, bridge_handle*, bridge_handle*, unsigned short,
                                         const char*, unsigned short, const void*);
/* Takes the database before the transaction, where execute takes the transaction and then the
   statement. All are bridge_handle*, so the compiler cannot catch a swap. */
bridge_status WINAPI bridge_dsql_execute_immediate(bridge_status* status, bridge_handle* database,
                                                   bridge_handle* transaction, unsigned short length,
                                                   const char* sql, unsigned short dialect,
                                                   const void* sqlda) {
  return isc_dsql_execute_immediate(status, database, transaction, length, sql, dialect, sqlda);
}

bridge_status isc_dsql_fetch(bridge_status*, bridge_handle*, unsigned short, const void*);
/* The return value says more than success: 0 is a row, 100 the end of the rows, anything else an
   error. It goes back unchanged so that a caller's loop can end. */
bridge_status WINAPI bridge_dsql_fetch(bridge_status* status, bridge_handle* statement,
                                       unsigned short dialect, const void* sqlda) {
  return isc_dsql_fetch(status, statement, dialect, sqlda);
}

bridge_status isc_dsql_free_statement(bridge_status*, bridge_handle*, unsigned short);
/* option decides whether only the cursor is closed, leaving the statement ready to execute again,
   or the statement itself is freed. */
bridge_status WINAPI bridge_dsql_free_statement(bridge_status* status, bridge_handle* statement,
                                                unsigned short option) {
  return isc_dsql_free_statement(status, statement, option);
}

bridge_status isc_dsql_sql_info(bridge_status*, bridge_handle*, short, const char*, short, char*);
bridge_status WINAPI bridge_dsql_sql_info(bridge_status* status, bridge_handle* statement, short items_length,
                                          const char* items, short buffer_length, char* buffer) {
  return isc_dsql_sql_info(status, statement, items_length, items, buffer_length, buffer);
}

bridge_status isc_open_blob2(bridge_status*, bridge_handle*, bridge_handle*, bridge_handle*, void*,
                             unsigned short, const unsigned char*);
/* Opening takes an unsigned bpb_length and unsigned bytes, creating a signed length and plain
   char; each wrapper mirrors its own prototype. The id is read here and written by create. */
bridge_status WINAPI bridge_open_blob2(bridge_status* status, bridge_handle* database,
                                       bridge_handle* transaction, bridge_handle* blob, void* id,
                                       unsigned short bpb_length, const unsigned char* bpb) {
  return isc_open_blob2(status, database, transaction, blob, id, bpb_length, bpb);
}

bridge_status isc_create_blob2(bridge_status*, bridge_handle*, bridge_handle*, bridge_handle*, void*, short,
                               const char*);
bridge_status WINAPI bridge_create_blob2(bridge_status* status, bridge_handle* database,
                                         bridge_handle* transaction, bridge_handle* blob, void* id,
                                         short bpb_length, const char* bpb) {
  return isc_create_blob2(status, database, transaction, blob, id, bpb_length, bpb);
}

bridge_status isc_get_segment(bridge_status*, bridge_handle*, unsigned short*, unsigned short, char*);
/* Gives at most buffer_length bytes and puts the true count in *length. A longer segment is read
   in parts: 250 bytes through a 100-byte buffer come as 100, 100 and 50. */
bridge_status WINAPI bridge_get_segment(bridge_status* status, bridge_handle* blob, unsigned short* length,
                                        unsigned short buffer_length, char* buffer) {
  return isc_get_segment(status, blob, length, buffer_length, buffer);
}

bridge_status isc_put_segment(bridge_status*, bridge_handle*, unsigned short, const char*);
bridge_status WINAPI bridge_put_segment(bridge_status* status, bridge_handle* blob, unsigned short length,
                                        const char* buffer) {
  return isc_put_segment(status, blob, length, buffer);
}

bridge_status isc_close_blob(bridge_status*, bridge_handle*);
/* For a BLOB being written, closing is what completes it; cancel below throws the data away. */
bridge_status WINAPI bridge_close_blob(bridge_status* status, bridge_handle* blob) {
  return isc_close_blob(status, blob);
}

bridge_status isc_cancel_blob(bridge_status*, bridge_handle*);
bridge_status WINAPI bridge_cancel_blob(bridge_status* status, bridge_handle* blob) {
  return isc_cancel_blob(status, blob);
}

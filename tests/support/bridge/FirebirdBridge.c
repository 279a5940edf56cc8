/* A Wine builtin gds32.dll that lets Windows programs under Wine reach the real Firebird server: each
 * entry point takes the Windows calling convention and calls the same function of libfbclient.so.2.
 * On Windows x64 and Linux x86_64 the client types have the same sizes, so the arguments pass as they
 * are. Built with winegcc; ibase.h is not included because winegcc defines _WIN32. */
#include <stdint.h>
#include <windef.h>

typedef intptr_t bridge_status;
typedef unsigned int bridge_handle;

bridge_status isc_service_attach(bridge_status*, unsigned short, const char*, bridge_handle*, unsigned short,
                                 const char*);
bridge_status isc_service_detach(bridge_status*, bridge_handle*);
bridge_status isc_service_query(bridge_status*, bridge_handle*, int*, unsigned short, const char*, unsigned short,
                                const char*, unsigned short, char*);
int isc_vax_integer(const char*, short);
int fb_interpret(char*, unsigned int, const bridge_status**);

bridge_status WINAPI bridge_service_attach(bridge_status* status, unsigned short name_length, const char* name,
                                           bridge_handle* handle, unsigned short spb_length, const char* spb) {
  return isc_service_attach(status, name_length, name, handle, spb_length, spb);
}

bridge_status WINAPI bridge_service_detach(bridge_status* status, bridge_handle* handle) {
  return isc_service_detach(status, handle);
}

bridge_status WINAPI bridge_service_query(bridge_status* status, bridge_handle* handle, int* reserved,
                                          unsigned short send_length, const char* send_items,
                                          unsigned short request_length, const char* request_items,
                                          unsigned short buffer_length, char* buffer) {
  return isc_service_query(status, handle, reserved, send_length, send_items, request_length, request_items,
                           buffer_length, buffer);
}

int WINAPI bridge_vax_integer(const char* bytes, short length) {
  return isc_vax_integer(bytes, length);
}

int WINAPI bridge_interpret(char* buffer, unsigned int buffer_length, const bridge_status** status) {
  return fb_interpret(buffer, buffer_length, status);
}

#pragma once

/*
 * The interface of the central environment's access library, as the program loads it by name: four
 * functions with plain C linkage. Texts are zero-terminated Windows-1252 strings; a non-zero int is true.
 * Any library that offers these functions (and hands out a connection string the program can translate)
 * can stand in for ours.
 */

#ifdef _WIN32
#define QUENDOUA_EXPORT __declspec(dllexport)
#else
#define QUENDOUA_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** Prepares the library; false when it cannot work (no configuration, for example). */
QUENDOUA_EXPORT int QuendoUA_Init(void);
/** Whether the user of that school may sign in with that password. */
QUENDOUA_EXPORT int QuendoUA_CheckLoginParams(const char* schulnr, const char* login, const char* passwort);
/** The OLE DB connection string of the central database; valid until the next call or the library's release. */
QUENDOUA_EXPORT const char* QuendoUA_ConnectionString(void);
/** The school number of the user who signed in last, -1 without one. */
QUENDOUA_EXPORT int QuendoUA_Schulnr(void);

#ifdef __cplusplus
}
#endif

/* Entry points of the delivery-of-materials library for host applications.
 *
 * A host loads the library, opens its own database session, writes the connection parameters
 * for the library into the session table orvex.orvex_session (one row per parameter: name
 * "*BDE*" followed by the key, c_value the value; never the password), then calls, in order:
 *   DBSync                  once, with its open database handle;
 *   executa_saida_material  any number of times, to show the delivery screen;
 *   LibExit                 once, before unloading the library.
 *
 * On 32-bit x86 the entries use the register convention (first three arguments in EAX, EDX,
 * ECX; nothing on the stack). Elsewhere they use the platform's C convention with the same
 * arguments.
 *
 * Failures. No exception ever leaves an entry: whatever goes wrong inside is shown to the user
 * (in the library's error dialog once DBSync has installed it, in a message box before that) and
 * the entry returns ENTREGA_FAILED instead of ENTREGA_OK. Earlier releases declared the entries
 * as returning nothing; a host built that way keeps working, since the status travels in the
 * ordinary return register and such a host just never reads it.
 *
 * Versions. The library exports these three symbols and nothing else, each with the symbol
 * version ENTREGA_1, in a file whose SONAME is libentrega.so.1. A host can check for this interface
 * with dlvsym(handle, "DBSync", ENTREGA_SYMBOL_VERSION). */
#ifndef ENTREGA_ENTREGA_H
#define ENTREGA_ENTREGA_H

#include <stdint.h>

#if defined(__i386__)
#define ENTREGA_CALL __attribute__((regparm(3)))
#else
#define ENTREGA_CALL
#endif

#if defined(__GNUC__)
#define ENTREGA_EXPORT __attribute__((visibility("default")))
#else
#define ENTREGA_EXPORT
#endif

/* The interface version of these entries; see "Versions" above. */
#define ENTREGA_SYMBOL_VERSION "ENTREGA_1"

/* What the entries return. */
#define ENTREGA_OK 0
#define ENTREGA_FAILED 1 /* refused or failed; the user has been shown why */

#ifdef __cplusplus
extern "C" {
#endif

/* The host's open database connection; its kind follows the way the host reaches the server:
 *   - through the shared data engine (libentrega_engine.so), with its ORACLE driver (the embedded
 *     server) or its ODBC driver: a db::ConnectionHandle of the engine's default session;
 *   - through its own ODBC connection (unixODBC): the connected SQLHDBC. The server's dialect is
 *     the site setting server/dialect (oracle or sqlite), else it follows the data source (SQLite:
 *     a server file with the server extension loaded; any other: an Oracle server). The library
 *     leaves the connection's commit mode as the host set it.
 * The library adopts it; the host keeps owning it and closes it after LibExit. */
typedef void* EntregaDatabaseHandle;

/* Hands over the host's connection and session settings. `ignored1` and `ignored3` are not read.
 * A handle of another engine session is refused with "Database handle owned by a different
 * session"; a pointer that is neither kind of handle with "Invalid database handle". On failure
 * the steps already done stay done (the connection may stay attached with its previous parameter
 * list). */
ENTREGA_EXPORT int32_t ENTREGA_CALL DBSync(int32_t ignored1, EntregaDatabaseHandle handle,
                                           int32_t ignored3);

/* Opens the delivery screen. Only the low byte of `modal` is read: non-zero shows the screen
 * modally (the call returns when it is closed), zero shows it and returns at once. A modal screen
 * that is not shown because the server clock is too far from the local one is no failure (the
 * user was warned): ENTREGA_OK. ENTREGA_FAILED: the screen could not be opened, or the library
 * failed to start or has been exited. */
ENTREGA_EXPORT int32_t ENTREGA_CALL executa_saida_material(int32_t ignored1, int32_t modal);

/* Frees the library's shared objects. Call once, before unloading the library; a second call
 * frees nothing more. Afterwards the other entries refuse to run. */
ENTREGA_EXPORT int32_t ENTREGA_CALL LibExit(void);

/* Function pointer types for hosts that resolve the entries with dlsym. */
typedef int32_t(ENTREGA_CALL* EntregaDBSyncFn)(int32_t, EntregaDatabaseHandle, int32_t);
typedef int32_t(ENTREGA_CALL* EntregaExecutaSaidaMaterialFn)(int32_t, int32_t);
typedef int32_t(ENTREGA_CALL* EntregaLibExitFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* ENTREGA_ENTREGA_H */

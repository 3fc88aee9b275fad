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
 * arguments. None returns a value. */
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
 * session"; a pointer that is neither kind of handle with "Invalid database handle". */
ENTREGA_EXPORT void ENTREGA_CALL DBSync(int32_t ignored1, EntregaDatabaseHandle handle,
                                        int32_t ignored3);

/* Opens the delivery screen. Only the low byte of `modal` is read: non-zero shows the screen
 * modally (the call returns when it is closed), zero shows it and returns at once. */
ENTREGA_EXPORT void ENTREGA_CALL executa_saida_material(int32_t ignored1, int32_t modal);

/* Frees the library's shared objects. Call once, before unloading the library. */
ENTREGA_EXPORT void ENTREGA_CALL LibExit(void);

/* Function pointer types for hosts that resolve the entries with dlsym. */
typedef void(ENTREGA_CALL* EntregaDBSyncFn)(int32_t, EntregaDatabaseHandle, int32_t);
typedef void(ENTREGA_CALL* EntregaExecutaSaidaMaterialFn)(int32_t, int32_t);
typedef void(ENTREGA_CALL* EntregaLibExitFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* ENTREGA_ENTREGA_H */

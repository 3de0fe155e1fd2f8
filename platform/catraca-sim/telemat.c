/* Load extension of the turnstile database's stand-in: attaches the connection's own file as the
 * schema "telemat" (see CMakeLists.txt). Built against the SQLite headers only: the driver that
 * loads it hands over the library's entry points. */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3 *db, char **erro, const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    const char *arquivo = sqlite3_db_filename(db, "main");
    if (!arquivo || !*arquivo) {
        *erro = sqlite3_mprintf("the turnstile database has no file to attach");
        return SQLITE_ERROR;
    }
    char *sql = sqlite3_mprintf("ATTACH DATABASE %Q AS telemat", arquivo);
    if (!sql)
        return SQLITE_NOMEM;
    const int rc = sqlite3_exec(db, sql, 0, 0, erro);
    sqlite3_free(sql);
    return rc;
}

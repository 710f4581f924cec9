/*
 * Picks the store from the form of the database value and masks passwords in PostgreSQL URIs for
 * messages.
 */
#include "Storage.h"

#include "PostgresStorage.h"
#include "SqliteStorage.h"

namespace hexpop::server {

namespace {

bool IsPostgresUri(const std::string& database) {
    // rfind with position 0 tests only the start of the text.
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

}  // namespace

std::unique_ptr<Storage> OpenStorage(const std::string& database, int connections) {
    if (IsPostgresUri(database)) return std::make_unique<PostgresStorage>(database, connections);
    return std::make_unique<SqliteStorage>(database);
}

std::string RedactDatabase(const std::string& database) {
    if (!IsPostgresUri(database)) return database;
    std::string text = database;
    const size_t scheme = text.find("://") + 3;
    const size_t at = text.find('@', scheme);
    const size_t colon = text.find(':', scheme);
    if (at != std::string::npos && colon != std::string::npos && colon < at) {
        text.replace(colon + 1, at - colon - 1, "***");
    }
    // Covers a password given as a URI parameter, up to the next '&' or the end.
    for (const char* key : {"password=", "PASSWORD="}) {
        const size_t p = text.find(key);
        if (p == std::string::npos) continue;
        const size_t start = p + std::string(key).size();
        const size_t end = text.find('&', start);
        text.replace(start, (end == std::string::npos ? text.size() : end) - start, "***");
    }
    return text;
}

}  // namespace hexpop::server

// A throw-away PostgreSQL cluster for tests and load runs, never a system
// service: initdb into a new temporary folder, a server on a free port of
// 127.0.0.1 only (no Unix socket), password authentication for the user
// "hexpop" with a random password. The destructor stops it and deletes the
// folder. PostgreSQL refuses to run as root, so as root the binaries run as
// the unprivileged user "nobody", which owns the folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace hexpop::support {

struct PostgresOptions {
    std::vector<int> m_Cpus;  // pin the server's processes
    bool m_Durable = false;   // fsync (off is enough for tests)
};

class PrivatePostgres {
public:
    // Throws std::runtime_error with the server's log when it cannot start.
    explicit PrivatePostgres(const PostgresOptions& options = {});
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    int Port() const { return m_Port; }
    const std::string& Password() const { return m_Password; }
    // A connection URI without the password (give it as PGPASSWORD).
    std::string Uri(const std::string& database = "postgres") const;
    // "PGPASSWORD=…", for a child's environment.
    std::string PasswordVariable() const { return "PGPASSWORD=" + m_Password; }

    void CreateDatabase(const std::string& name);
    void Stop();
    void Start();

private:
    std::vector<std::string> PgCtl(const std::string& action) const;
    void Run(std::vector<std::string> argv, const std::string& what) const;
    ChildOptions AsOwner(std::vector<std::string> argv) const;

    PostgresOptions m_Options;
    std::string m_Bin;
    std::string m_Folder;
    int m_Port = 0;
    std::string m_Password;
    bool m_Running = false;
};

// The PostgreSQL programs' folder: $HEXPOP_PG_BIN, else the newest
// /usr/lib/postgresql/N/bin. Empty when there is none.
std::string PostgresBinFolder();

// A TCP port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();

}  // namespace hexpop::support

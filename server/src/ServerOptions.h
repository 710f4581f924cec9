// hexpop-server's command line: options for serving, and the operator
// commands that work on the store directly (the same store a running
// server uses, SQLite or PostgreSQL).
#pragma once

#include <string>
#include <vector>

#include "ServerApp.h"

namespace hexpop::server {

struct CommandLine {
    ServerConfig m_Config;
    std::vector<std::string> m_Command;  // empty: serve
    bool m_Help = false;
};

// Throws std::invalid_argument with a one-line reason for a bad line.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

// The database when none is given: $HEXPOP_DATABASE, else server.db in
// $XDG_DATA_HOME/hexpop/ or ~/.local/share/hexpop/ (created, mode 0700).
std::string DefaultDatabase();

}  // namespace hexpop::server

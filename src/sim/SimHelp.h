// What `hexpop-sim --help` prints: every command of the line protocol and
// every option of the program, one line each. docs/sim.md is the full
// reference; the tests hold both to this list.
#pragma once

#include <span>
#include <string>

namespace hexpop {

struct SimHelpEntry {
    const char* form;  // as it is typed, e.g. "land C R"
    const char* what;  // one line
};

std::span<const SimHelpEntry> SimCommandHelp();
std::span<const SimHelpEntry> SimOptionHelp();

// The whole help text; `defaultBundle` is the bundle used without --bundle.
std::string SimHelpText(const std::string& defaultBundle);

}  // namespace hexpop

// Reading the sim session's replies in tests: a command that must succeed,
// and the entry of a state's cells on one cell.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sim/SimSession.h"

namespace hexpop::test {

// The parsed reply to `line`, which must be {"ok":true,...}.
inline SimJson SendOk(SimSession& session, const std::string& line) {
    const std::optional<std::string> reply = session.Execute(line);
    if (!reply) {
        ADD_FAILURE() << line << ": no reply";
        return SimJson();
    }
    SimJson r = SimJson::parse(*reply);
    EXPECT_TRUE(r.value("ok", false)) << line << " -> " << *reply;
    return r;
}

// The entry of `state`'s cells on (column, row), or null.
inline const SimJson* CellAt(const SimJson& state, int column, int row) {
    for (const auto& c : state["cells"])
        if (c["cell"] == SimJson::array({column, row})) return &c;
    return nullptr;
}

}  // namespace hexpop::test

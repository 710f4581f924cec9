/*
 * Holds the one log sink of the process and passes each line either to it or, when it is empty, to
 * standard error with a prefix for warnings and errors.
 */
#include "core/DebugLog.h"

#include <cstdio>
#include <string>
#include <utility>

namespace hexpop {

namespace {

DebugLog::Sink& CurrentSink() {
    // Built on first use, so code that logs while other static objects are still being constructed
    // finds a valid sink.
    static DebugLog::Sink sink;
    return sink;
}

void WriteToStderr(DebugLog::Level level, std::string_view text) {
    const char* prefix = level == DebugLog::Level::Error     ? "error: "
                         : level == DebugLog::Level::Warning ? "warning: "
                                                             : "";
    // One fwrite per line keeps lines from different threads whole.
    std::string line = prefix;
    line.append(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

DebugLog::Sink DebugLog::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void DebugLog::Write(Level level, std::string_view text) {
    const Sink& sink = CurrentSink();
    if (sink) sink(level, text);
    else WriteToStderr(level, text);
}

}  // namespace hexpop

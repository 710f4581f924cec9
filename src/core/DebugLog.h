// Debug log: writes only while GlobalConfig::isDebugMode is set.
//
// Each call writes one line to the sink (standard error by default). Calls
// with several arguments, or with one that is not text, concatenate them as
// an output stream would; when debug mode is off nothing is formatted.
// The sink must not be replaced while another thread may be logging.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/GlobalConfig.h"

namespace hexpop {

class DebugLog {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    template <class... Args>
    static void Log(const Args&... args) {
        Emit(Level::Info, args...);
    }
    template <class... Args>
    static void LogWarning(const Args&... args) {
        Emit(Level::Warning, args...);
    }
    template <class... Args>
    static void LogError(const Args&... args) {
        Emit(Level::Error, args...);
    }

    static bool Enabled() { return GlobalConfig::isDebugMode; }

    // Installs a sink; an empty one restores standard error. Returns the
    // sink it replaces.
    static Sink SetSink(Sink sink);

private:
    template <class... Args>
    static void Emit(Level level, const Args&... args) {
        if (!Enabled()) return;
        if constexpr (sizeof...(Args) == 1 && (std::is_convertible_v<const Args&, std::string_view> && ...)) {
            Write(level, std::string_view(args...));
        } else {
            std::ostringstream line;
            (line << ... << args);
            Write(level, line.view());
        }
    }

    static void Write(Level level, std::string_view text);
};

}  // namespace hexpop

// The remote configuration the game reads at start: the four ad-pacing
// keys with their defaults, overridden by what operators set. The view is
// rebuilt from the store at most once per `refreshMicros`, so a value set
// by an operator command shows within that time in every process.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Clock.h"
#include "Storage.h"

namespace hexpop::server {

struct ConfigView {
    std::string m_Json;
    std::string m_Tag;
};

class RemoteConfig {
public:
    RemoteConfig(Storage& storage, Clock clock, int64_t refreshMicros);

    static const std::vector<std::pair<std::string, std::string>>& Defaults();

    std::shared_ptr<const ConfigView> Current();

    // Operator side: VALUE is taken as JSON when it parses (120, true,
    // "text"), else as a string. Throws ApiError 400 for a key the tree
    // does not allow or a value over 4 KiB.
    static void Set(Storage& storage, const std::string& key, const std::string& value);

private:
    Storage& m_Storage;
    Clock m_Clock;
    int64_t m_Refresh;
    std::mutex m_Mutex;
    std::shared_ptr<const ConfigView> m_View;
    int64_t m_BuiltAt = 0;
};

}  // namespace hexpop::server

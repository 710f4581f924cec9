/*
 * Lays the stored configuration over the defaults and keeps the result, with its tag, as a shared
 * read-only view. Current rebuilds the view once it is too old, and callers holding the previous
 * one keep it alive. Set writes to the store alone, so a running cache shows the value at its next
 * rebuild.
 */
#include "RemoteConfig.h"

#include "Crypto.h"
#include "ServerError.h"
#include "TreeJson.h"

namespace hexpop::server {

RemoteConfig::RemoteConfig(Storage& storage, Clock clock, int64_t refreshMicros)
    : m_Storage(storage),
      m_Clock(std::move(clock)),
      m_Refresh(refreshMicros) {}

const std::vector<std::pair<std::string, std::string>>& RemoteConfig::Defaults() {
    static const std::vector<std::pair<std::string, std::string>> defaults = {
        {"ads_min_time_config", "90"},
        {"ads_min_time_config_tier2", "60"},
        {"ads_min_level_config", "3"},
        {"ads_min_level_config_tier2", "30"},
    };
    return defaults;
}

std::shared_ptr<const ConfigView> RemoteConfig::Current() {
    const int64_t now = m_Clock();
    {
        // The lock is not held while the store is read. Callers that find the view stale together
        // may each build one, and the last to finish is kept.
        std::lock_guard lock(m_Mutex);
        if (m_View && now - m_BuiltAt < m_Refresh) return m_View;
    }
    Json values = Json::object();
    for (const auto& [key, value] : Defaults()) values[key] = Json::parse(value);
    for (const auto& [key, value] : m_Storage.ConfigValues()) {
        // With false, text that is not JSON yields a discarded value instead of an exception, and
        // is served as a string.
        Json parsed = Json::parse(value, nullptr, false);
        values[key] = parsed.is_discarded() ? Json(value) : parsed;
    }
    auto view = std::make_shared<ConfigView>();
    view->m_Json = Compact(values);
    view->m_Tag = ContentTag(view->m_Json);
    std::lock_guard lock(m_Mutex);
    m_View = view;
    m_BuiltAt = now;
    return view;
}

void RemoteConfig::Set(Storage& storage, const std::string& key, const std::string& value) {
    if (!IsTreeKey(key)) throw ApiError(400, "the key holds characters the tree does not allow");
    if (value.size() > 4096) throw ApiError(400, "the value is over 4 KiB");
    Json parsed = Json::parse(value, nullptr, false);
    if (parsed.is_discarded()) parsed = value;
    storage.SetConfig(key, Compact(parsed));
}

}  // namespace hexpop::server

// Settings store held in memory only: nothing survives the object. Used by
// tests and by programs that must not touch the player's files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/SettingsStore.h"

namespace hexpop {

class MemorySettingsStore final : public SettingsStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) override;
    void SetInt(const std::string& key, int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    // Nothing can fail in memory: the writes are applied in order.
    void WriteBatch(const SettingsBatch& batch) override;

private:
    std::map<std::string, std::variant<int32_t, std::string>> m_Values;
};

}  // namespace hexpop

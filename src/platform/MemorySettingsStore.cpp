#include "platform/MemorySettingsStore.h"

namespace hexpop {

int32_t MemorySettingsStore::GetInt(const std::string& key, int32_t defaultValue) {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

void MemorySettingsStore::SetInt(const std::string& key, int32_t value) { m_Values[key] = value; }

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemorySettingsStore::SetString(const std::string& key, const std::string& value) { m_Values[key] = value; }

bool MemorySettingsStore::HasKey(const std::string& key) { return m_Values.count(key) != 0; }

void MemorySettingsStore::DeleteKey(const std::string& key) { m_Values.erase(key); }

void MemorySettingsStore::WriteBatch(const SettingsBatch& batch) {
    for (const SettingsBatch::Write& write : batch.Writes()) {
        if (const int32_t* value = std::get_if<int32_t>(&write.value)) {
            SetInt(write.key, *value);
        } else if (const std::string* text = std::get_if<std::string>(&write.value)) {
            SetString(write.key, *text);
        } else {
            DeleteKey(write.key);
        }
    }
}

}  // namespace hexpop

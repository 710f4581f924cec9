// A memory settings store that also lists the keys read and written, in
// call order, so tests can check which entries an operation touches.
#pragma once

#include <string>
#include <vector>

#include "platform/MemorySettingsStore.h"

namespace hexpop::test {

class RecordingStore final : public SettingsStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) override {
        m_Reads.push_back(key);
        return m_Store.GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int32_t value) override {
        m_Writes.push_back(key);
        m_Store.SetInt(key, value);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        m_Reads.push_back(key);
        return m_Store.GetString(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        m_Writes.push_back(key);
        m_Store.SetString(key, value);
    }
    bool HasKey(const std::string& key) override { return m_Store.HasKey(key); }
    void DeleteKey(const std::string& key) override { m_Store.DeleteKey(key); }

    const std::vector<std::string>& Reads() const { return m_Reads; }
    const std::vector<std::string>& Writes() const { return m_Writes; }
    void ClearLog() {
        m_Reads.clear();
        m_Writes.clear();
    }

private:
    MemorySettingsStore m_Store;
    std::vector<std::string> m_Reads;
    std::vector<std::string> m_Writes;
};

}  // namespace hexpop::test

// A memory settings store that also lists the keys read and written, in
// call order, so tests can check which entries an operation touches, and
// which writes reached the store together (one batch each; a single Set is
// a batch of one).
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
        Written({key});
        m_Store.SetInt(key, value);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        m_Reads.push_back(key);
        return m_Store.GetString(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Written({key});
        m_Store.SetString(key, value);
    }
    bool HasKey(const std::string& key) override { return m_Store.HasKey(key); }
    void DeleteKey(const std::string& key) override { m_Store.DeleteKey(key); }
    void WriteBatch(const SettingsBatch& batch) override {
        std::vector<std::string> keys;
        for (const SettingsBatch::Write& write : batch.Writes()) keys.push_back(write.key);
        Written(keys);
        m_Store.WriteBatch(batch);
    }

    const std::vector<std::string>& Reads() const { return m_Reads; }
    const std::vector<std::string>& Writes() const { return m_Writes; }
    // The keys of each write to the store, in call order.
    const std::vector<std::vector<std::string>>& Batches() const { return m_Batches; }
    void ClearLog() {
        m_Reads.clear();
        m_Writes.clear();
        m_Batches.clear();
    }

private:
    void Written(const std::vector<std::string>& keys) {
        m_Writes.insert(m_Writes.end(), keys.begin(), keys.end());
        m_Batches.push_back(keys);
    }

    MemorySettingsStore m_Store;
    std::vector<std::string> m_Reads;
    std::vector<std::string> m_Writes;
    std::vector<std::vector<std::string>> m_Batches;
};

}  // namespace hexpop::test

/*
 * Checks how the settings file, data folder and level bundle paths are chosen from environment
 * variables. Each test changes the variables through a scoped helper and then asks for the path,
 * so the order is set, query, restore. The environment belongs to the whole process, and without
 * the restore one case would leak into the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/DataPaths.h"
#include "platform/desktop/SqliteSettingsStore.h"

namespace hexpop {
namespace {

// Sets or clears environment variables for one scope, then restores them.
class EnvOverride {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = getenv(name);
        // Copies the old value, because the pointer from getenv may not stay valid once the
        // variable is changed. An unset variable is saved as nullopt, distinct from an empty one.
        m_Saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~EnvOverride() {
        // Undoes the changes newest first, so a variable set twice ends with the value it had
        // before the first Set.
        for (auto it = m_Saved.rbegin(); it != m_Saved.rend(); ++it) Apply(it->first.c_str(), it->second);
    }

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

TEST(DataPaths, SettingsPathFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME. With neither usable,
    // the file goes into the working directory under a longer name.
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/hexpop/settings.db"},
        {std::nullopt, "/home/p", "/home/p/.local/share/hexpop/settings.db"},
        {"", "/home/p", "/home/p/.local/share/hexpop/settings.db"},
        {"relative/data", "/home/p", "/home/p/.local/share/hexpop/settings.db"},
        {"/xdg/data", std::nullopt, "/xdg/data/hexpop/settings.db"},
        {std::nullopt, std::nullopt, "./hexpop-settings.db"},
        {"", "", "./hexpop-settings.db"},
    };
    for (const Case& c : cases) {
        EnvOverride env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(SqliteSettingsStore::DefaultPath(), c.expected)
            << c.xdg.value_or("<unset>") << " " << c.home.value_or("<unset>");
    }
}

TEST(DataPaths, EnvironmentOverridesBuiltInData) {
    {
        EnvOverride env;
        env.Set("HEXPOP_DATA_DIR", "/opt/hexpop/data");
        env.Set("HEXPOP_BUNDLE", "/tmp/other/maps");
        EXPECT_EQ(AppDataDir(), "/opt/hexpop/data");
        EXPECT_EQ(DefaultBundlePath(), "/tmp/other/maps");
    }
    EnvOverride env;
    env.Set("HEXPOP_DATA_DIR", std::nullopt);
    env.Set("HEXPOP_BUNDLE", std::nullopt);
    EXPECT_EQ(DefaultBundlePath(), HEXPOP_DEFAULT_BUNDLE);
    // Without overrides the bundle is the "maps" folder inside the data folder.
    EXPECT_EQ(std::filesystem::path(AppDataDir()) / "maps", std::filesystem::path(DefaultBundlePath()));
}

}  // namespace
}  // namespace hexpop

/*
 * Checks two ways the environment reaches the window: which renderer choice it leads to, and which
 * compose file is in force once a window exists. Each test sets its variables through a scoped
 * guard, so cases don't leak into one another or into later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace hexpop {
namespace {

// Sets (or, given null, clears) an environment variable for one test and
// restores it after.
class Env {
public:
    Env(const char* name, const char* value) : m_Name(name) {
        // Copied into a string because the pointer getenv returns may not survive the setenv or
        // unsetenv below.
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Env() {
        // An empty optional means the variable was unset, which differs from set but empty.
        if (m_Old) setenv(m_Name, m_Old->c_str(), 1);
        else unsetenv(m_Name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(SdlWindowTest, TheEnvironmentsRenderDriverDecidesTheSoftwarePath) {
    using Choice = SdlWindow::RendererChoice;
    struct Case {
        const char* driver;
        bool software;
    };
    for (const Case& c : {Case{"software", true}, Case{"Software", true}, Case{"opengl", false}, Case{"", false}}) {
        // Explicit choices must win whatever the driver says, so all three are checked under each
        // value.
        Env env("SDL_RENDER_DRIVER", c.driver);
        EXPECT_EQ(SdlWindow::UseSoftwareRenderer(Choice::Auto), c.software) << "'" << c.driver << "'";
        EXPECT_TRUE(SdlWindow::UseSoftwareRenderer(Choice::Software));
        EXPECT_FALSE(SdlWindow::UseSoftwareRenderer(Choice::Accelerated));
    }
}

// The game takes no typed text: its window's input method reads no compose
// table, unless the user names one.
TEST(SdlWindowTest, TheInputMethodReadsNoComposeTableUnlessOneIsNamed) {
    Env video("SDL_VIDEODRIVER", "dummy");
    // The cast gives both elements one type, without which the list's type can't be deduced.
    for (const char* named : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
        Env compose("XCOMPOSEFILE", named);
        std::string error;
        SdlWindow::Options options;
        options.width = 90;
        options.height = 160;
        options.requireDisplay = false;
        std::unique_ptr<SdlWindow> window = SdlWindow::Create(options, error);
        ASSERT_TRUE(window) << error;
        const char* file = std::getenv("XCOMPOSEFILE");
        ASSERT_NE(file, nullptr);
        EXPECT_STREQ(file, named ? named : "/dev/null");
    }
}

}  // namespace
}  // namespace hexpop

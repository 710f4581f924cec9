#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace hexpop {
namespace {

// Sets SDL_RENDER_DRIVER for one test and restores it after.
class RenderDriverEnv {
public:
    explicit RenderDriverEnv(const char* value) {
        if (const char* old = std::getenv("SDL_RENDER_DRIVER")) m_Old = old;
        setenv("SDL_RENDER_DRIVER", value, 1);
    }
    ~RenderDriverEnv() {
        if (m_Old) setenv("SDL_RENDER_DRIVER", m_Old->c_str(), 1);
        else unsetenv("SDL_RENDER_DRIVER");
    }

private:
    std::optional<std::string> m_Old;
};

TEST(SdlWindowTest, TheEnvironmentsRenderDriverDecidesTheSoftwarePath) {
    using Choice = SdlWindow::RendererChoice;
    struct Case {
        const char* driver;
        bool software;
    };
    for (const Case& c : {Case{"software", true}, Case{"Software", true}, Case{"opengl", false}, Case{"", false}}) {
        RenderDriverEnv env(c.driver);
        EXPECT_EQ(SdlWindow::UseSoftwareRenderer(Choice::Auto), c.software) << "'" << c.driver << "'";
        EXPECT_TRUE(SdlWindow::UseSoftwareRenderer(Choice::Software));
        EXPECT_FALSE(SdlWindow::UseSoftwareRenderer(Choice::Accelerated));
    }
}

}  // namespace
}  // namespace hexpop

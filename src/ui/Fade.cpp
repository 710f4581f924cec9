/*
 * Runs the shared fade clock: StartFade resets it, Update advances it and asks the subclass's
 * AlphaAt for the alpha.
 */
#include "ui/Fade.h"
#include "platform/Scene.h"

#include <algorithm>
#include <utility>

namespace hexpop {
namespace {

// Eases both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5.
float SmoothStep(float x) {
    const float t = std::clamp(x, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Fade::Fade(Scene& scene, std::string name) : Node(scene, std::move(name)) {}

void Fade::StartFade(float startAlpha) {
    m_Image.color.a = startAlpha;
    m_Elapsed = 0;
    m_Running = true;
}

void Fade::Update(float deltaTime) {
    if (!m_Running) return;
    GetScene().KeepAwake(deltaTime);
    m_Elapsed += deltaTime;
    if (m_Elapsed < FADE_SECONDS) {
        m_Image.color.a = AlphaAt(SmoothStep(m_Elapsed / FADE_SECONDS));
        return;
    }
    m_Image.color.a = AlphaAt(1);
    // Cleared before OnFadeEnd, so an end step that starts another fade is not stopped again.
    m_Running = false;
    OnFadeEnd();
}

FadeOutSprite::FadeOutSprite(Scene& scene, std::string name) : Fade(scene, std::move(name)) {
    // A node is made active, so it is shown now.
    StartFade(1);
}

}  // namespace hexpop

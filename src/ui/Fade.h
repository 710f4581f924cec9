// Fades of a picture's alpha, for pictures of the interface and of effects.
//
// Each fade runs FADE_SECONDS of game time, advanced by the node's update
// every frame: with t the time since the start and s = smoothstep(0, 1,
// t / FADE_SECONDS), the alpha follows the fade's curve; at the end it is
// set to the curve's end value and the fade's end step runs. Only the
// alpha of m_Image changes. StopFade stops a running fade where it is; a
// node leaving the active hierarchy stops it too.
#pragma once

#include <string>

#include "platform/Node.h"
#include "platform/Sprite.h"

namespace hexpop {

class Fade : public Node {
public:
    static constexpr float FADE_SECONDS = 0.8f;
    // The strongest alpha the fades give a picture.
    static constexpr float SHOWN_ALPHA = 195.0f / 255.0f;

    void StopFade() { m_Running = false; }
    bool IsFading() const { return m_Running; }
    void Update(float deltaTime) override;

    Sprite m_Image;

protected:
    Fade(Scene& scene, std::string name);
    // Sets the start alpha and runs the fade from t = 0.
    void StartFade(float startAlpha);
    virtual float AlphaAt(float s) const = 0;
    virtual void OnFadeEnd() {}
    void OnDisable() override { m_Running = false; }

private:
    float m_Elapsed = 0;
    bool m_Running = false;
};

// From alpha 0 up to SHOWN_ALPHA, where it stays. Started by a binding of
// the scene (a button's click), not by play.
class FadeIn : public Fade {
public:
    explicit FadeIn(Scene& scene, std::string name = "FadeIn") : Fade(scene, std::move(name)) {}
    void StartFadeIn() { StartFade(0); }

protected:
    float AlphaAt(float s) const override { return s * SHOWN_ALPHA; }
};

// From alpha 1 (the first frame drops to SHOWN_ALPHA and below) down to 0;
// then the object is deactivated.
class FadeOut : public Fade {
public:
    explicit FadeOut(Scene& scene, std::string name = "FadeOut") : Fade(scene, std::move(name)) {}
    void StartFadeOut() { StartFade(1); }

protected:
    float AlphaAt(float s) const override { return SHOWN_ALPHA - s * SHOWN_ALPHA; }
    void OnFadeEnd() override { SetActive(false); }
};

// As FadeOut, started whenever the object is shown, and the object stays
// active at alpha 0.
class FadeOutSprite : public Fade {
public:
    explicit FadeOutSprite(Scene& scene, std::string name = "FadeOutSprite");

protected:
    float AlphaAt(float s) const override { return SHOWN_ALPHA - s * SHOWN_ALPHA; }
    void OnEnable() override { StartFade(1); }
};

}  // namespace hexpop

// One popup of the canvas: a screen or dialog named by its PopupName.
//
// OnShow activates it and, when it has an enabled animator and is not
// PopupMainMenu, sets the trigger "Show" (scale and fade in over
// SHOW_SECONDS). OnHide without an animator (or for PopupMainMenu) takes it
// off the open list and deactivates it at once; with an enabled animator it
// sets "Hide" and stays active until the hide animation (HIDE_SECONDS)
// reaches its state "End", where the canvas deactivates it; with a disabled
// animator it deactivates at once. The animator runs in real time, so it
// runs also while the game's time stands (the pause).
//
// A modal popup dims what lies under it and takes every touch on screen; a
// bar (the menu bar, the in-game bar) lets touches outside its controls
// through to the game. Popups of the flow derive from it and fill their
// contents in OnShow (calling this one first).
#pragma once

#include <cstdint>

#include "platform/Animation.h"
#include "ui/UIControl.h"
#include "ui/UINames.h"

namespace hexpop {

class UIPopup : public UIControl {
public:
    static constexpr float SHOW_SECONDS = 0.3f;
    static constexpr float HIDE_SECONDS = 0.25f;

    struct Options {
        bool animated = true;
        bool modal = true;
    };

    UIPopup(Scene& scene, PopupName name);
    UIPopup(Scene& scene, PopupName name, Options options);

    virtual void OnShow();
    virtual void OnHide();
    void Update(float deltaTime) override;

    // How far the popup is shown, 0 (gone) to 1 (fully in), as its
    // animation stands; the view scales and fades it by this.
    float ShowAmount() const;
    // The scale the popup is drawn and hit-tested at: it grows in with a
    // small overshoot and shrinks a little as it fades out.
    float ShowScale() const;
    // The show or hide animation is running (or has ended and the canvas
    // has not yet closed the popup).
    bool IsTransitioning() const;
    bool IsModal() const { return m_Modal; }
    // Counts the showings; the view draws popups in this order.
    uint32_t OpenStamp() const { return m_OpenStamp; }

    PopupName m_PopUpName;
    // The popup's animator; null for a popup without one.
    Animator* m_Anim = nullptr;

private:
    Animator m_Animator;
    bool m_Modal;
    uint32_t m_OpenStamp = 0;
    static inline uint32_t s_NextStamp = 0;
};

}  // namespace hexpop

// The popups over the play scene, and the place where every popup of the
// game is turned into draw commands. Today: the result popup and a level
// that cannot be played, each shown as a banner across the middle (title
// and subtitle), and the notice line near the top that the desktop shell
// shows whatever the popups (progress that cannot be saved). Popups are
// read from the level controller's open popups, by name.
#pragma once

#include <string_view>

namespace hexpop {

class ViewFrame;

class PopupView {
public:
    // The banner the popups show now; `shown` false when none.
    struct Banner {
        bool shown = false;
        std::string_view title;
        std::string_view subtitle;
    };
    static Banner BannerOf(const ViewFrame& frame);

    // `notice`: the notice line, empty for none. Without `banner` only the
    // notice is drawn (the canvas draws the popups).
    void Add(ViewFrame& frame, std::string_view notice, bool banner = true) const;

private:
    static void AddNotice(ViewFrame& frame, std::string_view notice);
    static void AddBanner(ViewFrame& frame, const Banner& banner);
};

}  // namespace hexpop

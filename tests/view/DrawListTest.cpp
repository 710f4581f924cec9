// The frame's command list: what it keeps, the text it holds, and what its
// signature and backdrop key see.
#include "view/DrawList.h"

#include <gtest/gtest.h>

namespace hexpop {
namespace {

constexpr PictureId kPicture{3};

// Fields not set here keep their defaults, which must give a visible text: the tests below count
// on such runs being kept.
TextRun TextAt(float x, float y, int32_t pixels) {
    TextRun run;
    run.x = x;
    run.y = y;
    run.pixels = pixels;
    return run;
}

TEST(DrawListTest, CommandsThatShowNothingAreDropped) {
    struct Case {
        const char* what;
        DrawRect rect;
        DrawColour colour;
        bool kept;
    };
    const Case cases[] = {
        {"a picture", {1, 2, 10, 10}, {255, 255, 255, 255}, true},
        {"no alpha", {1, 2, 10, 10}, {255, 255, 255, 0}, false},
        {"no width", {1, 2, 0, 10}, {255, 255, 255, 255}, false},
        {"a negative height", {1, 2, 10, -1}, {255, 255, 255, 255}, false},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.Clear(100, 100);
        list.AddPicture(kPicture, c.rect, 0, c.colour);
        list.AddRect(c.rect, c.colour);
        // Pictures and rectangles follow the same rule, so a row yields both commands or neither.
        EXPECT_EQ(list.Commands().size(), c.kept ? 2u : 0u) << c.what;
    }
    DrawList texts;
    texts.Clear(100, 100);
    // Each run differs from a visible one in a single field, so a text that is kept by mistake
    // points to the one check that failed.
    TextRun faded = TextAt(0, 0, 20), unscaled = TextAt(0, 0, 20);
    faded.colour.a = 0;
    unscaled.scale = 0;
    texts.AddText("", TextAt(0, 0, 20));
    texts.AddText("faded", faded);
    texts.AddText("no size", unscaled);
    EXPECT_TRUE(texts.Commands().empty());
}

TEST(DrawListTest, TextRunsKeepTheirBytesInOrder) {
    DrawList list;
    list.Clear(100, 100);
    TextRun right = TextAt(50, 40, 62);
    right.align = TextAlign::Right;
    list.AddText("Moves", TextAt(50, 10, 28));
    // A command without text between two texts: it checks that each text command still finds its
    // own bytes, and that TextOf gives an empty string for a rectangle.
    list.AddRect({0, 0, 5, 5}, {});
    list.AddText("19", right);
    const auto commands = list.Commands();
    // Fatal, since the lines below index all three commands.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(list.TextOf(commands[0]), "Moves");
    EXPECT_EQ(list.TextOf(commands[1]), "");
    EXPECT_EQ(list.TextOf(commands[2]), "19");
    EXPECT_EQ(commands[2].text.align, TextAlign::Right);
    EXPECT_EQ(commands[2].text.pixels, 62);
}

// The signature changes with what shows (a picture, half a pixel, a colour,
// a text, the wall's place) and not with less.
TEST(DrawListTest, TheSignatureSeesWhatShows) {
    // A new list for each call, so equal signatures come from equal content and not from a shared
    // object. Every comparison below changes one argument of the base frame.
    auto frame = [](PictureId picture, float x, DrawColour colour, std::string_view text, float wall) {
        DrawList list;
        list.Clear(100, 200);
        list.AddRect({0, 0, 100, 200}, {110, 195, 240, 255});
        // The wall is a strip 4 wide and as high as the frame; only its x varies.
        list.AddPicture(PictureId{2}, {wall, 0, 4, 200}, 0, {});
        list.AddPicture(picture, {x, 10, 20, 20}, 0, colour);
        list.AddText(text, TextAt(5, 5, 20));
        return list.Signature();
    };
    const auto base = frame(kPicture, 10, {}, "20", 96);
    // In half-pixel steps, 10 is step 20 and 10.5 is step 21, while 10.1 lies at 20.2 and still
    // counts as 20. Movement too small to see therefore does not make a new frame.
    EXPECT_EQ(frame(kPicture, 10.1f, {}, "20", 96), base) << "less than half a pixel";
    EXPECT_NE(frame(kPicture, 10.5f, {}, "20", 96), base);
    EXPECT_NE(frame(PictureId{4}, 10, {}, "20", 96), base);
    EXPECT_NE(frame(kPicture, 10, {255, 0, 0, 255}, "20", 96), base);
    EXPECT_NE(frame(kPicture, 10, {}, "19", 96), base);
    EXPECT_NE(frame(kPicture, 10, {}, "20", 95), base);
}

}  // namespace
}  // namespace hexpop

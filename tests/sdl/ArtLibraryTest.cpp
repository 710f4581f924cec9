/*
 * Drives ArtLibrary through a software renderer and checks which texture comes back for a name or
 * PictureId, at what pixel size, and when it is replaced. The fixture builds a surface, a renderer
 * and a library for each test, and ReadBack turns a texture into pixels for the tests of
 * appearance. The later tests act out a running game: BeginFrame opens a frame, GetDrawn asks for
 * a picture at a drawn size, and a retire hook records the textures the library drops. Usage then
 * tells how many textures and bytes are kept. The final test needs no renderer and paints through
 * ArtSynth directly.
 */
#include "platform/sdl/ArtLibrary.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "core/Enums.h"
#include "platform/sdl/SdlGlyphs.h"

namespace hexpop {
namespace {

constexpr int kCell = ArtLibrary::kCellPixels;

struct Rgba8 {
    int r, g, b, a;
};

// A software renderer drawing into a surface: no window, no video driver.
class ArtLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on every platform, which
        // the indexing in ReadBack relies on. Drawing is clipped to these 512 pixels a side.
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(m_Surface, nullptr) << SDL_GetError();
        m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(m_Renderer, nullptr) << SDL_GetError();
        m_Art = std::make_unique<ArtLibrary>(m_Renderer, false);
    }
    // The order matters: the library goes while the renderer of its textures still lives, and the
    // renderer before the surface it draws into. The null checks are needed because TearDown also
    // runs when an assertion ended SetUp early.
    void TearDown() override {
        m_Art.reset();
        if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
        if (m_Surface) SDL_FreeSurface(m_Surface);
    }

    // The texture's pixels as drawn unblended into the surface.
    std::vector<Rgba8> ReadBack(SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // Clearing to transparent black removes what an earlier call drew, so only this texture's
        // pixels can show alpha.
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_Renderer);
        // Without blending the copy carries the texture's own alpha into the surface. Afterwards
        // the mode is set to BLEND, whatever it was before.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, 0, w, h};
        SDL_RenderCopy(m_Renderer, t, nullptr, &at);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        std::vector<uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
        // The row length is w * 4 bytes with no padding, so pixel i starts at byte i * 4.
        SDL_RenderReadPixels(m_Renderer, &at, SDL_PIXELFORMAT_RGBA32, bytes.data(), w * 4);
        std::vector<Rgba8> px(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
        return px;
    }

    // Mean colour of the opaque pixels.
    std::array<double, 3> MeanColour(const std::vector<Rgba8>& px) {
        std::array<double, 3> sum{};
        double n = 0;
        for (const Rgba8& p : px) {
            // Soft edges and transparent corners are left out, as they would pull the mean away
            // from the ball's own colour.
            if (p.a < 200) continue;
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            ++n;
        }
        // With no opaque pixel n is 0, and the floor of 1 gives a mean of 0, 0, 0 instead of a
        // division by zero.
        for (double& v : sum) v /= std::max(1.0, n);
        return sum;
    }

    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::unique_ptr<ArtLibrary> m_Art;
};

const char* const kColours[] = {"blue", "green", "orange", "pink", "purple", "red", "yellow"};

// Positive sizes are exact. Negative ones are codes for a shape only: -1 is square, -2 taller than
// wide, -3 wider than tall.
struct Expected {
    std::string name;
    int width;
    int height;
};

// Every picture the game and its renderer ask for, with its size.
std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> all;
    for (const char* c : kColours) all.push_back({std::string("bubble_") + c, kCell, kCell});
    // Walks the enum by number, so it relies on values without gaps from 0 up to BUBBLE_PLANE. A
    // kind added after that one is not covered until this bound moves.
    for (int k = 0; k <= ToInt(OBJECT_ID::BUBBLE_PLANE); ++k) {
        const auto id = static_cast<OBJECT_ID>(k);
        // Most kinds fill one cell of 96 pixels. The hexa kinds are 3 cells or 288 pixels a side,
        // and the triangles 2 cells or 192.
        int size = kCell;
        if (id == OBJECT_ID::BUBBLE_HEXA || id == OBJECT_ID::DINO_BUBBLE_HEXA) size = 3 * kCell;
        if (id == OBJECT_ID::BUBBLE_TRIANGLE || id == OBJECT_ID::DINO_BUBBLE_TRIANGLE ||
            id == OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER)
            size = 2 * kCell;
        all.push_back({"kind_" + EnumName(id), size, size});
    }
    // Colour values 1 to 7 each get their own picture of these kinds. Value 0 is skipped.
    for (int c = 1; c <= 7; ++c) {
        const std::string colour = EnumName(static_cast<OBJECT_COLOR>(c));
        for (const char* kind : {"BUBBLE", "DINO_COLOR", "BUBBLE_CONSUME_MOVE", "BUBBLE_ADD_MOVE", "BUBBLE_ADD_5_MOVE",
                                 "BUBBLE_TREE", "BUBBLE_MAGNET", "BUBBLE_PLANE"})
            all.push_back({std::string("kind_") + kind + "_" + colour, kCell, kCell});
    }
    for (const char* n : {"kind_BAT_1", "kind_BAT_2", "kind_BAT_3", "kind_BALLOON_2HP_1"})
        all.push_back({n, kCell, kCell});
    // The same walk as for the kinds, up to ENERGY_DOT_2. Two effects are strips of 4 cells by 1,
    // one lying and one standing, so they carry exact sizes.
    for (int e = 0; e <= ToInt(EFFECT_ID::ENERGY_DOT_2); ++e) {
        const std::string name = "effect_" + EnumName(static_cast<EFFECT_ID>(e));
        if (name == "effect_LIGHTING_EXPLODE2") all.push_back({name, 4 * kCell, kCell});
        else if (name == "effect_METEOR_LINE") all.push_back({name, kCell, 4 * kCell});
        else all.push_back({name, -1, -1});  // square, size free
    }
    for (const char* n : {"effect_GREAT_1", "effect_GREAT_2", "effect_GREAT_3"}) all.push_back({n, -1, -1});
    for (const char* n : {"shooter",           "character",         "pet",
                          "marker_landing",    "marker_future",     "preview_dot",
                          "mark_glow",         "mark_bounce",       "coin",
                          "booster_preboost1", "booster_preboost2", "booster_boost1",
                          "booster_boost2",    "booster_boost3",    "booster_boost4",
                          "booster_preboost3", "order_0",           "order_1",
                          "order_2",           "order_3",           "star",
                          "star_empty",        "swap_hint"})
        all.push_back({n, -1, -1});
    for (int n = 0; n < 26; ++n) all.push_back({"backdrop_bubble_" + std::to_string(n), -1, -1});
    all.push_back({"wall", -2, -2});    // taller than wide
    all.push_back({"topbar", -3, -3});  // wider than tall
    return all;
}

TEST_F(ArtLibraryTest, EveryPictureTheGameNamesExistsWithItsSize) {
    for (const Expected& e : ExpectedPictures()) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(ArtLibrary::Has(e.name));
        SDL_Texture* t = m_Art->Get(e.name);
        ASSERT_NE(t, nullptr);
        int w = 0, h = 0;
        ASSERT_EQ(SDL_QueryTexture(t, nullptr, nullptr, &w, &h), 0);
        // The sizes the library reports must match the real texture, whatever the entry's own size
        // code asks for below.
        EXPECT_EQ(w, m_Art->PixelSize(e.name));
        EXPECT_EQ(h, m_Art->PixelHeight(e.name));
        if (e.width > 0) {
            EXPECT_EQ(w, e.width);
            EXPECT_EQ(h, e.height);
        } else if (e.width == -1) {
            EXPECT_EQ(w, h);
            EXPECT_GE(w, 24);
        } else if (e.width == -2) {
            EXPECT_GT(h, w);
        } else {
            EXPECT_GT(w, h);
        }
        // Something is drawn (the backdrop's bubbles are faint).
        const int seen = std::string_view(e.name).starts_with("backdrop_") ? 0 : 128;
        int opaque = 0;
        for (const Rgba8& p : ReadBack(t)) opaque += p.a > seen ? 1 : 0;
        // The two NONE pictures may be blank, but they must still exist with a proper size.
        if (e.name != "kind_NONE" && e.name != "effect_NONE") {
            EXPECT_GT(opaque, 0);
        }
    }
}

TEST_F(ArtLibraryTest, BubblesAreRoundOpaqueBallsOfDistinctColours) {
    std::vector<std::array<double, 3>> means;
    for (const char* c : kColours) {
        const auto px = ReadBack(m_Art->Get(std::string("bubble_") + c));
        EXPECT_EQ(px[0].a, 0) << c;                                            // corner outside the ball
        // The index is row times width plus column: row 48, column 48 of a 96 pixel picture, its
        // middle.
        EXPECT_EQ(px[static_cast<std::size_t>(48 * kCell + 48)].a, 255) << c;  // centre inside
        means.push_back(MeanColour(px));
    }
    // Compares each pair of colours once. The distance is taken in RGB with channels up to 255, so
    // 40 is a clear difference and not just a shade.
    for (std::size_t i = 0; i < means.size(); ++i) {
        for (std::size_t j = i + 1; j < means.size(); ++j) {
            const double d =
                std::hypot(means[i][0] - means[j][0], means[i][1] - means[j][1], means[i][2] - means[j][2]);
            EXPECT_GT(d, 40.0) << kColours[i] << " vs " << kColours[j];
        }
    }
}

TEST_F(ArtLibraryTest, ColourBlindModeAddsEachColoursOwnSymbol) {
    std::vector<std::vector<Rgba8>> plain, marked;
    // The plain balls must be read before the mode is switched, since the same names give the
    // marked balls afterwards.
    for (const char* c : kColours) plain.push_back(ReadBack(m_Art->Get(std::string("bubble_") + c)));
    SDL_Texture* stonePlain = m_Art->Get("kind_STONE");
    SDL_Texture* redPlain = m_Art->Get("bubble_red");
    m_Art->SetColourBlind(true);
    EXPECT_TRUE(m_Art->ColourBlind());
    for (const char* c : kColours) marked.push_back(ReadBack(m_Art->Get(std::string("bubble_") + c)));
    // The symbol is white: the marked ball has many more near-white pixels.
    std::vector<std::vector<bool>> masks;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        int whiter = 0;
        std::vector<bool> mask(plain[i].size());
        for (std::size_t p = 0; p < plain[i].size(); ++p) {
            const Rgba8 a = plain[i][p], b = marked[i][p];
            // A pixel counts only if it is near white in the marked ball and was not in the plain
            // one, so the plain ball's own highlights do not pass for a symbol.
            mask[p] = b.r > 235 && b.g > 235 && b.b > 235 && !(a.r > 235 && a.g > 235 && a.b > 235);
            whiter += mask[p] ? 1 : 0;
        }
        EXPECT_GT(whiter, 150) << kColours[i];
        masks.push_back(mask);
    }
    // Each colour's symbol has its own shape.
    for (std::size_t i = 0; i < masks.size(); ++i) {
        // Counts the pixels that belong to one symbol but not the other, so two colours sharing a
        // symbol would give a figure near 0 and fail.
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            int differ = 0;
            for (std::size_t p = 0; p < masks[i].size(); ++p) differ += masks[i][p] != masks[j][p] ? 1 : 0;
            EXPECT_GT(differ, 100) << kColours[i] << " vs " << kColours[j];
        }
    }
    // Colourless pictures have one look; both variants stay valid.
    EXPECT_EQ(m_Art->Get("kind_STONE"), stonePlain);
    EXPECT_NE(m_Art->Get("bubble_red"), redPlain);
    m_Art->SetColourBlind(false);
    // The very same texture comes back, so switching the mode to and fro keeps the plain ball and
    // does not paint it anew.
    EXPECT_EQ(m_Art->Get("bubble_red"), redPlain);
}

TEST_F(ArtLibraryTest, UnknownNamesGiveTheMagentaFallback) {
    SDL_Texture* a = m_Art->Get("no_such_picture");
    ASSERT_NE(a, nullptr);
    const std::string longName(4096, 'x');
    // The names show that lookup minds upper and lower case, takes an empty or very long name, and
    // needs the whole name to match. All of them must share the one fallback texture.
    for (std::string_view name : {std::string_view(""), std::string_view("Bubble_Blue"), std::string_view(longName),
                                  std::string_view("kind_BUBBLE_BLACK")}) {
        EXPECT_FALSE(ArtLibrary::Has(name));
        EXPECT_EQ(m_Art->Get(name), a);
        EXPECT_EQ(m_Art->PixelSize(name), kCell);
    }
    EXPECT_NE(a, m_Art->Get("bubble_blue"));
    const auto px = ReadBack(a);
    int magenta = 0;
    for (const Rgba8& p : px) magenta += (p.r > 200 && p.g < 60 && p.b > 200) ? 1 : 0;
    // More than a third of the picture has to be magenta, so the fallback is hard to miss on
    // screen.
    EXPECT_GT(magenta, static_cast<int>(px.size()) / 3);
}

TEST_F(ArtLibraryTest, MakeMoreFinishesTheLazyPictures) {
    // False means that pictures are still to be made. The loop ends only once MakeMore reports
    // true, and after that even an argument of 0 gives true.
    EXPECT_FALSE(m_Art->MakeMore(0.0));
    while (!m_Art->MakeMore(50.0)) {}
    EXPECT_TRUE(m_Art->MakeMore(0.0));
}

// The texture's size in pixels.
SDL_Point SizeOf(SDL_Texture* t) {
    SDL_Point size{0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &size.x, &size.y);
    return size;
}

// A pair can be compared with == and printed by the test framework, which SDL_Point cannot.
std::pair<int, int> Edges(SDL_Texture* t) {
    const SDL_Point size = SizeOf(t);
    return {size.x, size.y};
}

TEST_F(ArtLibraryTest, PicturesAreMadeAtTheSizeTheyAreFirstDrawnAt) {
    struct Case {
        const char* name;
        int drawn;
        SDL_Point made;
    };
    const Case cases[] = {
        {"bubble_blue", 60, {60, 60}},
        {"bubble_red", 200, {kCell, kCell}},           // far above the catalogue's size: at it
        {"bubble_orange", 120, {120, 120}},            // a little above: at the drawn size
        {"bubble_green", 10, {kCell / 2, kCell / 2}},  // never below it times the scale
        {"effect_METEOR_LINE", 48, {48, 192}},         // the catalogue's shape kept
    };
    // Half scale sets the smallest size made: a 96 pixel picture is not made below 48, even when
    // drawn at 10.
    m_Art->SetScale(0.5f);
    for (const Case& c : cases) {
        const SDL_Point size = SizeOf(m_Art->GetDrawn(ArtSynth::Id(c.name), c.drawn, c.drawn));
        EXPECT_EQ(size.x, c.made.x) << c.name;
        EXPECT_EQ(size.y, c.made.y) << c.name;
    }
    EXPECT_EQ(m_Art->Usage().kept, std::size(cases));
    // Four bytes a pixel for the five sizes made: 38736 pixels, so 154944 bytes.
    EXPECT_EQ(m_Art->Usage().bytes, std::size_t{(60 * 60 + 96 * 96 + 120 * 120 + 48 * 48 + 48 * 192) * 4});
}

TEST_F(ArtLibraryTest, APictureDrawnAtOneNewSizeFrameAfterFrameIsMadeAgainAtIt) {
    std::vector<SDL_Texture*> retired;
    // The hook gets each texture as the library gives it up. The pointers are only compared later,
    // not used, as the textures may be gone.
    m_Art->SetRetireHook([&](SDL_Texture* t) { retired.push_back(t); });
    m_Art->SetScale(0.5f);
    const PictureId blue = ArtSynth::Id("bubble_blue"), red = ArtSynth::Id("bubble_red");
    SDL_Texture* first = m_Art->GetDrawn(blue, 60, 60);
    m_Art->GetDrawn(red, 60, 60);
    // Red grows frame after frame (an animation), blue rests at 80 while
    // also drawn smaller: the largest drawn size counts.
    for (int frame = 0; frame < ArtLibrary::kSettleFrames; ++frame) {
        m_Art->BeginFrame();
        m_Art->GetDrawn(blue, 40, 40);
        m_Art->GetDrawn(blue, 80, 80);
        // Red has a new size in each frame, so its count of equal frames keeps starting over.
        m_Art->GetDrawn(red, 62 + 4 * frame, 62 + 4 * frame);
        EXPECT_EQ(SizeOf(m_Art->GetDrawn(blue, 80, 80)).x, 60) << "not settled yet, frame " << frame;
    }
    // The frame after kSettleFrames equal ones is where the picture is made again. That is why the
    // loops in the tests below run to <= kSettleFrames.
    m_Art->BeginFrame();
    EXPECT_EQ(SizeOf(m_Art->GetDrawn(blue, 80, 80)).x, 80);
    EXPECT_EQ(SizeOf(m_Art->GetDrawn(red, 74, 74)).x, 60);
    EXPECT_EQ(retired, std::vector<SDL_Texture*>{first});
    // The new blue texture takes the place of the old one, so the count stays at one each for blue
    // and red.
    EXPECT_EQ(m_Art->Usage().kept, 2u);
}

// A popup's easing holds each whole-pixel size for up to five frames: the
// picture is not made again at any of them (which would drop its kept
// copies at every size), only at the size it comes to rest at.
TEST_F(ArtLibraryTest, APictureEasingThroughSizesIsMadeAgainOnlyWhereItRests) {
    std::vector<SDL_Texture*> retired;
    m_Art->SetRetireHook([&](SDL_Texture* t) { retired.push_back(t); });
    m_Art->SetScale(0.5f);
    const PictureId blue = ArtSynth::Id("bubble_blue");
    SDL_Texture* first = m_Art->GetDrawn(blue, 60, 60);
    // Goes through 76, 73, 70 and 67, five frames each. This holds only while kSettleFrames is at
    // least 5: with 4, the fifth frame of a size would already make the picture again.
    for (int size = 76; size > 64; size -= 3) {
        for (int frame = 0; frame < 5; ++frame) {
            m_Art->BeginFrame();
            m_Art->GetDrawn(blue, size, size);
        }
    }
    EXPECT_TRUE(retired.empty());
    // At rest on 63 the picture is made again once, straight from 60, with none of the sizes in
    // between.
    for (int frame = 0; frame <= ArtLibrary::kSettleFrames; ++frame) {
        m_Art->BeginFrame();
        m_Art->GetDrawn(blue, 63, 63);
    }
    EXPECT_EQ(retired, std::vector<SDL_Texture*>{first});
    EXPECT_EQ(SizeOf(m_Art->GetDrawn(blue, 63, 63)).x, 63);
}

// A side wall drawn as a flat bar is not made again at the bar's width
// (taller than drawn, to be shrunk); drawn wider at its aspect, it is.
TEST_F(ArtLibraryTest, APictureDrawnFlatterThanItsAspectIsNotMadeTallerThanDrawn) {
    const PictureId wall = ArtSynth::Id("wall");
    // At its own aspect a wall 500 wide would be taller than 500, far more than the 90 drawn, so
    // the width alone must not decide the size.
    const SDL_Point made = SizeOf(m_Art->GetDrawn(wall, 500, 90));
    for (int frame = 0; frame <= ArtLibrary::kSettleFrames; ++frame) {
        m_Art->BeginFrame();
        m_Art->GetDrawn(wall, 500, 90);
    }
    EXPECT_EQ(SizeOf(m_Art->GetDrawn(wall, 500, 90)).x, made.x);
    // Doubling both sides keeps the aspect exactly, so now the full drawn height is wanted and the
    // picture is made again.
    const int width = made.x * 2, height = made.y * 2;
    for (int frame = 0; frame <= ArtLibrary::kSettleFrames; ++frame) {
        m_Art->BeginFrame();
        m_Art->GetDrawn(wall, width, height);
    }
    EXPECT_EQ(SizeOf(m_Art->GetDrawn(wall, width, height)).y, height);
}

TEST_F(ArtLibraryTest, EntriesPaintedAlikeShareOneTexture) {
    SDL_Texture* blue = m_Art->Get(ArtSynth::Id("bubble_blue"));
    EXPECT_EQ(m_Art->Get(ArtSynth::Id("kind_BUBBLE_BLUE")), blue);
    EXPECT_NE(m_Art->Get(ArtSynth::Id("kind_BUBBLE_RED")), blue);
    // Three names were asked for but only two textures exist, as the two blue names share one.
    EXPECT_EQ(m_Art->Usage().kept, 2u);
    m_Art->SetColourBlind(true);
    SDL_Texture* marked = m_Art->Get(ArtSynth::Id("kind_BUBBLE_BLUE"));
    EXPECT_NE(marked, blue) << "the colour-blind variant is a picture of its own";
    EXPECT_EQ(m_Art->Get(ArtSynth::Id("bubble_blue")), marked);
}

// The top bar is drawn at the output's width and flatter than its shape:
// once settled, it is kept at the drawn box (squashed, not painted again),
// so no second copy at that size is needed.
TEST_F(ArtLibraryTest, APictureDrawnAsWideAsMadeAndFlatterIsKeptAtTheDrawnBoxOnceSettled) {
    std::vector<SDL_Texture*> retired;
    m_Art->SetRetireHook([&](SDL_Texture* t) { retired.push_back(t); });
    const PictureId bar = ArtSynth::Id("topbar");
    // Guards the numbers below: at 540 to 96, a bar 720 wide is 720 * 96 / 540 = 128 tall, so 92
    // is flatter than its shape.
    ASSERT_EQ(m_Art->PixelSize("topbar") * 96, m_Art->PixelHeight("topbar") * 540) << "the test's shape";
    SDL_Texture* painted = m_Art->GetDrawn(bar, 720, 92);
    EXPECT_EQ(Edges(painted), std::pair(720, 128)) << "first made in its shape";
    // Taken after the first painting, so an unchanged figure later shows that the squashed copy
    // came from the texture already there.
    const std::size_t made = m_Art->Usage().made;
    for (int frame = 0; frame <= ArtLibrary::kSettleFrames; ++frame) {
        m_Art->BeginFrame();
        m_Art->GetDrawn(bar, 720, 92);
    }
    EXPECT_EQ(Edges(m_Art->GetDrawn(bar, 720, 92)), std::pair(720, 92));
    EXPECT_EQ(retired, std::vector<SDL_Texture*>{painted});
    EXPECT_EQ(m_Art->Usage().made, made) << "not painted again";
    // Only the squashed copy counts, 264960 bytes, because the 720 by 128 original was retired.
    EXPECT_EQ(m_Art->Usage().bytes, std::size_t{720 * 92 * 4});
    for (int frame = 0; frame <= ArtLibrary::kSettleFrames; ++frame) {
        m_Art->BeginFrame();
        m_Art->GetDrawn(bar, 720, 70);
    }
    EXPECT_EQ(Edges(m_Art->GetDrawn(bar, 720, 70)), std::pair(720, 70)) << "painted again and squashed";
    // Drawn at its natural height the bar must come back at the full 128 rows, which the squashed
    // copy no longer has.
    for (int frame = 0; frame <= ArtLibrary::kSettleFrames; ++frame) {
        m_Art->BeginFrame();
        m_Art->GetDrawn(bar, 720, 128);
    }
    EXPECT_EQ(Edges(m_Art->GetDrawn(bar, 720, 128)), std::pair(720, 128)) << "in its shape again";
}

TEST_F(ArtLibraryTest, ALevelsPicturesKeepTheBoardsScaleAndGoWithTheLevel) {
    std::vector<SDL_Texture*> retired;
    m_Art->SetRetireHook([&](SDL_Texture* t) { retired.push_back(t); });
    m_Art->SetScale(0.5f);
    const PictureId blue = ArtSynth::Id("bubble_blue"), stone = ArtSynth::Id("kind_STONE");
    const PictureId pause = ArtSynth::Id("ui_icon_pause");
    // The pause icon is in neither level's list, so whether it stays depends only on its being
    // drawn.
    m_Art->GetDrawn(pause, 40, 40);
    const std::vector<ArtLibrary::Wanted> first{{blue}, {stone}}, next{{blue}};
    m_Art->PrepareLevel(first, {});
    // Blue and stone are made by PrepareLevel itself, before either is drawn, and the pause icon
    // was there already.
    EXPECT_EQ(m_Art->Usage().kept, 3u);
    SDL_Texture* stoneTexture = m_Art->Get(stone);
    for (int frame = 0; frame <= ArtLibrary::kSettleFrames; ++frame) {
        m_Art->BeginFrame();
        // Drawn steadily at 70, a picture outside the level would be made again at 70. One the
        // level lists stays at 48.
        m_Art->GetDrawn(blue, 70, 70);
        m_Art->GetDrawn(pause, 40, 40);
    }
    EXPECT_EQ(SizeOf(m_Art->Get(blue)).x, kCell / 2) << "made at the board's scale, kept at it";
    m_Art->PrepareLevel(next, {});
    EXPECT_EQ(retired, std::vector<SDL_Texture*>{stoneTexture}) << "the next level shows no stone";
    EXPECT_EQ(m_Art->Usage().kept, 2u) << "the pause icon was drawn during the level";
    // Nothing is drawn between these two calls, so the pause icon now counts as unused and goes.
    // Blue stays because the list names it.
    m_Art->PrepareLevel(next, {});
    EXPECT_EQ(m_Art->Usage().kept, 1u) << "the pause icon was not drawn during the last level";
    EXPECT_EQ(SizeOf(m_Art->Get(blue)).x, kCell / 2);
}

TEST_F(ArtLibraryTest, ALevelsLaterPicturesAreMadeInTurnOrWhenAskedFor) {
    m_Art->SetScale(0.5f);
    const std::vector<ArtLibrary::Wanted> first{{ArtSynth::Id("bubble_blue")}};
    const PictureId great = ArtSynth::Id("effect_GREAT"), marker = ArtSynth::Id("marker_landing");
    // The number after the id is the width asked for. 1000 is more than the catalogue has, so it
    // tests the upper limit.
    const std::vector<ArtLibrary::Wanted> later{{great, 1000}, {ArtSynth::Id("coin")}, {marker}};
    m_Art->PrepareLevel(first, later);
    // The first list is made at once, while the later one only waits.
    EXPECT_EQ(m_Art->Usage().kept, 1u);
    // Even with an argument of 0 one waiting picture is made, so repeated calls always get on. Two
    // are still left, hence false.
    EXPECT_FALSE(m_Art->MakePending(0.0)) << "one at least per call";
    EXPECT_EQ(m_Art->Usage().kept, 2u);
    m_Art->GetDrawn(marker, 30, 30);
    EXPECT_EQ(m_Art->Usage().kept, 3u) << "asked for before its turn";
    // Only the coin is still to be made. The marker, made out of turn, is not made a second time,
    // so the count ends at 4 and not 5.
    EXPECT_TRUE(m_Art->MakePending(1000.0));
    EXPECT_EQ(m_Art->Usage().kept, 4u);
    EXPECT_EQ(SizeOf(m_Art->Get(great)).x, ArtSynth::Width(great)) << "asked wider: its catalogue width";
    EXPECT_TRUE(m_Art->MakePending(0.0));
}

TEST_F(ArtLibraryTest, ANewScaleMakesEveryPictureAgain) {
    std::vector<SDL_Texture*> retired;
    m_Art->SetRetireHook([&](SDL_Texture* t) { retired.push_back(t); });
    SDL_Texture* before = m_Art->Get("bubble_blue");
    EXPECT_EQ(SizeOf(before).x, kCell);
    // A changed scale drops the kept textures at once but makes none. The next Get paints the ball
    // at 96 * 0.5 = 48.
    m_Art->SetScale(0.5f);
    EXPECT_EQ(retired, std::vector<SDL_Texture*>{before});
    EXPECT_EQ(m_Art->Usage().kept, 0u);
    EXPECT_EQ(SizeOf(m_Art->Get("bubble_blue")).x, kCell / 2);
    // A scale of 0 or less is ignored and the last good one stays.
    for (float bad : {0.0f, -1.0f}) {
        m_Art->SetScale(bad);
        EXPECT_EQ(m_Art->Scale(), 0.5f);
    }
}

TEST(ArtSynth, PaintingIsDeterministicAndSurvivesAMissingFont) {
    // The painters hold pointers to these fonts, so the fonts are declared first and therefore
    // destroyed last. A path that cannot be opened still gives a usable object, only without a
    // font.
    SdlGlyphs font(HEXPOP_FONT_PATH), missing("/nonexistent/font.ttf");
    ArtSynth synth(&font);
    ArtSynth fontless(&missing);
    EXPECT_TRUE(synth.HasFont());
    EXPECT_FALSE(fontless.HasFont());
    for (const char* name : {"kind_BOMB_FIVE", "effect_GREAT_2", "kind_DINO_BUBBLE_HEXA"}) {
        const int i = ArtSynth::Find(name);
        ASSERT_GE(i, 0) << name;
        const ArtImage a = synth.Paint(i, false), b = synth.Paint(i, false);
        // Painting the same entry twice must give the same bytes.
        EXPECT_EQ(a.rgba, b.rgba) << name;
        const ArtImage c = fontless.Paint(i, false);
        // Without a font only the size is compared, because the lettering cannot be expected to
        // look the same.
        EXPECT_EQ(c.rgba.size(), a.rgba.size()) << name;
    }
    // The fallback picture must come out even when there is no font to draw with.
    EXPECT_FALSE(fontless.PaintFallback().rgba.empty());
}

}  // namespace
}  // namespace hexpop

// What hexpop-sim refuses: levels past the limits of the format or that
// cannot be played, and input past the limits of the protocol. Each refusal
// is a prompt error reply, and the session goes on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/TempDir.h"
#include "platform/desktop/ZipLevelBundle.h"
#include "sim/LineReader.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

// Puts `bubbles` and `target` into the text as raw JSON, so the caller must pass valid fragments.
// `moves` is wide enough to write numbers beyond the limit.
std::string Level(const std::string& bubbles, const std::string& target = R"({"type_1":1})", int64_t moves = 10) {
    return R"({"steps_num":)" + std::to_string(moves) + R"(,"target_scores":[100,200,300],"target_bubbles":)" + target +
           R"(,"bubbles":)" + bubbles + "}";
}

// Blue bubbles around a BLUE +5 move bubble, and a dino to free.
const std::string kMoveBubbleRow =
    R"([{"id":0,"x":1,"y":1},{"id":0,"x":2,"y":1},{"id":1260,"x":3,"y":1},{"id":136,"x":8,"y":1},)"
    R"({"id":0,"x":9,"y":1}])";

// Levels the game cannot play: nothing to load into the shooter.
const std::vector<std::pair<std::string, std::string>> kUnplayable = {
    {"no entries", Level("[]")},
    {"only black holes", Level(R"([{"id":205,"x":3,"y":1},{"id":205,"x":5,"y":1}])")},
    {"only a rotating centre", Level(R"([{"id":174,"x":5,"y":5}])", R"({"type_2":1})")},
    {"only a dino", Level(R"([{"id":136,"x":3,"y":1}])")},
};

// Levels reach the session in two ways: WriteLevel makes a file for `load-file`, which checks it
// on the way in, and BundleOf packs texts for `load N`. A limit has to hold on both.
class SimLimitsTest : public ::testing::Test {
protected:
    SimJson Send(SimSession& session, const std::string& line) {
        const std::optional<std::string> reply = session.Execute(line);
        EXPECT_TRUE(reply.has_value()) << line;
        return reply ? SimJson::parse(*reply) : SimJson();
    }
    // The error of a reply that must be one; empty when it is not.
    std::string ErrorOf(SimSession& session, const std::string& line) {
        const SimJson r = Send(session, line);
        EXPECT_EQ(r.value("ok", true), false) << line << " -> " << r.dump();
        EXPECT_EQ(r.size(), 2u) << "an error reply holds ok and error only: " << r.dump();
        return r.value("error", "");
    }
    // Returns the full path to send. Reusing a name replaces the earlier level, so load the file
    // before writing the next.
    std::string WriteLevel(const std::string& name, const std::string& text) {
        test::WriteBytes(m_Dir.Path() / name, text);
        return m_Dir.File(name);
    }
    SimSession::Options BundleOf(const std::vector<std::string>& texts) {
        std::vector<std::pair<std::string, std::string>> entries;
        // Entries are numbered from 0 but `load` counts from 1, so texts[0] is played with `load
        // 1`.
        for (std::size_t i = 0; i < texts.size(); ++i) entries.emplace_back("level_" + std::to_string(i), texts[i]);
        std::string error;
        EXPECT_TRUE(WriteZipBundle(m_Dir.File("maps"), entries, &error)) << error;
        SimSession::Options options;
        options.bundlePath = m_Dir.File("maps");
        return options;
    }

    test::TempDir m_Dir;
    SimSession m_Session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
};

TEST_F(SimLimitsTest, MovesPastTheLimitAreRefusedBeforePlay) {
    // 2147483647 is the largest 32-bit signed number, and the layout holds a +5 move bubble:
    // adding its moves to such a count would overflow.
    const std::string path = WriteLevel("moves.txt", Level(kMoveBubbleRow, R"({"type_1":1})", 2147483647));
    EXPECT_NE(ErrorOf(m_Session, "load-file " + path).find("steps_num is 2147483647, outside 0..999"),
              std::string::npos);

    // The same level from a bundle, which the checker never saw.
    SimSession bundled(BundleOf({Level(kMoveBubbleRow, R"({"type_1":1})", 2147483647)}));
    EXPECT_EQ(ErrorOf(bundled, "load 1"), "level 1: steps_num is 2147483647, outside 0..999");
}

TEST_F(SimLimitsTest, AMoveBubbleAtTheLimitAddsItsMoves) {
    const std::string path = WriteLevel("moves.txt", Level(kMoveBubbleRow, R"({"type_1":1})", 999));
    ASSERT_EQ(Send(m_Session, "load-file " + path)["moves"], 999);
    // The shot spends one move and the popped move bubble gives five, so 999 becomes 998 and then
    // 1003. The limit binds the number in the level, not what play adds to it. The dino is still
    // there, so the level goes on.
    const SimJson shot = Send(m_Session, "land 2 2");
    EXPECT_EQ(shot["outcome"], "playing") << shot.dump();
    EXPECT_EQ(shot["moves"], 998 + 5) << shot.dump();
}

TEST_F(SimLimitsTest, LevelsThatCannotBePlayedAreNamedAtOnce) {
    std::vector<std::string> texts;
    for (const auto& [name, text] : kUnplayable) {
        const std::string path = WriteLevel("level.txt", text);
        EXPECT_NE(
            ErrorOf(m_Session, "load-file " + path).find("no entry has a colour: the shooter has nothing to load"),
            std::string::npos)
            << name;
        // Kept in the order of kUnplayable, so that index i names the same case in the bundle loop
        // below.
        texts.push_back(text);
    }
    // From a bundle the level starts and ends before play begins.
    SimSession bundled(BundleOf(texts));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string level = std::to_string(i + 1);
        EXPECT_EQ(ErrorOf(bundled, "load " + level),
                  "level " + level + " cannot be played: no entry has a colour: the shooter has nothing to load")
            << kUnplayable[i].first;
    }
    // The last refused level did start, so the answer is that it is not playing, rather than that
    // no level is loaded.
    EXPECT_EQ(Send(bundled, "shoot 0")["error"], "the level is not playing");
}

TEST_F(SimLimitsTest, AnglesAreTakenAsWritten) {
    ASSERT_EQ(Send(m_Session, "load 1")["ok"], true);
    // Angles are not wrapped into one turn: 359.999 would be almost straight up and 720 exactly
    // so, yet both are refused. The edge itself, 80 on either side, is outside the cone, while
    // 79.9 is inside.
    for (const char* line : {"shoot 359.999", "aim -359.999", "shoot 80", "aim -80", "shoot 720"}) {
        EXPECT_NE(ErrorOf(m_Session, line).find("outside the shooter's cone of ±80°"), std::string::npos) << line;
    }
    EXPECT_EQ(Send(m_Session, "state")["shots"], 0);
    EXPECT_EQ(Send(m_Session, "aim 79.9")["ok"], true);
}

TEST_F(SimLimitsTest, APathWithANulByteIsRefused) {
    const std::string path = WriteLevel("a.txt", Level(kMoveBubbleRow));
    // The part before the NUL names a real file; it must not be read.
    const std::string line = "load-file \"" + path + std::string(1, '\0') + "ignored\"";
    // The line is a std::string and keeps the bytes after the NUL. Reading only up to it would
    // load the valid level and answer ok.
    EXPECT_NE(ErrorOf(m_Session, line).find("the path holds a NUL byte"), std::string::npos);
}

TEST_F(SimLimitsTest, TheWarningsListTheFirstTwentyAndCountTheRest) {
    // The first entry has a colour, which makes the level playable; without one, the load would be
    // refused and list no warnings. It takes index 0, so the warnings start at bubbles[1].
    std::string bubbles = R"([{"id":1,"x":3,"y":1})";
    for (int i = 0; i < 30; ++i) bubbles += R"(,{"id":999,"x":1,"y":)" + std::to_string(i + 1) + "}";
    const std::string path = WriteLevel("many.txt", Level(bubbles + "]"));
    const SimJson reply = Send(m_Session, "load-file " + path);
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    // 30 unknown map ids, and a dino to free that the layout lacks.
    const SimJson& warnings = reply["warnings"];
    // There are 30 + 1 = 31 warnings. The first 20 are listed, bubbles[1] to bubbles[20], and one
    // closing line counts the other 11.
    ASSERT_EQ(warnings.size(), SimSession::MAX_LISTED_WARNINGS + 1) << warnings.dump();
    // rfind with position 0 can match only at the beginning, so this is a prefix test that leaves
    // the rest of the warning free.
    EXPECT_EQ(warnings[0].get<std::string>().rfind("bubbles[1] (map id 999", 0), 0u) << warnings.dump();
    EXPECT_EQ(warnings[19].get<std::string>().rfind("bubbles[20] (map id 999", 0), 0u) << warnings.dump();
    EXPECT_EQ(warnings[20], "and 11 more");
}

TEST_F(SimLimitsTest, ALineLongerThanTheCapIsAnsweredAndSkipped) {
    const std::string longLine(SimSession::MAX_LINE_BYTES + 1, 'x');
    // Five lines go in and four replies come out. The line of spaces is exactly as long as the
    // cap, so it is read as a blank line and gets no answer. The last line is too long and also
    // lacks a newline, and must still be reported.
    std::istringstream in("seed 1\n" + longLine + "\nseed 2\n" + std::string(SimSession::MAX_LINE_BYTES, ' ') + "\n" +
                          longLine);
    std::ostringstream out;
    m_Session.Run(in, out);
    const std::string tooLong = R"({"ok":false,"error":"the line is longer than 1048576 bytes; it was skipped"})";
    EXPECT_EQ(out.str(), "{\"ok\":true}\n" + tooLong + "\n{\"ok\":true}\n" + tooLong + "\n");
}

TEST(LineReaderTest, KeepsAtMostTheCapAndGoesOnWithTheNextLine) {
    // The first line is 50 times the cap. Its remainder has to be consumed up to the newline, or
    // the next read would return more of it instead of "abc".
    std::istringstream in(std::string(5000, 'a') + "\nabc\n\nlast");
    std::string line;
    EXPECT_EQ(ReadLine(in, line, 100), LineRead::TooLong);
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(ReadLine(in, line, 100), LineRead::Line);
    EXPECT_EQ(line, "abc");
    // A blank line is a line with empty text. The return value, not the text, tells it from the
    // end of the input.
    EXPECT_EQ(ReadLine(in, line, 100), LineRead::Line);
    EXPECT_EQ(line, "");
    // The last line counts even without a newline, and the end is reported by the read after it.
    EXPECT_EQ(ReadLine(in, line, 100), LineRead::Line);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(ReadLine(in, line, 100), LineRead::End);
}

// Both ends of the range are allowed: 0.001 and 1 pass, while 0.0009 and 1.001 do not. A refusal
// must quote the range.
TEST(SimOptionsTest, TheFrameTimeLiesBetweenAMillisecondAndASecond) {
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {{"1e-9", false},  {"0.0009", false}, {"0", false},     {"-0.1", false},
                 {"1.001", false}, {"0.001", true},   {"0.0166", true}, {"1", true}};
    for (const auto& c : cases) {
        SimSession::Options options;
        bool help = false;
        std::string error;
        EXPECT_EQ(ParseSimOptions({"--frame", c.value}, options, help, error), c.accepted) << c.value;
        if (!c.accepted) {
            EXPECT_NE(error.find("from 0.001 to 1"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace hexpop

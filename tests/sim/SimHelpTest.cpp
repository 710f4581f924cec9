// hexpop-sim --help lists every command and option, each is what the
// session and the option parser take, and docs/sim.md documents each.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "sim/SimHelp.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

// Cuts a help form at its first space or comma, so "name ARG" gives "name". A form with neither is
// returned whole, because substr takes npos as the rest of the text.
std::string FirstWord(const char* form) {
    const std::string text(form);
    return text.substr(0, text.find_first_of(" ,"));
}

// An unreadable file gives an empty string, which the caller must check for.
std::string Reference() {
    std::ifstream file(std::string(HEXPOP_SOURCE_DIR) + "/docs/sim.md");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SimHelpTest, EveryListedCommandIsOneTheSessionTakes) {
    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
    ASSERT_TRUE(session.Ready()) << session.StartError();
    for (const SimHelpEntry& c : SimCommandHelp()) {
        // The command goes in without arguments, so a usage error is a fine answer; only an
        // unknown command fails.
        const std::string reply = session.Execute(FirstWord(c.form)).value_or("");
        EXPECT_EQ(reply.find("unknown command"), std::string::npos) << c.form << " -> " << reply;
    }
    // Proves that the searched text is what an unknown command really gets; without it the loop
    // could pass on a reworded error.
    EXPECT_NE(session.Execute("frobnicate").value_or("").find("unknown command"), std::string::npos);
}

TEST(SimHelpTest, EveryListedOptionIsOneTheProgramTakes) {
    for (const SimHelpEntry& o : SimOptionHelp()) {
        const std::string option = FirstWord(o.form);
        std::vector<std::string> args{option};
        const std::string form(o.form);
        // A space that follows a comma separates two spellings of an option, while any other first
        // space comes before a value. The value must be one the parser accepts, hence the two
        // special cases.
        if (const std::size_t space = form.find(' '); space != std::string::npos && form[space - 1] != ',') {
            args.push_back(option == "--screen" ? "720x1280" : option == "--frame" ? "0.02" : "1");
        }
        SimSession::Options options;
        bool help = false;
        std::string error;
        EXPECT_TRUE(ParseSimOptions(args, options, help, error)) << o.form << ": " << error;
    }
}

TEST(SimHelpTest, TheHelpAndTheReferenceHoldEveryCommandAndOption) {
    const std::string help = SimHelpText("/some/maps");
    const std::string reference = Reference();
    ASSERT_FALSE(reference.empty()) << "docs/sim.md is missing";
    EXPECT_NE(help.find("/some/maps"), std::string::npos);
    for (const auto list : {SimCommandHelp(), SimOptionHelp()}) {
        for (const SimHelpEntry& e : list) {
            // The two spaces after the form keep it from matching as the beginning of a longer
            // one.
            EXPECT_NE(help.find(std::string(e.form) + "  "), std::string::npos) << e.form;
            EXPECT_NE(reference.find("`" + FirstWord(e.form)), std::string::npos) << e.form << " in docs/sim.md";
        }
    }
}

}  // namespace
}  // namespace hexpop

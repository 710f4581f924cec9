// hexpop-sim: the game driven by text. Reads one command per line from
// standard input and answers each with one line of JSON on standard output
// (the line protocol of the sim). Ends with status 0 at the end of input.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop/DataPaths.h"
#include "sim/SimHelp.h"
#include "sim/SimSession.h"

int main(int argc, char** argv) {
    using namespace hexpop;
    std::vector<std::string> args(argv + 1, argv + argc);
    SimSession::Options options;
    bool help = false;
    std::string error;
    if (!ParseSimOptions(args, options, help, error)) {
        std::fprintf(stderr, "hexpop-sim: %s\nRun 'hexpop-sim --help' for the options and commands.\n", error.c_str());
        return 2;
    }
    if (help) {
        std::fputs(SimHelpText(DefaultBundlePath()).c_str(), stdout);
        return 0;
    }
    SimSession session(options);
    if (!session.Ready()) {
        std::fprintf(stderr, "hexpop-sim: %s\n", session.StartError().c_str());
        return 1;
    }
    std::ios::sync_with_stdio(false);
    session.Run(std::cin, std::cout);
    return 0;
}

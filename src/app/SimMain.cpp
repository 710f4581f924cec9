// hexpop-sim: the game driven by text. Reads one command per line from
// standard input and answers each with one line of JSON on standard output
// (the line protocol of the sim). Ends with status 0 at the end of input.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop/DataPaths.h"
#include "sim/SimSession.h"

int main(int argc, char** argv) {
    using namespace hexpop;
    std::vector<std::string> args(argv + 1, argv + argc);
    SimSession::Options options;
    bool help = false;
    std::string error;
    if (!ParseSimOptions(args, options, help, error) || help) {
        if (!help) std::fprintf(stderr, "hexpop-sim: %s\n", error.c_str());
        std::fprintf(help ? stdout : stderr,
                     "usage: hexpop-sim [--bundle PATH] [--seed N] [--screen WxH] [--frame SECONDS]\n"
                     "  --bundle  level bundle (default %s)\n"
                     "  --seed    random seed (default 1)\n"
                     "  --screen  screen size in pixels (default 1080x1920)\n"
                     "  --frame   frame time in seconds, 0.001 to 1 (default 1/60)\n"
                     "Commands are read from standard input, one per line.\n",
                     DefaultBundlePath().c_str());
        return help ? 0 : 2;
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

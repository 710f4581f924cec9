// hexpop-server: serves the game's online back end, or runs an operator
// command on its store (see --help).
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "OperatorCommands.h"
#include "ServerApp.h"
#include "ServerError.h"
#include "ServerOptions.h"

using namespace hexpop::server;

namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

int Serve(const ServerConfig& config) {
    const sigset_t stops = StopSignals();
    // New threads inherit this mask, so a stop signal stays pending for sigwait instead of killing
    // the process through whichever thread receives it.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);  // before any thread starts
    ServerApp app(config);
    std::printf("hexpop-server: listening on http://%s:%d (%s: %s)\n", config.m_Host.c_str(), app.Port(),
                app.Store().Kind(), RedactDatabase(config.m_Database).c_str());
    // Output to a pipe or file is buffered in blocks; without the flush a waiting script would not
    // see the port.
    std::fflush(stdout);
    // Taking the signal in an ordinary thread lets Stop run outside a signal handler, where few
    // calls are allowed.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stops, &signal);
        app.Stop();
    });
    app.Serve();
    pthread_kill(stopper.native_handle(), SIGTERM);  // wakes it when serving ended otherwise
    // The thread uses `app` and `stops` by reference, so it must end before they go out of scope.
    stopper.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Writing to a connection the client has closed then returns an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    try {
        const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (line.m_Help) {
            std::cout << UsageText();
            return 0;
        }
        if (line.m_Command.empty()) return Serve(line.m_Config);
        auto storage = OpenStorage(line.m_Config.m_Database, 2);
        return RunOperatorCommand(*storage, line.m_Command, std::cout, std::cerr);
    } catch (const std::invalid_argument& e) {
        // This handler must precede the std::exception one, which would also match. Bad arguments
        // exit with 2 and the usage text, other failures with 1.
        std::cerr << "hexpop-server: " << e.what() << "\n" << UsageText();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "hexpop-server: " << e.what() << "\n";
        return 1;
    }
}

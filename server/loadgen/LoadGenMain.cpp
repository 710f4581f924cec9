// hexpop-loadgen: a bounded load on a hexpop-server on this machine. It
// starts the server itself (--store) pinned to --server-cpus, or targets a
// loopback --url; runs --connections simulated players for --seconds
// (at most 120), optionally paced to --rate requests a second in total
// (latency then counts from when each request was due); reports and stops.
#include <curl/curl.h>

#include <atomic>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "ChildProcess.h"
#include "LocalServer.h"
#include "Report.h"
#include "Scenarios.h"

using namespace hexpop;
using namespace hexpop::loadgen;

namespace {

struct Options {
    // Left empty, this makes main start its own server and fill in that server's URL; when set,
    // m_Store and m_ServerCpus have no effect on the run.
    std::string m_Url;
    std::string m_Store = "sqlite";
    std::string m_Scenario = "mixed";
    std::vector<int> m_ServerCpus;
    std::vector<int> m_ClientCpus;
    int m_Connections = 32;
    double m_Seconds = 10;
    // Zero means unpaced: each request is due the moment it is about to be sent.
    double m_Rate = 0;
};

const char* const kUsage =
    "usage: hexpop-loadgen [--store sqlite|postgres | --url http://127.0.0.1:PORT] [--scenario mixed|submit|read]\n"
    "                      [--connections N] [--seconds S] [--rate R] [--server-cpus 0,1] [--client-cpus 2-7]\n";

// rfind at position 0 tests just the start of the text. The localhost and [::1] forms need the
// colon of a port, and an https URL matches none of the prefixes.
bool IsLoopbackUrl(const std::string& url) {
    for (const char* prefix : {"http://127.", "http://localhost:", "http://[::1]:"}) {
        if (url.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// Reads the arguments as name and value pairs, so a last argument without a value throws before
// its name is looked at. A repeated option keeps its last value. Numbers that stoi or stod cannot
// read throw as well, and main turns each of these exceptions into the usage text.
Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        const std::string value = argv[++i];
        if (arg == "--url") options.m_Url = value;
        else if (arg == "--store") options.m_Store = value;
        else if (arg == "--scenario") options.m_Scenario = value;
        else if (arg == "--server-cpus") options.m_ServerCpus = support::ParseCpuList(value);
        else if (arg == "--client-cpus") options.m_ClientCpus = support::ParseCpuList(value);
        else if (arg == "--connections") options.m_Connections = std::stoi(value);
        else if (arg == "--seconds") options.m_Seconds = std::stod(value);
        else if (arg == "--rate") options.m_Rate = std::stod(value);
        else throw std::invalid_argument("unknown option " + arg);
    }
    // Ranges and names are checked after the loop, so the order of the options on the command line
    // does not matter.
    if (!options.m_Url.empty() && !IsLoopbackUrl(options.m_Url))
        throw std::invalid_argument("--url must be on loopback");
    if (options.m_Store != "sqlite" && options.m_Store != "postgres") throw std::invalid_argument("bad --store");
    if (!IsScenario(options.m_Scenario)) throw std::invalid_argument("bad --scenario");
    if (options.m_Connections < 1 || options.m_Connections > 512) throw std::invalid_argument("--connections 1-512");
    if (options.m_Seconds <= 0 || options.m_Seconds > 120) throw std::invalid_argument("--seconds up to 120");
    return options;
}

// One connection's run: its player, then rounds until the deadline.
void RunConnection(int index, HttpAgent& agent, Player& player, const Options& options, int64_t start, int64_t deadline,
                   std::atomic<bool>& failed) {
    // A player that cannot be set up ends its own thread; the other connections go on, and the
    // shared flag makes main exit with 1.
    if (!SetUpPlayer(agent, player, options.m_Scenario)) {
        failed = true;
        return;
    }
    while (SteadyMicros() < start) std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Microseconds between two requests of one connection, which carries its share of the total
    // rate. With 32 connections and --rate 100 it is 1e6 * 32 / 100 = 320000, one request every
    // 0.32 s per connection.
    const double interval = options.m_Rate > 0 ? 1e6 * options.m_Connections / options.m_Rate : 0;
    // The connections' schedules interleave rather than fire together.
    double k = static_cast<double>(index) / options.m_Connections;
    // Gives the next request's due time and moves the schedule on by one interval through k. In
    // the example of 32 connections at 100 a second, connection 1 starts with k = 1/32, so its
    // requests are due 10000 µs after start, then 330000 µs, and so on.
    auto due = [&] {
        if (interval == 0) return SteadyMicros();
        const int64_t when = start + static_cast<int64_t>(k++ * interval);
        // A connection that has fallen behind gets a negative wait and sends at once. The planned
        // time is returned even then, so the delay counts as latency instead of vanishing, and
        // later due times do not shift.
        const int64_t wait = when - SteadyMicros();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
        return when;
    };
    // Set only after set-up and the wait for the common start. The deadline is tested between
    // rounds, so a mixed session begun just before it still sends all of its requests.
    agent.m_Measuring = true;
    while (SteadyMicros() < deadline) RunRound(agent, player, options.m_Scenario, due);
}

// Must be called while m_Url still holds what the user gave, because an empty one selects the
// store's name for the text. The cast drops the rate's fraction: 2.5 is shown as 2.
std::string Label(const Options& options) {
    std::string label = "hexpop-loadgen: " + options.m_Scenario + " on " +
                        (options.m_Url.empty() ? options.m_Store : options.m_Url) + ", " +
                        std::to_string(options.m_Connections) + " connections";
    if (options.m_Rate > 0) label += ", paced to " + std::to_string(static_cast<int>(options.m_Rate)) + " requests/s";
    return label;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when a reply was not 2xx or a player could not be set up, and
// 0 otherwise.
int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "hexpop-loadgen: " << e.what() << "\n" << kUsage;
        return 2;
    }
    // Done while there is a single thread, since global initialisation is not thread-safe in every
    // libcurl build.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Taken before m_Url is overwritten with the started server's address.
    const std::string label = Label(options);
    std::unique_ptr<LocalServer> server;
    if (options.m_Url.empty()) {
        // The server gets a thread for each kept-alive connection and 16 to spare: 32 connections
        // ask for 48.
        server = std::make_unique<LocalServer>(options.m_Store, options.m_ServerCpus, options.m_Connections + 16);
        options.m_Url = server->Url();
    }
    // On Linux new threads and child processes inherit their creator's CPU mask, so this comes
    // after the server's start and before the client threads.
    support::PinToCpus(options.m_ClientCpus);
    // The threads hold references to the agents, and unique_ptr keeps those addresses fixed while
    // the vector grows. The players' vector has its full size from the beginning for the same
    // reason.
    std::vector<std::unique_ptr<HttpAgent>> agents;
    std::vector<Player> players(static_cast<size_t>(options.m_Connections));
    // A player whose set-up overruns this margin starts late and, when paced, works through the
    // due times it missed without sleeping.
    const int64_t start = SteadyMicros() + 2'000'000;  // time for every player's set-up
    const int64_t deadline = start + static_cast<int64_t>(options.m_Seconds * 1e6);
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < options.m_Connections; ++i) {
        agents.push_back(std::make_unique<HttpAgent>(options.m_Url));
        // The process id keeps these device ids apart from those of another run on the same
        // server, where an id already bound would be refused without its secret.
        players[i].m_DeviceId = "load-" + std::to_string(getpid()) + "-" + std::to_string(i);
        threads.emplace_back(RunConnection, i, std::ref(*agents.back()), std::ref(players[i]), std::cref(options),
                             start, deadline, std::ref(failed));
    }
    for (auto& thread : threads) thread.join();
    std::vector<HttpAgent*> all;
    for (auto& agent : agents) all.push_back(agent.get());
    // Rounds in flight may end after the deadline, and that time counts: 10 s with a last reply
    // 0.4 s late gives 10.4. Taking the later of the two also keeps the figure positive when all
    // threads gave up before start.
    const double seconds = static_cast<double>(std::max(SteadyMicros(), deadline) - start) / 1e6;
    const int64_t errors = WriteReport({label, seconds}, all, std::cout);
    if (failed) std::cout << "  some players could not be set up\n";
    // The agents go first, then the server they talked to, and libcurl's global state last, as it
    // must outlive its handles.
    agents.clear();
    server.reset();
    curl_global_cleanup();
    return errors == 0 && !failed ? 0 : 1;
}

// The monkey: plays the game with random input and failing services, and reports what broke.
//
//   monkey [--seeds FIRST-LAST] [--minutes M] [--jobs N] [--display none|offscreen] [--drawn SHARE]
//
// Each seed runs in a process of its own, as the game's static state expects: a fresh start for every player. The
// exit status is 0 when no seed found a fault.

#include "MonkeyRun.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

#ifdef __SANITIZE_ADDRESS__
// The leak check at exit stops every thread with ptrace, and its tracer crashes on the threads the software GL driver
// leaves behind, failing a seed that found nothing. Address and undefined-behaviour errors still end the seed at
// once; leaks are the memory matches' and the other sanitized tests' to find.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace {

struct Options {
    std::uint64_t firstSeed = 1;
    std::uint64_t lastSeed = 1;
    double minutes = 1;
    int jobs = 1;
    std::string display = "none";
    float drawnShare = 0.2F;
    /// Set in the child processes: run this one seed and write the summary here.
    std::string resultFile;
};

[[noreturn]] void Usage(const char* problem) {
    std::fprintf(stderr,
                 "monkey: %s\n"
                 "usage: monkey [--seeds FIRST-LAST] [--minutes M] [--jobs N] [--display none|offscreen] "
                 "[--drawn SHARE]\n"
                 "  --seeds    seeds to play, one process each (default 1-1)\n"
                 "  --minutes  game minutes per seed (default 1)\n"
                 "  --jobs     seeds played at once (default 1)\n"
                 "  --display  none skips drawing; offscreen draws in stretches (default none)\n"
                 "  --drawn    share of the time drawn with offscreen, 0..1 (default 0.2)\n",
                 problem);
    std::exit(2);
}

Options Parse(int count, char** arguments) {
    Options options;
    for (int i = 1; i < count; ++i) {
        const std::string name = arguments[i];
        if (i + 1 >= count)
            Usage(("missing value for " + name).c_str());
        const std::string value = arguments[++i];
        try {
            if (name == "--seeds") {
                const std::size_t dash = value.find('-');
                options.firstSeed = std::stoull(value.substr(0, dash));
                options.lastSeed = dash == std::string::npos ? options.firstSeed : std::stoull(value.substr(dash + 1));
            } else if (name == "--minutes") {
                options.minutes = std::stod(value);
            } else if (name == "--jobs") {
                options.jobs = std::max(1, std::stoi(value));
            } else if (name == "--display") {
                options.display = value;
            } else if (name == "--drawn") {
                options.drawnShare = std::stof(value);
            } else if (name == "--result-file") {
                options.resultFile = value;
            } else {
                Usage(("unknown option " + name).c_str());
            }
        } catch (const std::logic_error&) {
            Usage(fmt::format("bad value for {}: {}", name, value).c_str());
        }
    }
    if (options.lastSeed < options.firstSeed || options.minutes <= 0)
        Usage("the seeds must run upwards and the minutes be positive");
    if (options.display != "none" && options.display != "offscreen")
        Usage("the display is none or offscreen");
    return options;
}

/// Plays the one seed of a child process.
int PlayOne(const Options& options) {
    const Monkey::RunResult result =
        Monkey::Run({.seed = options.firstSeed,
                     .seconds = options.minutes * 60,
                     .display = options.display == "none" ? Engine::Display::None : Engine::Display::Offscreen,
                     .drawnShare = options.drawnShare});
    std::ofstream out{options.resultFile};
    out << result.Summary(options.firstSeed) << '\n';
    for (const std::string& fault : result.faults)
        out << "  fault: " << fault << '\n';
    for (const auto& [text, times] : result.warnings)
        out << "  warning x" << times << ": " << text << '\n';
    return result.faults.empty() ? 0 : 1;
}

pid_t Spawn(const char* self, const Options& options, std::uint64_t seed, const std::string& resultFile) {
    std::vector<std::string> arguments{self,
                                       "--seeds",
                                       std::to_string(seed),
                                       "--minutes",
                                       fmt::format("{}", options.minutes),
                                       "--display",
                                       options.display,
                                       "--drawn",
                                       fmt::format("{}", options.drawnShare),
                                       "--result-file",
                                       resultFile};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "monkey: cannot start a process for seed %llu\n", static_cast<unsigned long long>(seed));
        return -1;
    }
    return child;
}

/// Reads back what a child wrote and prints it; false when the child failed.
bool Report(std::uint64_t seed, int status, const std::string& resultFile) {
    std::ifstream in{resultFile};
    std::string line;
    bool wroteSomething = false;
    while (std::getline(in, line)) {
        std::printf("%s\n", line.c_str());
        wroteSomething = true;
    }
    std::remove(resultFile.c_str());
    const bool exited = WIFEXITED(status);
    if (!wroteSomething || !exited)
        std::printf("seed %llu: crashed (%s %d)\n", static_cast<unsigned long long>(seed), exited ? "exit" : "signal",
                    exited ? WEXITSTATUS(status) : WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        std::printf("seed %llu: exit status %d\n", static_cast<unsigned long long>(seed), WEXITSTATUS(status));
    std::fflush(stdout);
    return exited && WEXITSTATUS(status) == 0;
}

int PlayAll(const char* self, const Options& options) {
    std::map<pid_t, std::uint64_t> running;
    const std::string folder = std::filesystem::temp_directory_path();
    const auto fileOf = [&](std::uint64_t seed) { return fmt::format("{}/monkey-{}-{}.txt", folder, getpid(), seed); };
    int failures = 0;
    std::uint64_t next = options.firstSeed;
    while (next <= options.lastSeed || !running.empty()) {
        while (next <= options.lastSeed && int(running.size()) < options.jobs) {
            const pid_t child = Spawn(self, options, next, fileOf(next));
            if (child > 0)
                running[child] = next;
            else
                ++failures;
            ++next;
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0)
            break;
        const std::uint64_t seed = running[done];
        running.erase(done);
        failures += Report(seed, status, fileOf(seed)) ? 0 : 1;
    }
    std::printf("%d of %llu seeds failed\n", failures,
                static_cast<unsigned long long>(options.lastSeed - options.firstSeed) + 1);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int count, char** arguments) {
    const Options options = Parse(count, arguments);
    if (!options.resultFile.empty())
        return PlayOne(options);
    return PlayAll(arguments[0], options);
}

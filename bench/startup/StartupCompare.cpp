// Start-up of the program against a bare Qt Widgets window built the same way: each run is a fresh
// process, timed from just before it is spawned until it reports its first painted window
// (ZARUVI_STARTUP_PROBE=paint); the two programs run alternately. Then the resident memory of each after
// start-up and, for the program, after every page has been opened (ZARUVI_STARTUP_PROBE=pages).
//
//   bench_startup_compare [runs=21] [memory-runs=3]
//
// The programs are the zaruvi and startup_bare beside this tool, or ZARUVI_PROGRAM and ZARUVI_BARE. The
// program needs its data folder beside it (otherwise a message box holds up its first paint). Unless the
// environment says otherwise the children run with QT_QPA_PLATFORM=offscreen and SDL_AUDIODRIVER=dummy;
// under xvfb-run, set QT_QPA_PLATFORM=xcb. The children's error output is dropped unless ZARUVI_BENCH_VERBOSE
// is set.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Run {
    long long spawnedAt = 0;
    std::map<std::string, long long> values; // the "key value" lines the child printed
};

// Runs `program` with ZARUVI_STARTUP_PROBE=`probe` and collects what it prints; nothing on failure or
// when it does not finish within a minute.
std::optional<Run> run(const std::string& program, const char* probe) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (!std::getenv("ZARUVI_BENCH_VERBOSE"))
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    setenv("ZARUVI_STARTUP_PROBE", probe, 1);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    Run result;
    pid_t pid = 0;
    result.spawnedAt = monotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }
    std::string text;
    const long long deadline = result.spawnedAt + 60'000'000'000LL;
    bool timedOut = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int left = static_cast<int>(std::max(0LL, (deadline - monotonicNs()) / 1'000'000));
        const int ready = poll(&p, 1, left);
        if (ready <= 0) {
            if (ready < 0 && errno == EINTR)
                continue;
            timedOut = true;
            break;
        }
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    if (timedOut)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            result.values[line.substr(0, space)] = std::atoll(line.c_str() + space + 1);
        at = end + 1;
    }
    if (timedOut || result.values.empty()) {
        std::fprintf(stderr, "%s (%s) gave no figures%s\n", program.c_str(), probe,
                     timedOut ? " within a minute" : "");
        return std::nullopt;
    }
    return result;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string besideSelf(const char* name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / name).string();
}

std::string fromEnvironment(const char* variable, const char* fallbackName) {
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : besideSelf(fallbackName);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int memoryRuns = argc > 2 ? std::max(0, std::atoi(argv[2])) : 3;
    const std::string program = fromEnvironment("ZARUVI_PROGRAM", "zaruvi");
    const std::string bare = fromEnvironment("ZARUVI_BARE", "startup_bare");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    // One run of each first, so both start from warm file caches.
    if (!run(program, "paint") || !run(bare, "paint"))
        return 1;
    std::vector<double> programMs, bareMs, ratios, programCpu, bareCpu, cpuRatios;
    for (int i = 0; i < runs; ++i) {
        const auto a = run(program, "paint");
        const auto b = run(bare, "paint");
        if (!a || !b)
            return 1;
        programMs.push_back((a->values.at("first-paint") - a->spawnedAt) / 1e6);
        bareMs.push_back((b->values.at("first-paint") - b->spawnedAt) / 1e6);
        ratios.push_back(programMs.back() / bareMs.back());
        programCpu.push_back(a->values.at("first-paint-cpu") / 1e6);
        bareCpu.push_back(b->values.at("first-paint-cpu") / 1e6);
        cpuRatios.push_back(programCpu.back() / bareCpu.back());
    }
    const auto show = [](const char* what, const std::vector<double>& v) {
        const auto [low, high] = std::minmax_element(v.begin(), v.end());
        std::printf("  %-8s median %7.1f ms  (%.1f .. %.1f)\n", what, median(v), *low, *high);
    };
    std::printf("Start-up to the first painted window, %d alternating runs (QT_QPA_PLATFORM=%s)\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    std::printf(" wall-clock time from spawn\n");
    show("program", programMs);
    show("bare Qt", bareMs);
    std::printf("  ratio    %.2f (median of the paired ratios; ratio of the medians %.2f)\n", median(ratios),
                median(programMs) / median(bareMs));
    // Processor time is the steadier figure on a machine that other work keeps busy.
    std::printf(" processor time of the process\n");
    show("program", programCpu);
    show("bare Qt", bareCpu);
    std::printf("  ratio    %.2f (median of the paired ratios; ratio of the medians %.2f)\n",
                median(cpuRatios), median(programCpu) / median(bareCpu));

    if (memoryRuns == 0)
        return 0;
    std::vector<double> idle, pages, bareIdle;
    for (int i = 0; i < memoryRuns; ++i) {
        const auto a = run(program, "pages");
        const auto b = run(bare, "pages");
        if (!a || !b || !a->values.count("pages-rss") || !b->values.count("idle-rss"))
            return 1;
        idle.push_back(a->values.at("idle-rss") / 1024.0);
        pages.push_back(a->values.at("pages-rss") / 1024.0);
        bareIdle.push_back(b->values.at("idle-rss") / 1024.0);
    }
    std::printf("Resident memory (VmRSS), median of %d runs\n", memoryRuns);
    std::printf("  program  after start-up %6.1f MB, after every page %6.1f MB\n", median(idle),
                median(pages));
    std::printf("  bare Qt  after start-up %6.1f MB\n", median(bareIdle));
    return 0;
}

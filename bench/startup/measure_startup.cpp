// Starts two programs alternately on the current X display and compares how long each takes from
// exec until its window is mapped, and its peak resident memory once the window is up.
#include <X11/Xlib.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample
{
    double milliseconds;
    long peakKiB;
};

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Waits for the next top-level window to be mapped; nothing after the timeout.
bool waitForMap(Display *display, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return true;
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero())
            return false;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval tv{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
}

std::optional<Sample> runOnce(Display *display, const char *program)
{
    XSync(display, True); // drop events left from the run before
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    const bool mapped = waitForMap(display, std::chrono::seconds(20));
    const auto stop = Clock::now();
    // Let the first paint and whatever follows it happen before reading the peak.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long peak = peakResidentKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!mapped)
        return std::nullopt;
    return Sample{std::chrono::duration<double, std::milli>(stop - start).count(), peak};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char *programs[2] = {argv[2], argv[3]};

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<double> times[2], peaks[2];
    // One unmeasured run each warms the file cache.
    for (const char *program : programs)
        runOnce(display, program);
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < 2; ++p) {
            const auto sample = runOnce(display, programs[p]);
            if (!sample) {
                std::fprintf(stderr, "%s did not show a window\n", programs[p]);
                return 1;
            }
            times[p].push_back(sample->milliseconds);
            peaks[p].push_back(static_cast<double>(sample->peakKiB));
        }
    }
    XCloseDisplay(display);

    for (int p = 0; p < 2; ++p)
        std::printf("%-40s median %7.1f ms to a mapped window, median peak RSS %7.0f KiB\n",
                    programs[p], median(times[p]), median(peaks[p]));
    std::printf("time ratio (program / baseline):   %.3f\n", median(times[0]) / median(times[1]));
    std::printf("memory ratio (program / baseline): %.3f\n", median(peaks[0]) / median(peaks[1]));
    return 0;
}

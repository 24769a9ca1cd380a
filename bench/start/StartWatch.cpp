// Starts a program and waits until it maps a top-level window of a given
// name on the X display, then prints the milliseconds from exec to that
// MapNotify and the program's resident memory at that moment, and ends the
// program. Without a window manager the server reports every top-level map
// to whoever watches the root window's children, so nothing else is needed.
//
//   bench_startwatch [--timeout MS] [--name TITLE]... [--any] -- PROGRAM [ARGS]
//
// Prints "<ms> <kB> <cpu ms> <title>" and exits 0, where cpu ms is the time
// the program's main thread ran on a processor until then: on a busy
// machine it varies far less than the time on the clock.
// exits 1 when the program ended or
// the time ran out first, 2 on wrong use.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using TClock = std::chrono::steady_clock;

struct TFreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <class T> using TReply = std::unique_ptr<T, TFreeDeleter>;

struct TDisconnect
{
    void operator()(xcb_connection_t *c) const { xcb_disconnect(c); }
};

struct TOptions
{
    std::vector<std::string> Names;
    bool Any = false;
    int TimeoutMs = 30000;
    char **Program = nullptr;
};

bool ParseOptions(int argc, char **argv, TOptions &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            if (i + 1 < argc)
                options.Program = argv + i + 1;
            break;
        }
        if (arg == "--any") {
            options.Any = true;
        } else if (arg == "--name" && i + 1 < argc) {
            options.Names.emplace_back(argv[++i]);
        } else if (arg == "--timeout" && i + 1 < argc) {
            options.TimeoutMs = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return options.Program && (options.Any || !options.Names.empty()) && options.TimeoutMs > 0;
}

xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string TextProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                       static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

// The resident set from the kernel's view of the process, in kB; -1 when
// the process is gone.
long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Milliseconds the main thread ran on a processor; -1 when unknown.
double MainThreadCpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    if (!(schedstat >> ns))
        return -1;
    return double(ns) / 1e6;
}

void EndProgram(pid_t pid)
{
    ::kill(pid, SIGTERM);
    const auto deadline = TClock::now() + std::chrono::seconds(3);
    while (TClock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--timeout MS] [--name TITLE]... [--any] -- PROGRAM [ARGS]\n", argv[0]);
        return 2;
    }

    const std::unique_ptr<xcb_connection_t, TDisconnect> connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");   // the round trip also makes the mask take effect

    // Our own output is the result line alone; the program's stays apart.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const TClock::time_point start = TClock::now();
    const int error = ::posix_spawnp(&pid, options.Program[0], &actions, nullptr, options.Program, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error) {
        std::fprintf(stderr, "cannot start %s: %s\n", options.Program[0], std::strerror(error));
        return 2;
    }

    const TClock::time_point deadline = start + std::chrono::milliseconds(options.TimeoutMs);
    std::string seen;   // the other windows, for the message when none matches
    pollfd watched{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t *raw = xcb_poll_for_event(c)) {
            const TReply<xcb_generic_event_t> event(raw);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            const TClock::time_point mapped = TClock::now();
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event.get());
            if (map->override_redirect)
                continue;
            std::string title = TextProperty(c, map->window, netWmName, utf8);
            if (title.empty())
                title = TextProperty(c, map->window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            if (!options.Any && std::find(options.Names.begin(), options.Names.end(), title) == options.Names.end()) {
                seen += " \"" + title + '"';
                continue;
            }
            const long rss = ResidentKb(pid);
            const double cpu = MainThreadCpuMs(pid);
            const double ms = std::chrono::duration<double, std::milli>(mapped - start).count();
            EndProgram(pid);
            std::printf("%.1f %ld %.1f %s\n", ms, rss, cpu, title.c_str());
            return 0;
        }
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "lost the X display\n");
            EndProgram(pid);
            return 1;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its window was mapped\n", options.Program[0]);
            return 1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
        if (left <= 0) {
            std::fprintf(stderr, "no matching window within %d ms; mapped:%s\n", options.TimeoutMs,
                         seen.empty() ? " none" : seen.c_str());
            EndProgram(pid);
            return 1;
        }
        // Short waits, so that an early end of the program is seen soon.
        ::poll(&watched, 1, static_cast<int>(std::min<long long>(left, 20)));
    }
}

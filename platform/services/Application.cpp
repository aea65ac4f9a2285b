/*
 * Checks a web address as plain text and, if it passes, hands it to a replaceable opener that by
 * default starts xdg-open. The check runs first, so an opener installed through setUrlOpener
 * receives accepted addresses only. That opener is kept in one static object shared by
 * setUrlOpener and openUrl without a lock, so a replacement must not overlap with an openUrl on
 * another thread.
 */
#include "platform/services/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/Log.h"
#include "platform/services/Settings.h"

extern char** environ;

namespace minicade {

namespace {

constexpr size_t kMaxUrlLength = 2048;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// The host part of the authority: after any "user@", before any ":port".
std::string_view hostOf(std::string_view afterScheme) {
    std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
    // The last "@" counts: "a@b@host:80" leaves "host:80", and the port is cut below.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // A bracketed IPv6 host holds colons itself, so it ends at "]": "[::1]:80" gives "[::1]".
    // Without a "]", npos + 1 wraps to 0 and the empty result is refused as no host.
    if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

// Why the address is refused, or nullptr when it may be opened.
const char* refusal(std::string_view url) {
    if (url.size() > kMaxUrlLength) return "it is longer than 2048 characters";
    bool printable = std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7f; });
    if (!printable) return "it holds blanks, control or non-ASCII characters";
    std::string_view rest;
    if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else if (startsWithNoCase(url, "https://")) rest = url.substr(8);
    else return "only http and https addresses are opened";
    if (hostOf(rest).empty()) return "it names no host";
    return nullptr;
}

// The address as it may stand in a log line: short, and without characters that break lines.
std::string printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 120)) out += (c > 0x20 && c < 0x7f) ? c : '?';
    if (url.size() > 120) out += "...";
    return out;
}

bool openWithDesktop(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself and leaves errno out of it. Zero means only
    // that the program was started, not that a page was shown.
    if (rc != 0) {
        Log::error("cannot start xdg-open: error {0}", rc);
        return false;
    }
    // A browser in the terminal keeps xdg-open running; reap it without holding the caller.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

UrlOpener& currentOpener() {
    static UrlOpener opener = openWithDesktop;
    return opener;
}

}  // namespace

std::string applicationId() { return Settings::get("app.id"); }
std::string applicationVersion() { return Settings::get("app.version"); }

UrlOpener setUrlOpener(UrlOpener opener) {
    UrlOpener previous = std::move(currentOpener());
    // An empty function is never stored, so openUrl can call the opener without testing it.
    currentOpener() = opener ? std::move(opener) : UrlOpener(openWithDesktop);
    return previous;
}

bool openUrl(std::string_view url) {
    if (const char* why = refusal(url)) {
        Log::warning("refused to open {0}: {1}", printable(url), why);
        return false;
    }
    Log::info("opening {0}", printable(url));
    return currentOpener()(std::string(url));
}

}  // namespace minicade

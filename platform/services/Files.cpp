/*
 * Picks the data and asset folders and reads, replaces and sets aside files. Folder choices are
 * worked out anew on each call, so a changed environment or setting takes effect at once. A write
 * goes to a temporary in the target's folder, then through permissions, flush, close and rename in
 * that order, so the target's name never leads to half-written content. Leftover temporaries are
 * cleared only after a successful write.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/services/Settings.h"

#ifndef MINICADE_SOURCE_DIR
#define MINICADE_SOURCE_DIR "."
#endif

namespace minicade {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one look the same to the callers, which then move on to the next
// choice.
std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

fs::path chooseDataFolder() {
    if (auto dir = environment("MINICADE_DATA_DIR"); !dir.empty()) return dir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (auto xdg = environment("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "minicade";
    if (auto home = environment("HOME"); !home.empty()) return fs::path(home) / ".local" / "share" / "minicade";
    return fs::current_path() / "minicade-data";
}

std::string systemError(int code) { return std::strerror(code); }

// write may take only part of the bytes, so the loop goes on with the rest. A call interrupted by
// a signal is repeated, while a result of 0 counts as failure so that the loop cannot spin
// forever.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A replaced file keeps its permissions; a new one is readable by others like any data file.
mode_t modeFor(const fs::path& target) {
    struct stat st {};
    // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits.
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0644;
}

// The rename changes the folder, not the file, so the folder is flushed as well to make the new
// name last through a crash. Failure is ignored because the file has already been replaced.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the temporary file; returns the failed step, or nullptr on success.
const char* fillTemporary(int fd, std::string_view bytes, mode_t mode) {
    if (!writeAll(fd, bytes)) return "write";
    // mkostemp creates the file for its owner only, so the mode is set explicitly; fchmod is not
    // narrowed by the umask. It comes before fsync so that the flush covers it.
    if (::fchmod(fd, mode) != 0) return "set permissions";
    if (::fsync(fd) != 0) return "flush";
    return nullptr;
}

// Temporaries of `path` left by writers that were killed before their rename. Only those older
// than a minute go, so that a write still in progress elsewhere keeps its own.
void removeStaleTemporaries(const fs::path& folder, const fs::path& path) {
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->path().filename().string().starts_with(prefix)) continue;
        // On failure last_write_time returns the earliest possible time, which would look stale,
        // hence the test of entryError. The error is kept apart from `ec` so that one file
        // vanishing midway does not end the walk.
        if (it->last_write_time(entryError) < cutoff && !entryError) fs::remove(it->path(), entryError);
    }
}

}  // namespace

fs::path dataFolder() {
    fs::path folder = chooseDataFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::error("cannot create the data folder {0}: {1}", folder.string(), ec.message());
    return folder;
}

fs::path assetFolder() {
    if (auto setting = Settings::get("assets"); !setting.empty()) return setting;
    if (auto env = environment("MINICADE_ASSETS"); !env.empty()) return env;
    return fs::path(MINICADE_SOURCE_DIR) / "assets";
}

std::optional<std::string> readFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    if (fs::is_directory(path, ec)) {
        Log::error("cannot read {0}: it is a folder", path.string());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // For an empty file this sets the fail bit on `text`, not on `in`, so the result is an empty
    // string rather than nullopt.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        Log::error("cannot read {0}: {1}", path.string(), systemError(errno));
        return std::nullopt;
    }
    return std::move(text).str();
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes) {
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // "map.json" gets a temporary such as ".map.json.tmp-" plus six characters that mkostemp fills
    // in place. It shares the target's folder because rename cannot cross file systems. The prefix
    // must match the one in removeStaleTemporaries.
    std::string temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::error("cannot write {0}: cannot create a temporary file: {1}", path.string(), systemError(errno));
        return false;
    }
    const char* failedStep = fillTemporary(fd, bytes, modeFor(path));
    // Saved at once, since close may overwrite errno. The value matters only if a step failed.
    int error = errno;
    // close runs in either case, but its error is reported only if no earlier step failed, so the
    // log names the first cause.
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "close";
        error = errno;
    }
    if (!failedStep && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "replace";
        error = errno;
    }
    if (failedStep) {
        ::unlink(temporary.c_str());
        Log::error("cannot write {0}: {1} failed: {2}; the old file is kept", path.string(), failedStep,
                   systemError(error));
        return false;
    }
    syncFolder(folder);
    removeStaleTemporaries(folder, path);
    return true;
}

std::optional<fs::path> keepAside(const fs::path& path) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = path;
        aside += ".unreadable-" + std::to_string(n);
        // rename would silently replace an existing file, so taken names are skipped to keep
        // earlier copies.
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        // A failed rename would fail under the next number too, so the search stops, and `ec`
        // tells the log line this case from running out of names.
        if (ec) break;
        return aside;
    }
    Log::error("cannot move {0} aside: {1}", path.string(), ec ? ec.message() : "every spare name is taken");
    return std::nullopt;
}

}  // namespace minicade

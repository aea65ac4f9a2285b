/*
 * Picks the data and asset folders, reads files under a size limit and replaces files by rename.
 * Reads open the path first and then judge the open descriptor, so the checks and the bytes
 * concern the same file. Writes go to a temporary beside the target, which stays untouched until
 * the rename; only then are the folder synced and old leftovers cleared. Failures come back as
 * values, with the system's error text in the message or log.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
// Used when the build names no source folder: assets are then looked for under the working
// directory.
#define MINICADE_SOURCE_DIR "."
#endif

namespace minicade {

namespace fs = std::filesystem;

namespace {

// An unset and an empty variable look the same to callers, so both fall through to the next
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

// Takes the code rather than reading errno, so a caller can save it before cleanup calls change
// it.
std::string systemError(int code) { return std::strerror(code); }

// One write may take only part of the bytes, so the rest is offered again. A result of 0 counts as
// failure, or the loop might never end.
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
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    return 0644;
}

// The new name is an entry of the folder, so it needs its own flush to survive a power cut. Best
// effort: by now the file has already been replaced.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the temporary file; returns the failed step, or nullptr on success.
const char* fillTemporary(int fd, std::string_view bytes, mode_t mode) {
    if (!writeAll(fd, bytes)) return "write";
    // mkostemp creates the file for its owner alone, and fchmod ignores the umask, so the mode
    // ends up exactly as asked.
    if (::fchmod(fd, mode) != 0) return "set permissions";
    // Must come before the rename, or a crash could leave the target's name on incomplete data.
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
        // On an error the time returned is the earliest possible, which would pass as old; hence
        // the check of entryError after the call.
        if (it->last_write_time(entryError) < cutoff && !entryError) fs::remove(it->path(), entryError);
    }
}

const char* notRegularKind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Reads to the end, never more than the limit and one byte: a file that grows while it is read
// (or a file of the kernel, which states no size) is measured by what it gives.
FileRead readOpenFile(int fd, const fs::path& path, const FileKind& kind) {
    auto tooLarge = [&](const std::string& size) {
        return FileRead{std::nullopt, "cannot read " + path.string() + ": it is " + size + " bytes, over the limit of " +
                                          std::to_string(kind.maxBytes) + " bytes for a " + kind.name, true};
    };
    struct stat st {};
    // Asks the descriptor, not the path, which might name another file by now.
    if (::fstat(fd, &st) != 0) return {std::nullopt, "cannot read " + path.string() + ": " + systemError(errno)};
    if (!S_ISREG(st.st_mode))
        return {std::nullopt, "cannot read " + path.string() + ": it is " + notRegularKind(st.st_mode) + ", not a file", true};
    if (static_cast<std::uintmax_t>(st.st_size) > kind.maxBytes)
        return tooLarge(std::to_string(st.st_size));
    // The extra byte lets a file of the stated size end without growing the buffer: for 10 bytes
    // the buffer is 11, the first read can give 10 and the next, asking for 1, gives 0.
    std::string bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(st.st_size, kind.maxBytes)) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            // The buffer never exceeds the limit plus one, so a full one of that size proves the
            // file is too large.
            if (bytes.size() > kind.maxBytes) return tooLarge("more than " + std::to_string(kind.maxBytes));
            // With a stated size of 0 the buffer grows 1, 2, 4 and so on, the last step being cut
            // to the limit plus one.
            bytes.resize(std::min<std::uintmax_t>(bytes.size() * 2, kind.maxBytes + 1));
        }
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {std::nullopt, "cannot read " + path.string() + ": " + systemError(errno)};
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return {std::move(bytes), {}};
}

}  // namespace

fs::path dataFolder() {
    fs::path folder = chooseDataFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The path is returned even so; later reads and writes there report their own failures.
    if (ec) Log::error("cannot create the data folder {0}: {1}", folder.string(), ec.message());
    return folder;
}

fs::path assetFolder() {
    if (auto setting = Settings::get("assets"); !setting.empty()) return setting;
    if (auto env = environment("MINICADE_ASSETS"); !env.empty()) return env;
    return fs::path(MINICADE_SOURCE_DIR) / "assets";
}

FileRead readBoundedFile(const fs::path& path, const FileKind& kind) {
    // Non-blocking, so that opening a pipe with no writer returns at once; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // The empty result, neither bytes nor error, is how callers tell a missing file from a
        // failed read.
        if (errno == ENOENT) return {};
        return {std::nullopt, "cannot read " + path.string() + ": " + systemError(errno)};
    }
    FileRead read = readOpenFile(fd, path, kind);
    ::close(fd);
    return read;
}

std::optional<std::string> readFile(const fs::path& path, const FileKind& kind) {
    FileRead read = readBoundedFile(path, kind);
    if (!read.error.empty()) Log::error("{0}", read.error);
    // The move is needed: a member of a local is not moved from implicitly on return.
    return std::move(read.bytes);
}

bool writeFileAtomic(const fs::path& path, std::string_view bytes) {
    // The temporary must share the target's folder, since a rename is atomic only within one file
    // system. A bare file name has no parent, hence ".".
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    // Overwrites the X's in place, so `temporary` holds the real name from here on.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::error("cannot write {0}: cannot create a temporary file: {1}", path.string(), systemError(errno));
        return false;
    }
    const char* failedStep = fillTemporary(fd, bytes, modeFor(path));
    // Saved at once, because close may change errno.
    int error = errno;
    // Closes in every case, and may itself report a late write error; an earlier failure keeps its
    // place in the message.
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
        // With -1 and -2 taken, the file becomes -3, so earlier copies are kept.
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) break;
        return aside;
    }
    // `ec` is clear here only when the loop ran out of numbers.
    Log::error("cannot move {0} aside: {1}", path.string(), ec ? ec.message() : "every spare name is taken");
    return std::nullopt;
}

}  // namespace minicade

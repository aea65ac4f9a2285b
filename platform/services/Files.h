#pragma once
// Where the program keeps its data and finds its assets, and the one way it writes files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace minicade {

// $MINICADE_DATA_DIR, else $XDG_DATA_HOME/minicade, else $HOME/.local/share/minicade;
// created if it does not exist yet.
std::filesystem::path dataFolder();

// The setting "assets", else $MINICADE_ASSETS, else the source tree's assets folder.
std::filesystem::path assetFolder();

// What a read expects of a file that comes from outside the program: its kind, said in messages,
// and the most bytes it may hold, which are all read into memory at once.
struct FileKind {
    const char* name;
    std::uintmax_t maxBytes;
};
inline constexpr std::uintmax_t mebibyte = 1024 * 1024;
inline constexpr FileKind anyFile{"file", 16 * mebibyte};
// The kinds of the files the program reads from outside, each with room to spare for real ones.
namespace fileKinds {
inline constexpr FileKind settings{"settings file", mebibyte};
inline constexpr FileKind profile{"profile", mebibyte};
inline constexpr FileKind script{"script", mebibyte};
inline constexpr FileKind xml{"XML document", 8 * mebibyte};
inline constexpr FileKind map{"map", 16 * mebibyte};
inline constexpr FileKind replay{"replay", 16 * mebibyte};
inline constexpr FileKind versionRecord{"version record", 16 * mebibyte};
inline constexpr FileKind deviceRecord{"device record", 64 * 1024};
}  // namespace fileKinds

// A file read whole, or why it was not; a missing file has neither bytes nor an error.
struct FileRead {
    std::optional<std::string> bytes;
    std::string error;
    // There is something at the path, but not a file of the kind: not a regular file, or too
    // large. (Otherwise the system failed to read it.)
    bool refused = false;
};

// Reads only a regular file (a link is followed), of at most `kind.maxBytes` bytes. A folder, a
// pipe, a device or a socket is refused without waiting on it, as is a larger file, with a
// message naming the path, the size and the limit. Nothing is logged.
FileRead readBoundedFile(const std::filesystem::path& path, const FileKind& kind = anyFile);

// The same, the error logged. A missing file gives nullopt quietly (callers decide whether that
// is normal).
std::optional<std::string> readFile(const std::filesystem::path& path, const FileKind& kind = anyFile);

// Replaces the file in one step: a temporary file in the same folder is written, flushed to disk
// and renamed over the target. On any failure the old file is left as it was, the temporary is
// removed, an error is logged and false is returned.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Moves a file that cannot be read out of the way, next to where it was, under a name that says
// so and is not yet taken ("map.json" -> "map.json.unreadable-1"), so nothing of it is lost and
// the next write starts afresh. The new path, or nullopt (logged) when the rename fails.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path);

}  // namespace minicade

#pragma once
// The per-build settings: built-in defaults, one settings file, the environment and command-line
// overrides. A lookup takes the first layer that has the key:
//   override (command line, set()) > environment > settings file > built-in default.
// Environment form of a key: "MINICADE_" + the key upper-cased with '.' as '_'
// ("save.key" -> MINICADE_SAVE_KEY); it is consulted once applyEnvironment() was called.
#include <filesystem>
#include <string>
#include <string_view>

namespace minicade {

class Settings {
public:
    // The value, or "" for a key that no layer has.
    static std::string get(std::string_view key);
    // The value, or `fallback` when it is empty.
    static std::string getOr(std::string_view key, std::string_view fallback);
    // Sets the override layer, as the command line does.
    static void set(std::string_view key, std::string_view value);
    // Back to the built-in defaults alone: file, environment and overrides are dropped.
    static void reset();

    // Reads `key = value` lines ('#' starts a comment line, blanks around both sides are
    // trimmed); a bad line is logged with its number and skipped. Replaces an earlier file's
    // values. False when the file cannot be read.
    static bool loadFile(const std::filesystem::path& path);
    static void applyEnvironment();
    // "key=value" from the command line; false (logged) when it is not of that form.
    static bool applyOverride(std::string_view assignment);

    // Every setting, one "key = value" line each, secrets shown as "(set)" or "(empty)".
    static std::string describe();
    // Keys whose values never reach the log: the save cipher texts, app keys, passwords.
    static bool isSecret(std::string_view key);
    static std::string environmentName(std::string_view key);
};

}  // namespace minicade

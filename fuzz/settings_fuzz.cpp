// The settings file and `--set` values. The input is written as a settings file and loaded;
// each of its lines is then applied as a command-line override. A key that was set reads back
// its value, and no secret's value reaches the description.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "platform/Text.h"
#include "platform/services/Settings.h"

using namespace minicade;

namespace {

std::filesystem::path scratchFile() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("minicade-settings-fuzz-" + std::to_string(::getpid()) + ".conf");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    Settings::reset();
    std::string_view input = fuzz::text(data, size);
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    fuzz::require(Settings::loadFile(scratchFile()), "a written settings file that cannot be read");
    for (std::string_view line : split(input, '\n')) {
        if (!Settings::applyOverride(line)) continue;
        std::string_view key = trim(line.substr(0, line.find('=')));
        std::string value(trim(line.substr(line.find('=') + 1)));
        fuzz::require(Settings::get(key) == value, "an override that does not read back");
    }
    // Every secret is described as "(set)" or "(empty)", never by its value.
    const std::string description = Settings::describe();
    for (std::string_view line : split(description, '\n')) {
        size_t eq = line.find(" = ");
        if (eq == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, eq)), shown = line.substr(eq + 3);
        if (Settings::isSecret(key))
            fuzz::require(shown == "(set)" || shown == "(empty)", "a secret's value in the description");
    }
    return 0;
}

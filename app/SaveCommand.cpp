// `minicade save`: shows a save file as JSON, or writes one from JSON on standard input, in the
// game's own format and cipher.
#include <exception>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/ExitCode.h"
#include "services/Save.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"

namespace minicade::app {

namespace {

struct SaveArguments {
    std::string file;
    bool plain = false;
    bool pretty = false;
};

int failure(std::string_view what, const std::string& file, const std::string& reason, ExitCode code = exitBadInput) {
    Log::error("save {0}: {1}: {2}", what, file, reason);
    return code;
}

// Compact, as the file holds it (ASCII, with escapes); pretty for reading, indented and with the
// Chinese texts as they read.
std::string jsonText(const ordered_json& json, bool pretty) {
    if (!pretty) return dumpCompact(json);
    return dumpJson(json, 2, JsonCharacters::Utf8);
}

int showSave(const SaveArguments& args) {
    auto text = readFile(args.file, fileKinds::profile);
    if (!text) return failure("show", args.file, "no readable file there");
    std::string reason;
    auto json = saveFileJson(*text, !args.plain, &reason);
    if (!json) return failure("show", args.file, reason);
    auto parsed = parseOutsideJson(*json, &reason);
    if (!parsed) return failure("show", args.file, "not JSON: " + reason);
    std::cout << jsonText(*parsed, args.pretty) << std::endl;
    // Shown either way, so a damaged profile can still be inspected; the exit code tells.
    if (!parseSave(*json, &reason)) return failure("show", args.file, reason);
    return 0;
}

int writeSave(const SaveArguments& args) {
    std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (std::cin.bad()) return failure("write", args.file, "cannot read standard input", exitFailed);
    std::string reason;
    auto save = parseSave(input, &reason);
    if (!save) return failure("write", args.file, "standard input is " + reason);
    auto text = encodeSaveFile(*save, !args.plain);
    if (!text) return failure("write", args.file, "the profile cannot be enciphered (check save.key and save.iv)");
    if (!writeFileAtomic(args.file, *text)) return failure("write", args.file, "the file was not written", exitFailed);
    std::cout << "save written to " << args.file << std::endl;
    return 0;
}

int guarded(int (*run)(const SaveArguments&), const SaveArguments& args) {
    try {
        return run(args);
    } catch (const std::exception& e) {
        return failure("command", args.file, e.what(), exitFailed);
    }
}

CLI::App* addFileCommand(CLI::App& parent, const char* name, const char* description, SaveArguments& args) {
    CLI::App* command = parent.add_subcommand(name, description);
    command->fallthrough();  // the root options (--set) may follow the file
    command->add_option("FILE", args.file, "Save file")->required();
    command->add_flag("--plain", args.plain, "The file holds plain JSON (a build without encryption)");
    return command;
}

}  // namespace

void addSaveCommand(CLI::App& root, Action& action) {
    auto args = std::make_shared<SaveArguments>();
    CLI::App* save = root.add_subcommand("save", "Show or write a profile save file");
    save->require_subcommand(1);
    save->footer(exitCodeHelp);

    CLI::App* show = addFileCommand(*save, "show", "Print a save file as JSON", *args);
    show->add_flag("--pretty", args->pretty, "Indent the JSON and show its texts as UTF-8 instead of escapes");
    show->callback([args, &action] { action = [args] { return guarded(showSave, *args); }; });

    CLI::App* write = addFileCommand(*save, "write", "Write a save file from JSON on standard input", *args);
    write->callback([args, &action] { action = [args] { return guarded(writeSave, *args); }; });
}

}  // namespace minicade::app

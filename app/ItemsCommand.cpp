// `minicade items check [DIR] [--json]`: loads the inventory's catalogues and tool-tip files as
// the game does (DIR, else the asset folder's "inventory") and reports every problem with its
// file, element and line (text that is not UTF-8, limits exceeded, pictures without a sprite
// among them), or the number of items by kind and quality.
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "content/inventory/InventoryArt.h"
#include "inventory/ItemCatalogue.h"
#include "inventory/ItemDataController.h"
#include "platform/Text.h"

namespace minicade::app {

namespace {

using namespace InventorySystem;
using Json = nlohmann::ordered_json;

constexpr const char* kHelp =
    "DIR holds ItemMes_Weapons.xml, ItemMes_Items.xml and Localization/CHN/CHS/Tooltip/ with\n"
    "Tooltip_Equipments_CHS.tooltip and Tooltip_Items_CHS.tooltip.\n"
    "With --json one object is printed:\n"
    "  {\"files\": [path, ...], \"errors\": [{\"file\", \"element\", \"line\", \"message\"}, ...],\n"
    "   \"counts\": {kind: {\"total\": N, quality: N, ...}, ...}}\n"
    "A line of 0 means the problem belongs to the file as a whole. Text that is not UTF-8 (in a\n"
    "file or folder name, or quoted from a file) is printed with U+FFFD in its place, and the\n"
    "object then has \"notes\" saying so.\n"
    "Exit code 0 when every file is sound, 2 when any problem was found.";

// An empty dir stands for the game's own files.
struct ItemsArguments {
    std::string dir;
    bool json = false;
};

// Kind -> quality -> count, in enumeration order.
std::map<ItemType, std::map<ItemLevel, int>> countByKind(const Catalogue& c) {
    // Entries appear when first counted, so a kind or quality without items is absent rather than
    // 0. Two items of one quality and one of another give that kind two entries, 2 and 1, and a
    // total of 3.
    std::map<ItemType, std::map<ItemLevel, int>> counts;
    // The kinds are listed by hand: one added to ItemType is not counted until it is added here.
    for (ItemType kind : {ItemType::Equipment, ItemType::Item, ItemType::Special, ItemType::Task})
        for (const ItemRecord& r : c.of(kind)) ++counts[kind][r->level];
    return counts;
}

int total(const std::map<ItemLevel, int>& byLevel) {
    int n = 0;
    for (auto& [level, count] : byLevel) n += count;
    return n;
}

// The object as JSON, whatever bytes its texts hold: what is not UTF-8 is replaced and noted.
std::string dumpAnyText(Json& out) {
    try {
        return out.dump();
    } catch (const Json::type_error&) {
        out["notes"] = {"some text was not valid UTF-8; each malformed byte is shown as U+FFFD"};
        return out.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void printJson(const CatalogueFiles& files, const Catalogue& c) {
    Json out;
    out["files"] = {files.equipments.string(), files.equipmentTooltips.string(), files.items.string(),
                    files.itemTooltips.string()};
    out["errors"] = Json::array();
    for (const FileProblem& p : c.problems)
        out["errors"].push_back({{"file", p.file}, {"element", p.element}, {"line", p.line}, {"message", p.message}});
    out["counts"] = Json::object();
    for (auto& [kind, byLevel] : countByKind(c)) {
        Json k{{"total", total(byLevel)}};
        for (auto& [level, count] : byLevel) k[std::string(itemLevelName(level))] = count;
        out["counts"][std::string(itemTypeName(kind))] = k;
    }
    std::cout << dumpAnyText(out) << "\n";
}

void printText(const Catalogue& c) {
    for (const FileProblem& p : c.problems) std::cout << "error: " << p.text() << "\n";
    for (auto& [kind, byLevel] : countByKind(c)) {
        std::cout << itemTypeName(kind) << ": " << total(byLevel);
        // The first quality opens the bracket and later ones get a comma, as in "kind: 3 (a 2, b
        // 1)". Each kind here has at least one quality, so the closing bracket has its partner.
        const char* sep = " (";
        for (auto& [level, count] : byLevel) {
            std::cout << sep << itemLevelName(level) << " " << count;
            sep = ", ";
        }
        std::cout << ")\n";
    }
    if (c.problems.empty()) std::cout << "no problems\n";
    else std::cout << c.problems.size() << " problem(s)\n";
}

int check(const ItemsArguments& a) {
    const CatalogueFiles files = a.dir.empty() ? ItemDataController::gameFiles() : CatalogueFiles::in(a.dir);
    // The check also names pictures the game has no sprite for (it would draw a stand-in).
    const Catalogue catalogue = loadCatalogue(files, content::hasItemPicture);
    if (a.json) printJson(files, catalogue);
    else printText(catalogue);
    return catalogue.problems.empty() ? 0 : 2;
}

}  // namespace

void addItemsCommand(CLI::App& root, Action& action) {
    CLI::App* items = root.add_subcommand("items", "The inventory's item catalogues");
    // Plain `minicade items` is a parse error, since a subcommand must follow.
    items->require_subcommand(1);
    auto args = std::make_shared<ItemsArguments>();
    CLI::App* cmd = items->add_subcommand("check", "Load the catalogues and tool tips; report problems or counts");
    cmd->add_option("DIR", args->dir, "Folder of the catalogues (default: the asset folder's inventory)");
    cmd->add_flag("--json", args->json, "Print one JSON object");
    cmd->footer(kHelp);
    // Both lambdas hold args by value, which keeps the parsed values alive until the action runs.
    cmd->callback([args, &action] { action = [args] { return check(*args); }; });
}

}  // namespace minicade::app

#include "platform/services/Settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/services/Files.h"

namespace minicade {

namespace {

// One row of the built-in layer, the last one asked. A row with an empty value still counts as
// having the key.
struct Default {
    const char* key;
    const char* value;
};

// The same values stand in assets/settings.conf.
constexpr Default kDefaults[] = {
    {"app.id", "com.minicade.game"},
    {"app.version", "1.0.0"},
    {"platform", "TapTap"},
    {"server", "http://127.0.0.1:8765"},
    {"assets", ""},
    // A wave script file the arena plays in place of the asset folder's waves/arena.waves.
    {"arena.waves", ""},
    {"save.key", "7C3E19D04B8F2A65E0D1C9B3F4A87E26"},
    {"save.iv", "5093718246602857"},
    // Advertising account: local stand-ins until a store build supplies its own. App ids and the
    // app key are scrambled under ads.scrambleKey (see online/ScrambledText.h).
    {"ads.scrambleKey", "0x5A3C"},
    {"ads.appKey", "5amQ5amT5amf5amd5amQ5aiR5amd5amM5amM5aiR5amX5amZ5amF"},
    {"ads.placementId", "b0000000000000"},
    {"ads.build1.identifier", "com.minicade.arena"},
    {"ads.build1.placementId", "b00000000000a1"},
    {"ads.build1.appIdSecret", "5amQ5amT5amf5amd5amQ5aiR5amd5amM5amM5aiR5amV5amY5aiR5amd5amO5amZ5amS5amd"},
    {"ads.build2.identifier", "com.minicade.tiles"},
    {"ads.build2.placementId", "b00000000000b1"},
    {"ads.build2.appIdSecret", "5amQ5amT5amf5amd5amQ5aiR5amd5amM5amM5aiR5amV5amY5aiR5amI5amV5amQ5amZ5amP5aiR5aiN"},
    {"ads.build3.identifier", "com.minicade.tiles2"},
    {"ads.build3.placementId", "b0000000000000"},
    {"ads.build3.appIdSecret", "5amQ5amT5amf5amd5amQ5aiR5amd5amM5amM5aiR5amV5amY5aiR5amI5amV5amQ5amZ5amP5aiR5aiO"},
    {"ads.build4.identifier", "com.minicade.tiles3"},
    {"ads.build4.placementId", "b00000000000b3"},
    {"ads.build4.appIdSecret", "5amQ5amT5amf5amd5amQ5aiR5amd5amM5amM5aiR5amV5amY5aiR5amI5amV5amQ5amZ5amP5aiR5aiP"},
    // The least important log lines written: debug, info, warning or error.
    {"log.level", "info"},
    // Starting the advertising layer switches the log off, as release builds want.
    {"ads.muteLog", "true"},
    // The store's anti-addiction service: started when the game id is above 0.
    {"antiaddiction.gameId", "0"},
    {"antiaddiction.password", "9042"},
    {"antiaddiction.contact", ""},
    // The start menu's contact line.
    {"contact.group", ""},
    {"contact.text", "{platform} 玩家交流群：{qqGroup}"},
};

// Keys the code reads that have no default: left unset, the reader takes its own behaviour.
constexpr const char* kOptionalKeys[] = {
    "font", "device.name", "antiaddiction.local.code", "window.frameTimes",
    // The game server's database and statistics token (`minicade server`).
    "server.db", "server.statsToken",
    // The local advertising network's behaviour for tests and demos.
    "ads.local.init", "ads.local.fail", "ads.local.fill", "ads.local.delay", "ads.local.length", "ads.local.skip",
};

// The changeable layers, all guarded by `mutex`. The maps use std::less<> so that a string_view
// can be looked up without building a string.
struct Store {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> overrides;
    std::map<std::string, std::string, std::less<>> file;
    // Only says whether the environment is consulted; the variables themselves are not copied
    // here.
    bool environment = false;
};

// Built on first use, so code that runs during static initialization can already read settings.
Store& store() {
    static Store s;
    return s;
}

// Keeps "absent" (nullopt) apart from "present but empty", which lets an empty value in a higher
// layer hide a filled one below it.
std::optional<std::string> find(const std::map<std::string, std::string, std::less<>>& layer, std::string_view key) {
    auto it = layer.find(key);
    if (it == layer.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> builtIn(std::string_view key) {
    for (const auto& d : kDefaults)
        if (key == d.key) return std::string(d.value);
    return std::nullopt;
}

// Expects the caller to hold the store's mutex. The order of the tests is the precedence of the
// layers.
std::optional<std::string> lookup(Store& s, std::string_view key) {
    if (auto v = find(s.overrides, key)) return v;
    if (s.environment) {
        // A variable that exists but is empty still wins over the file and the default; only a
        // missing one falls through.
        if (const char* v = std::getenv(Settings::environmentName(key).c_str())) return std::string(v);
    }
    if (auto v = find(s.file, key)) return v;
    return builtIn(key);
}

// Letters, digits, '.', '_' and '-' only, and at least one of them. A blank inside a key therefore
// makes the whole assignment invalid.
bool validKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

struct Assignment {
    std::string key, value;
};

// Splits at the first '=', so the value may contain more of them: "server = a=b" gives key
// "server" and value "a=b". "assets =" is valid and gives an empty value.
std::optional<Assignment> parseAssignment(std::string_view line) {
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = trim(line.substr(0, eq));
    if (!validKey(key)) return std::nullopt;
    return Assignment{std::string(key), std::string(trim(line.substr(eq + 1)))};
}

// A secret still shows whether it is filled in, which is enough to diagnose a missing one.
std::string shown(std::string_view key, const std::string& value) {
    if (!Settings::isSecret(key)) return value;
    return value.empty() ? "(empty)" : "(set)";
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Each key once: defaults in table order, then new keys from the file, then new ones from the
// overrides, both sorted by their maps. The environment adds none, since it is only asked by name.
// Expects the lock to be held.
std::vector<std::string> allKeys(Store& s) {
    std::vector<std::string> keys;
    for (const auto& d : kDefaults) keys.emplace_back(d.key);
    auto addNew = [&](const auto& layer) {
        for (const auto& [k, v] : layer)
            if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    };
    addNew(s.file);
    addNew(s.overrides);
    return keys;
}

// The number of single-character edits between two keys, for naming the key a typo meant.
size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the edit-distance table is enough. After round i, row[j] is the distance between
    // the first i characters of `a` and the first j of `b`; the start row is the cost of inserting
    // j characters.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The previous round's row[j - 1], which the inner loop has already overwritten by the
        // time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            // The cheapest of dropping a character of `a`, inserting one of `b`, or matching or
            // replacing. "log.levl" against "log.level" ends at 1, the one missing 'e'.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// For the typo check only: optional keys have no default, so allKeys lists them only once a file
// or an override sets them.
std::vector<std::string> knownKeys(Store& s) {
    std::vector<std::string> keys = allKeys(s);
    keys.insert(keys.end(), std::begin(kOptionalKeys), std::end(kOptionalKeys));
    return keys;
}

// An override of a key no layer and no reader knows is kept (a newer reader may want it), but
// is most likely a typo: said so with the nearest known key.
void warnIfUnknown(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> keys = knownKeys(s);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    // Points into `keys`, which must not change until the warning is written. It is set by then,
    // because the defaults make the list non-empty.
    const std::string* nearest = nullptr;
    size_t best = 0;
    for (const auto& k : keys) {
        // The work grows with the product of both lengths, so an overlong key is cut to 200
        // characters for the comparison.
        size_t d = editDistance(key.substr(0, 200), k);
        // Strictly smaller, so on a tie the earlier key in the list is named.
        if (!nearest || d < best) nearest = &k, best = d;
    }
    Log::warning("settings: '{0}' is not a known setting (the nearest is '{1}'); set anyway", key, *nearest);
}

}  // namespace

std::string Settings::get(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return lookup(s, key).value_or("");
}

// An empty value counts as missing here, so a key set to "" on purpose also yields the fallback.
std::string Settings::getOr(std::string_view key, std::string_view fallback) {
    std::string v = get(key);
    return v.empty() ? std::string(fallback) : v;
}

void Settings::set(std::string_view key, std::string_view value) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.overrides[std::string(key)] = std::string(value);
}

// Clears the flag as well, so environment variables are ignored until applyEnvironment is called
// again.
void Settings::reset() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
    s.file.clear();
    s.environment = false;
}

bool Settings::loadFile(const std::filesystem::path& path) {
    auto text = readFile(path, fileKinds::settings);
    if (!text) {
        Log::error("settings: cannot read {0}", path.string());
        return false;
    }
    std::map<std::string, std::string, std::less<>> values;
    auto lines = split(*text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = trim(lines[i]);
        if (line.empty() || line.front() == '#') continue;
        auto assignment = parseAssignment(line);
        if (!assignment) {
            Log::warning("settings: {0}:{1}: expected 'key = value', line ignored", path.filename().string(), i + 1);
            continue;
        }
        values[assignment->key] = assignment->value;
    }
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.file = std::move(values);
    return true;
}

// Just switches the layer on. Variables are read at each lookup, so one changed later is still
// seen.
void Settings::applyEnvironment() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.environment = true;
}

bool Settings::applyOverride(std::string_view text) {
    auto assignment = parseAssignment(text);
    if (!assignment) {
        Log::error("settings: expected key=value, got '{0}'", text.substr(0, 80));
        return false;
    }
    // Must come before set(): the check also accepts keys found among the overrides, so a key
    // stored first would always count as known. The lock is not held here, because both calls take
    // it themselves and std::mutex is not recursive.
    warnIfUnknown(assignment->key);
    Log::info("settings: {0} = {1}", assignment->key, shown(assignment->key, assignment->value));
    set(assignment->key, assignment->value);
    return true;
}

std::string Settings::describe() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    std::string out;
    // Shows the effective value after all layers, not the one from the layer that contributed the
    // key.
    for (const auto& key : allKeys(s)) out += "  " + key + " = " + shown(key, lookup(s, key).value_or("")) + "\n";
    return out;
}

// Decides mostly by the ending, ignoring case, so a new key is covered when its name ends in one
// of these words: "ads.appKey" and "server.statsToken" both match.
bool Settings::isSecret(std::string_view key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // server.db: a PostgreSQL connection address may carry a password.
    return lower == "save.iv" || lower == "server.db" || endsWith(lower, "key") || endsWith(lower, "password") ||
           endsWith(lower, "secret") || endsWith(lower, "token");
}

std::string Settings::environmentName(std::string_view key) {
    std::string name = "MINICADE_";
    // '-' stays as it is, and '.' and '_' both become '_', so "a.b" and "a_b" share the variable
    // MINICADE_A_B.
    for (char c : key) name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace minicade

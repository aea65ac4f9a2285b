// `minicade tiles generate`: makes a tile level that the solver proves winnable and measures
// how hard it is.
//   tiles generate [--tiles N] [--layers L] [--pictures K] [--difficulty easy|normal|hard]
//                  [--seed S] [--random] [--out FILE] [--json]
// Exit codes: 0 a level made (proven winnable), 2 bad input, and with --random 1 the dealt level
// proven unwinnable, 3 the search budget ran out on it.
#include <iostream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "content/tiles/TileArt.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"
#include "tiles/LevelText.h"
#include "tiles/TileLevelGenerator.h"

namespace minicade::app {

namespace {

using namespace ThreeTilesMatch;
using Json = nlohmann::ordered_json;

// Registers the generate subcommand and does its work. Parsing only fills a shared
// GenerateArguments and stores an action; main runs that action later, once the settings are
// applied. runGenerate then completes the options, asks the generator for a level, builds the
// level text once and sends it to a file, to standard output or into the JSON object. The solver's
// verdict changes nothing in that output path and only picks the exit code at the end.
constexpr int kMade = 0, kUnwinnable = 1, kBadInput = 2, kBudgetExhausted = 3;

struct GenerateArguments {
    GeneratorOptions options;
    std::string difficulty = "normal";
    std::string out;
    bool json = false;
};

// Adding 0.5 before the cast rounds to the nearest whole percent, since the cast alone would cut:
// 0.426 gives 42.6, then 43.1, then "43%". This holds for shares of zero or more.
std::string percent(double share) { return numberText(static_cast<int>(share * 100 + 0.5)) + "%"; }

// The order of the three lines matters: runGenerate prints the one at index 2 as its summary. The
// picture count is passed in because the one in the options may be unset, and the command quoted
// in the first line should name a real number.
std::vector<std::string> headerOf(const GenerateArguments& a, const GeneratedLevel& level, int pictures) {
    const GeneratorOptions& o = a.options;
    const DifficultyMeasure& m = level.measure;
    return {format("made by: minicade tiles generate --tiles {0} --layers {1} --pictures {2} --difficulty {3} --seed {4}{5}",
                   o.tiles, o.layers, pictures, difficultyName(o.difficulty), o.seed, o.randomDeal ? " --random" : ""),
            format("solver: {0} ({1} states, {2} dead ends)", verdictName(level.proof.verdict), level.proof.nodes, m.deadEnds),
            format("random players win {0}, greedy players {1}; difficulty {2}", percent(m.randomWins),
                   percent(m.greedyWins), numberText(m.score()))};
}

// The tile count is taken from the level made, while layers, seed and the random flag repeat the
// request. The ordered JSON type keeps the keys as listed, and runGenerate appends "text" or
// "file" after them.
Json measuresJson(const GenerateArguments& a, const GeneratedLevel& level, int pictures) {
    const DifficultyMeasure& m = level.measure;
    return {{"tiles", level.tiles.size()},     {"layers", a.options.layers},
            {"pictures", pictures},            {"difficulty", difficultyName(a.options.difficulty)},
            {"seed", a.options.seed},          {"random", a.options.randomDeal},
            {"verdict", verdictName(level.proof.verdict)}, {"picks", level.proof.picks},
            {"nodes", level.proof.nodes},      {"deadEnds", m.deadEnds},
            {"randomWins", m.randomWins},      {"greedyWins", m.greedyWins},
            {"score", m.score()},              {"deals", level.deals}};
}

// Without a default case, a compiler that warns about unhandled enumerators points here when a
// verdict is added.
int exitCodeOf(const SolveResult& proof) {
    switch (proof.verdict) {
        case SolveResult::Verdict::Solved: return kMade;
        case SolveResult::Verdict::Unwinnable: return kUnwinnable;
        case SolveResult::Verdict::BudgetExhausted: return kBudgetExhausted;
    }
    return kMade;
}

// The arguments come by value, so completing the options below leaves the parsed ones unchanged.
int runGenerate(GenerateArguments a) {
    auto difficulty = difficultyNamed(a.difficulty);
    if (!difficulty) {
        Log::error("--difficulty '{0}': one of easy, normal, hard", a.difficulty);
        return kBadInput;
    }
    a.options.difficulty = *difficulty;
    a.options.maxPictures = content::kTilePictureCount;
    GenerateOutcome made = generateLevel(a.options);
    if (!made.level) {
        Log::error("{0}", made.error);
        return kBadInput;
    }
    const GeneratedLevel& level = *made.level;
    // Zero or less means no count was asked for; the default then comes from the tile count,
    // difficulty and picture limit, so it needs the two assignments above.
    const int pictures = a.options.pictures > 0 ? a.options.pictures : defaultPictureCount(a.options.tiles, a.options.difficulty, a.options.maxPictures);
    const std::string text = writeLevelText(level.tiles, headerOf(a, level, pictures));
    // Writing comes before any printing, so a failed write leaves standard output empty.
    if (!a.out.empty() && !writeFileAtomic(a.out, text)) {
        Log::error("{0}: the level file cannot be written", a.out);
        return kBadInput;
    }
    if (a.json) {
        Json out = measuresJson(a, level, pictures);
        // Without a file the level travels inside the object, which keeps standard output a single
        // JSON value.
        if (a.out.empty()) out["text"] = text;
        else out["file"] = a.out;
        std::cout << dumpCompact(out) << "\n";
    } else if (a.out.empty()) {
        std::cout << text;
    } else {
        std::cout << format("{0}: {1} tiles, {2}\n", a.out, level.tiles.size(), headerOf(a, level, pictures)[2]);
    }
    return exitCodeOf(level.proof);
}

}  // namespace

// The options are bound to fields by reference, so the struct must outlive this function; the
// shared pointer held by the callback sees to that. The action is captured by reference too and
// must still exist when the command line is parsed.
void addTilesGenerateCommand(CLI::App& tiles, Action& action) {
    auto args = std::make_shared<GenerateArguments>();
    CLI::App* cmd = tiles.add_subcommand("generate", "Make a tile level that the solver proves winnable");
    GeneratorOptions& o = args->options;
    cmd->add_option("--tiles", o.tiles, "Tiles, a multiple of three from 3 to 300")->capture_default_str();
    cmd->add_option("--layers", o.layers, "Layers, from 1 to 8")->capture_default_str();
    cmd->add_option("--pictures", o.pictures, "Pictures, from 1 to 16 (default: by the tile count)");
    cmd->add_option("--difficulty", args->difficulty, "easy, normal or hard")->capture_default_str();
    cmd->add_option("--seed", o.seed, "The same seed gives the same level")->capture_default_str();
    cmd->add_flag("--random", o.randomDeal, "Deal the pictures at random; the level is written winnable or not");
    cmd->add_option("--out", args->out, "Write the level to FILE (default: print it)");
    cmd->add_flag("--json", args->json, "Print the measures as one JSON object");
    cmd->footer("Exit codes: 0 a level made, proven winnable; 2 bad input; with --random, 1 the level is proven\n"
                "unwinnable, 3 the search budget ran out on it.");
    cmd->callback([args, &action] { action = [args] { return runGenerate(*args); }; });
}

}  // namespace minicade::app

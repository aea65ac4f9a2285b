// `minicade tiles LEVEL_FILE`: checks a tile level, plays picks on it, searches a winning order
// or draws its layout.
//   tiles LEVEL --picks 3,0,7 [--json]    the bar and the outcome after each pick
//   tiles LEVEL --solve [--budget N] [--json]
//   tiles LEVEL --png FILE                 the layout, covered tiles darkened
//   tiles generate ...                     makes a level (TilesGenerateCommand.cpp)
// Exit codes: 0 valid or solved, 1 proven unwinnable, 2 bad input, 3 search budget exhausted.
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "content/tiles/LevelPicture.h"
#include "content/tiles/TileArt.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"
#include "tiles/LevelText.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileSolver.h"

namespace minicade::app {

namespace {

using namespace ThreeTilesMatch;
using Json = nlohmann::ordered_json;

// Reads a level file, refuses it with every error listed if it does not parse, and then draws,
// solves, replays picks or just reports it as valid. runTiles makes that choice and hands the
// parsed tiles on; the helpers return the exit codes below, which become the command's own. Tiles
// are named throughout by their index in the parsed list, the same numbering --picks takes. A
// drawing can be combined with solving or picking, but those two exclude each other.
constexpr int kValid = 0, kUnwinnable = 1, kBadInput = 2, kBudgetExhausted = 3;

struct TilesArguments {
    std::string level;
    std::string picks;
    // Tells --picks with an empty value from --picks left out, which the string alone cannot.
    bool picksGiven = false;
    bool solve = false;
    uint64_t budget = kDefaultSolveBudget;
    std::string png;
    bool json = false;
};

// Pictures that do not come in threes leave tiles no order can clear.
std::vector<std::string> warningsOf(const std::vector<TileLine>& tiles) {
    // Counts tiles per picture: three of picture 5 and four of picture 7 give one warning, for 7,
    // since 4 % 3 is 1. The map keeps the warnings in picture order. They are advice only and do
    // not change the exit code.
    std::map<int, int> counts;
    for (const TileLine& t : tiles) ++counts[t.picture];
    std::vector<std::string> warnings;
    for (auto [picture, n] : counts)
        if (n % 3 != 0) warnings.push_back(format("picture {0} occurs {1} times, not a multiple of three", picture, n));
    return warnings;
}

// Stops at the first bad entry and returns nothing, so no partial list is ever played. Entries are
// counted from 1 in the message, but indices start at 0: with 12 tiles, "3, 0,12" fails at entry 3
// because the last index is 11. Spaces around an entry are trimmed away.
std::optional<std::vector<int>> parsePicks(const std::string& list, int tileCount) {
    std::vector<int> picks;
    int position = 0;
    for (std::string_view field : split(list, ',')) {
        ++position;
        auto n = parseInt(trim(field));
        if (!n || *n < 0 || *n >= tileCount) {
            Log::error("--picks entry {0} ('{1}'): not a tile index 0 .. {2}", position, std::string(trim(field)),
                       tileCount - 1);
            return std::nullopt;
        }
        // The range check above has already bounded the value by an int, so the cast loses
        // nothing.
        picks.push_back(static_cast<int>(*n));
    }
    return picks;
}

// The bar holds tile indices; this looks up the picture of each, keeping the bar's order.
std::vector<int> barPictures(const TileBoardModel& board) {
    std::vector<int> bar;
    for (int t : board.bar()) bar.push_back(board.tile(t).picture);
    return bar;
}

// Pictures 4, 4 and 9 give "[4 4 9]", and an empty bar gives "[]".
std::string barText(const TileBoardModel& board) {
    std::string text;
    for (int p : barPictures(board)) text += (text.empty() ? "" : " ") + numberText(p);
    return "[" + text + "]";
}

// Replays the picks in order on a fresh board. The exit code says only that each pick was allowed;
// whether the game was won or lost is in the printed outcome.
int playPicks(const TilesArguments& a, const std::vector<TileLine>& tiles) {
    auto picks = parsePicks(a.picks, static_cast<int>(tiles.size()));
    if (!picks) return kBadInput;
    TileBoardModel board(tiles);
    Json steps = Json::array();
    for (size_t i = 0; i < picks->size(); ++i) {
        int tile = (*picks)[i];
        // Checked before each pick, because earlier picks change which tiles are free. The message
        // tests for a finished game first, then for a covered tile, and what remains is a tile
        // already taken.
        if (!board.pickable(tile)) {
            Log::error("--picks entry {0}: tile {1} (line {2}) cannot be picked now ({3})", i + 1, tile,
                       tiles[static_cast<size_t>(tile)].sourceLine,
                       board.outcome() != TileBoardModel::Outcome::Playing ? "the game is over"
                       : board.tile(tile).onBoard                           ? "it is covered"
                                                                            : "it is no longer on the board");
            return kBadInput;
        }
        board.pick(tile);
        const char* outcome = outcomeName(board.outcome());
        // Text lines go out as each pick is made, while JSON steps are gathered for one object at
        // the end. A refused pick therefore leaves earlier text lines printed but no JSON.
        if (a.json)
            steps.push_back({{"pick", tile}, {"bar", barPictures(board)}, {"matched", board.lastPickMatched()},
                             {"boardTiles", board.boardCount()}, {"outcome", outcome}});
        else
            std::cout << format("pick {0}: tile {1}  bar {2}{3}  board {4}  {5}\n", i + 1, tile, barText(board),
                                board.lastPickMatched() ? " (match)" : "", board.boardCount(), outcome);
    }
    if (a.json)
        std::cout << dumpCompact(Json{{"level", a.level}, {"tiles", tiles.size()}, {"picks", steps},
                                      {"outcome", outcomeName(board.outcome())}, {"warnings", warningsOf(tiles)}})
                  << "\n";
    return kValid;
}

// Searches within the budget, prints the verdict in one of two forms, and turns it into the exit
// code. The budget counts board states, not time.
int solve(const TilesArguments& a, const std::vector<TileLine>& tiles) {
    SolveResult result = solveLevel(tiles, a.budget);
    if (a.json) {
        Json out{{"level", a.level}, {"tiles", tiles.size()}, {"verdict", verdictName(result.verdict)},
                 {"picks", result.picks}, {"nodes", result.nodes}, {"budget", result.budget},
                 {"warnings", warningsOf(tiles)}};
        std::cout << dumpCompact(out) << "\n";
    } else {
        for (const std::string& w : warningsOf(tiles)) std::cout << "warning: " << w << "\n";
        switch (result.verdict) {
            case SolveResult::Verdict::Solved: {
                std::string order;
                // Joined with commas, the form --picks reads, so a found order can be given back
                // to replay it.
                for (int p : result.picks) order += (order.empty() ? "" : ",") + numberText(p);
                std::cout << "a winning order: " << order << "\n";
                break;
            }
            case SolveResult::Verdict::Unwinnable: std::cout << "no order wins\n"; break;
            case SolveResult::Verdict::BudgetExhausted: std::cout << "the search budget ran out\n"; break;
        }
        std::cout << format("{0} board states searched (budget {1})\n", result.nodes, result.budget);
    }
    // Kept apart from the printing above so that JSON and text runs end with the same code for the
    // same verdict.
    switch (result.verdict) {
        case SolveResult::Verdict::Solved: return kValid;
        case SolveResult::Verdict::Unwinnable: return kUnwinnable;
        case SolveResult::Verdict::BudgetExhausted: return kBudgetExhausted;
    }
    return kValid;
}

int drawPicture(const TilesArguments& a, const std::vector<TileLine>& tiles) {
    auto picture = content::drawLevelPicture(tiles);
    if (!window::savePng(*picture, a.png)) {
        Log::error("the picture {0} cannot be written", a.png);
        return kBadInput;
    }
    std::cout << format("{0}: {1} tiles drawn to {2}\n", a.level, tiles.size(), a.png);
    return kValid;
}

// Every mode works on a level that has parsed without errors, so the helpers need not check the
// tiles again.
int runTiles(const TilesArguments& a) {
    auto text = readFile(a.level);
    if (!text) {
        Log::error("{0}: the level file cannot be read", a.level);
        return kBadInput;
    }
    ParsedLevel level = parseLevelText(*text, content::kTilePictureCount);
    if (!level.ok()) {
        // All errors are logged, not just the first; with --json they are also printed as an
        // object that has "errors" in place of "tiles".
        for (const LevelError& e : level.errors) Log::error("{0}", describeLevelError(a.level, e));
        if (a.json) {
            Json errors = Json::array();
            for (const LevelError& e : level.errors)
                errors.push_back({{"line", e.line}, {"field", e.field}, {"message", e.message}});
            std::cout << dumpCompact(Json{{"level", a.level}, {"errors", errors}}) << "\n";
        }
        return kBadInput;
    }
    if (!a.png.empty()) {
        int code = drawPicture(a, level.tiles);
        // A drawing that failed ends the run, and so does one asked for alone. With --solve or
        // --picks a written drawing is followed by that mode, whose code is then returned.
        if (code != kValid || (!a.solve && !a.picksGiven)) return code;
    }
    if (a.solve) return solve(a, level.tiles);
    if (a.picksGiven) return playPicks(a, level.tiles);
    if (a.json)
        std::cout << dumpCompact(Json{{"level", a.level}, {"tiles", level.tiles.size()},
                                      {"warnings", warningsOf(level.tiles)}})
                  << "\n";
    else
        std::cout << format("{0}: {1} tiles, valid\n", a.level, level.tiles.size());
    return kValid;
}

}  // namespace

void addTilesCommand(CLI::App& root, Action& action) {
    auto args = std::make_shared<TilesArguments>();
    CLI::App* cmd = root.add_subcommand("tiles", "Check, play, solve or make a tile level");
    // Not marked as required here, since `tiles generate` runs without it; the callback below
    // checks for it instead.
    cmd->add_option("LEVEL_FILE", args->level, "The level text: one tile per line, column,row,layer,picture");
    addTilesGenerateCommand(*cmd, action);
    CLI::Option* picks = cmd->add_option("--picks", args->picks, "Tile indices (in line order, from 0) to pick, i,j,...");
    cmd->add_flag("--solve", args->solve, "Search a pick order that wins");
    cmd->add_option("--budget", args->budget, "With --solve: board states the search may visit")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--png", args->png, "Draw the layout to FILE, covered tiles darkened");
    cmd->add_flag("--json", args->json, "Print one JSON object");
    // The excluded option is looked up by name, so --solve has to be added before this line.
    picks->excludes("--solve");
    cmd->footer("Exit codes: 0 valid or solved, 1 proven unwinnable, 2 bad input (file, line and field named),\n"
                "3 the search budget ran out.");
    cmd->callback([args, picks, cmd, &action] {
        // When a subcommand such as generate was given, the action is left to it; going on would
        // demand a level file.
        if (!cmd->get_subcommands().empty()) return;
        // Thrown while the command line is still being parsed, so it is reported like any other
        // missing required option.
        if (args->level.empty()) throw CLI::RequiredError("LEVEL_FILE");
        args->picksGiven = picks->count() > 0;
        action = [args] { return runTiles(*args); };
    });
}

}  // namespace minicade::app

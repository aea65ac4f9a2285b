// Reading an item catalogue of more than 50 MB, the size at which counting lines from the start of the file for
// every problem took minutes: one with 340 000 items, nearly all of them repeated ids (a problem
// each, with its line), and a tool-tip file of the same size.
#include <benchmark/benchmark.h>

#include <string>

#include "inventory/ItemCatalogue.h"

using namespace minicade;
using namespace minicade::InventorySystem;

namespace {

constexpr int kEntries = 340'000;

const std::string& bigCatalogue() {
    static const std::string text = [] {
        std::string t = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ItemMes>\n";
        for (int i = 0; i < kEntries; ++i)
            t += "  <Item ID=\"" + std::to_string(1000 + i % 1000) +
                 "\" type=\"item\">\n    <repeatable>true</repeatable>\n    <level>white</level>\n"
                 "    <equipmentType>none</equipmentType>\n    <maxSum>20</maxSum>\n    <picName>apple</picName>\n"
                 "    <note>padding that brings the file to the size of the report's catalogue</note>\n  </Item>\n";
        return t + "</ItemMes>\n";
    }();
    return text;
}

const std::string& bigTooltips() {
    static const std::string text = [] {
        std::string t = "<TooltipData>\n";
        for (int i = 0; i < kEntries; ++i)
            t += "  <Tooltip ID=\"" + std::to_string(1000 + i % 1000) +
                 "\">\n    <name>苹果</name>\n    <introduction>清脆多汁的红苹果，战斗中按 F 吃一个。</introduction>\n"
                 "    <effect>恢复 5 点生命</effect>\n  </Tooltip>\n";
        return t + "</TooltipData>\n";
    }();
    return text;
}

void BM_ReadFiftyMegabyteCatalogue(benchmark::State& state) {
    const std::string& xml = bigCatalogue();
    size_t problems = 0;
    for (auto _ : state) {
        CatalogueRead read = readCatalogue(xml, "ItemMes_Items.xml");
        problems = read.problems.size();
        benchmark::DoNotOptimize(read.problems.data());
    }
    state.counters["MB"] = static_cast<double>(xml.size()) / 1e6;
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_ReadFiftyMegabyteCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadLargeToolTipFile(benchmark::State& state) {
    const std::string& xml = bigTooltips();
    size_t problems = 0;
    for (auto _ : state) {
        TooltipRead read = readTooltips(xml, "Tooltip_Items_CHS.tooltip");
        problems = read.problems.size();
        benchmark::DoNotOptimize(read.lines.data());
    }
    state.counters["MB"] = static_cast<double>(xml.size()) / 1e6;
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_ReadLargeToolTipFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Loading and saving catalogues, side by side with Boost.PropertyTree's INFO
// reader and writer on the same tree, and naming 64 slots from a catalogue.
#include "app/Itembox.h"
#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <benchmark/benchmark.h>
#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace pt = boost::property_tree;

std::string ItemCaption(int i)
{
    static const std::string stem = kel::Sjis("新しいアイテム");
    return stem + "(" + std::to_string(i) + ")";
}

void FillCatalogue(kel::TKELConfigElement& root, int items)
{
    for (int i = 0; i < items; ++i) {
        kel::TKELConfigElement* item = root.AddElement(ItemCaption(i));
        item->WriteInteger("Kind", 1 + i % 255);
        item->WriteInteger("SubType1", (i / 255) % 256);
        item->WriteInteger("SubType2", i / 65280);
    }
}

pt::ptree BoostCatalogue(int items)
{
    pt::ptree top;
    for (int i = 0; i < items; ++i) {
        pt::ptree item;
        item.put("Kind", 1 + i % 255);
        item.put("SubType1", (i / 255) % 256);
        item.put("SubType2", i / 65280);
        top.push_back({ItemCaption(i), item});
    }
    pt::ptree root;
    root.add_child("TOP", top);
    return root;
}

std::string BenchFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("kel-bench-") +
            std::to_string(::getpid()) + "-" + name)).string();
}

void KelSave(benchmark::State& state)
{
    kel::TKELConfigFile file;
    FillCatalogue(*file.GetTop(), static_cast<int>(state.range(0)));
    const std::string path = BenchFile("save.cfg");
    for (auto _ : state)
        file.SaveToFile(path, true);
    std::remove(path.c_str());
}

void KelLoad(benchmark::State& state)
{
    const std::string path = BenchFile("load.cfg");
    {
        kel::TKELConfigFile file;
        FillCatalogue(*file.GetTop(), static_cast<int>(state.range(0)));
        file.SaveToFile(path, true);
    }
    kel::TKELConfigFile file;
    for (auto _ : state)
        file.LoadFromFile(path);
    std::remove(path.c_str());
}

void BoostInfoWrite(benchmark::State& state)
{
    const pt::ptree tree = BoostCatalogue(static_cast<int>(state.range(0)));
    const std::string path = BenchFile("save.info");
    for (auto _ : state)
        pt::write_info(path, tree);
    std::remove(path.c_str());
}

void BoostInfoRead(benchmark::State& state)
{
    const std::string path = BenchFile("load.info");
    pt::write_info(path, BoostCatalogue(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        pt::ptree tree;
        pt::read_info(path, tree);
        benchmark::DoNotOptimize(tree);
    }
    std::remove(path.c_str());
}

#define CATALOGUE_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(KelLoad) CATALOGUE_SIZES;
BENCHMARK(BoostInfoRead) CATALOGUE_SIZES;
BENCHMARK(KelSave) CATALOGUE_SIZES;
BENCHMARK(BoostInfoWrite) CATALOGUE_SIZES;

}  // namespace

BENCHMARK_MAIN();

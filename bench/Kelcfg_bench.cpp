// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving catalogues, each figure beside its peer in the same
// run: Boost.PropertyTree's INFO reader and writer on the same tree, reading
// the same bytes into memory, the same load at ten times the items. Each
// round runs both sides, in turn A B then B A; the counters are medians, the
// ratio the median of the per-round ratios.
#include "Pairtiming.h"

#include "app/core/Catalogue.h"
#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <benchmark/benchmark.h>
#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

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
        kel::AddCatalogueItem(root, ItemCaption(i), {1 + i % 255, (i / 255) % 256, i / 65280});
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

std::string BenchFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("kel-bench-" + std::to_string(::getpid()) + "-" + name)).string();
}

// A catalogue of items in both formats, written once per size and process.
struct TCatalogueFiles {
    std::string Kel;
    std::string Info;
};

const TCatalogueFiles& Catalogue(int items)
{
    static std::map<int, TCatalogueFiles> made;
    auto it = made.find(items);
    if (it == made.end()) {
        TCatalogueFiles files{BenchFile(std::to_string(items) + ".cfg"), BenchFile(std::to_string(items) + ".info")};
        {
            kel::TKELConfigFile file;
            FillCatalogue(*file.GetTop(), items);
            file.SaveToFile(files.Kel, true);
        }
        pt::write_info(files.Info, BoostCatalogue(items));
        it = made.emplace(items, files).first;
    }
    return it->second;
}

void RemoveCatalogues()
{
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        if (entry.path().filename().string().rfind("kel-bench-" + std::to_string(::getpid()) + "-", 0) == 0)
            std::filesystem::remove(entry.path());
}

using kel::bench::Median;
using kel::bench::Seconds;

double KelLoad(const std::string& path)
{
    auto file = std::make_unique<kel::TKELConfigFile>();
    return Seconds([&] { file->LoadFromFile(path); });
}

double BoostRead(const std::string& path)
{
    auto tree = std::make_unique<pt::ptree>();
    return Seconds([&] { pt::read_info(path, *tree); });
}

void LoadVsBoost(benchmark::State& state)
{
    const TCatalogueFiles& files = Catalogue(static_cast<int>(state.range(0)));
    kel::bench::CompareWithPeer(state, [&] { return KelLoad(files.Kel); }, [&] { return BoostRead(files.Info); });
}

void SaveVsBoost(benchmark::State& state)
{
    const TCatalogueFiles& files = Catalogue(static_cast<int>(state.range(0)));
    kel::TKELConfigFile file;
    file.LoadFromFile(files.Kel);
    pt::ptree tree;
    pt::read_info(files.Info, tree);
    const std::string kelOut = BenchFile("out.cfg");
    const std::string infoOut = BenchFile("out.info");
    kel::bench::CompareWithPeer(state, [&] { return Seconds([&] { file.SaveToFile(kelOut, true); }); },
           [&] { return Seconds([&] { pt::write_info(infoOut, tree); }); });
}

// Our save replaces the file safely (temporary file, fsync, rename, fsync
// of the folder); Boost's writes it in place.
void LoadSaveVsBoost(benchmark::State& state)
{
    const TCatalogueFiles& files = Catalogue(static_cast<int>(state.range(0)));
    const std::string kelOut = BenchFile("out.cfg");
    const std::string infoOut = BenchFile("out.info");
    kel::bench::CompareWithPeer(
        state,
        [&] {
            auto file = std::make_unique<kel::TKELConfigFile>();
            return Seconds([&] {
                file->LoadFromFile(files.Kel);
                file->SaveToFile(kelOut, true);
            });
        },
        [&] {
            auto tree = std::make_unique<pt::ptree>();
            return Seconds([&] {
                pt::read_info(files.Info, *tree);
                pt::write_info(infoOut, *tree);
            });
        });
}

// The file's bytes into memory, nothing parsed: the floor for any reader.
void ReadBytes(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(bytes.data());
}

void LoadVsReadingBytes(benchmark::State& state)
{
    const TCatalogueFiles& files = Catalogue(static_cast<int>(state.range(0)));
    kel::bench::CompareWithPeer(state, [&] { return KelLoad(files.Kel); },
                                [&] { return Seconds([&] { ReadBytes(files.Kel); }); });
}

// The same load at 10k, 100k and 1M items in each round: the growth per
// tenfold is the median of the rounds' ratios (10 would be linear). Each
// timed load follows an untimed one of the same size, so that none pays for
// the heap the bigger one before it left behind.
void LoadGrowth(benchmark::State& state)
{
    const int sizes[] = {10000, 100000, 1000000};
    std::vector<double> times[3];
    std::vector<double> growth[2];
    for (auto _ : state) {
        double round[3];
        for (int i = 0; i < 3; ++i) {
            KelLoad(Catalogue(sizes[i]).Kel);
            round[i] = KelLoad(Catalogue(sizes[i]).Kel);
            times[i].push_back(round[i]);
        }
        state.SetIterationTime(round[0] + round[1] + round[2]);
        growth[0].push_back(round[1] / round[0]);
        growth[1].push_back(round[2] / round[1]);
    }
    state.counters["ms_10k"] = Median(times[0]) * 1e3;
    state.counters["ms_100k"] = Median(times[1]) * 1e3;
    state.counters["ms_1M"] = Median(times[2]) * 1e3;
    state.counters["growth_10k_100k"] = Median(growth[0]);
    state.counters["growth_100k_1M"] = Median(growth[1]);
}

// This program run again as a child with arguments (after its own path);
// what the child prints, or nothing when it fails.
std::string OutputOfChild(const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> words = arguments;
    std::vector<char*> argv{self.data()};
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return text;
}

// Peak memory is measured in a fresh process for each side: this program run
// again with --peak-child, which loads and saves one file and prints its
// VmHWM (the high-water mark of its resident memory; exec starts a new one,
// which getrusage's ru_maxrss would not).
long PeakKilobytesOfChild(const std::string& kind, const std::string& in, const std::string& out)
{
    const std::string text = OutputOfChild({"--peak-child", kind, in, out});
    return text.empty() ? -1 : std::atol(text.c_str());
}

// The load as the editor meets it: once, in a new process, whose memory is
// all fresh (every page first touched costs a fault). Each child loads or
// reads one file and prints the seconds it took.
double SecondsInChild(const char* kind, const std::string& path)
{
    const std::string text = OutputOfChild({"--load-child", kind, path});
    if (text.empty())
        std::abort();
    return std::atof(text.c_str());
}

int LoadChild(const std::string& kind, const std::string& path)
{
    const double seconds = kind == "kel" ? KelLoad(path) : Seconds([&] { ReadBytes(path); });
    std::printf("%.9f\n", seconds);
    return 0;
}

// The 10k, 100k and 1M loads and the 10k file's bytes, each in a new process,
// in every round; growth per tenfold and the ratio to the bytes are medians
// of the rounds' ratios.
void FreshProcessLoad(benchmark::State& state)
{
    const int sizes[] = {10000, 100000, 1000000};
    std::vector<double> times[3];
    std::vector<double> bytes;
    std::vector<double> growth[2];
    std::vector<double> toBytes;
    for (auto _ : state) {
        double round[3];
        const double read = SecondsInChild("bytes", Catalogue(sizes[0]).Kel);
        for (int i = 0; i < 3; ++i) {
            round[i] = SecondsInChild("kel", Catalogue(sizes[i]).Kel);
            times[i].push_back(round[i]);
        }
        state.SetIterationTime(round[0] + round[1] + round[2]);
        bytes.push_back(read);
        growth[0].push_back(round[1] / round[0]);
        growth[1].push_back(round[2] / round[1]);
        toBytes.push_back(round[0] / read);
    }
    state.counters["ms_10k"] = Median(times[0]) * 1e3;
    state.counters["ms_100k"] = Median(times[1]) * 1e3;
    state.counters["ms_1M"] = Median(times[2]) * 1e3;
    state.counters["bytes_ms_10k"] = Median(bytes) * 1e3;
    state.counters["ratio_10k_to_bytes"] = Median(toBytes);
    state.counters["growth_10k_100k"] = Median(growth[0]);
    state.counters["growth_100k_1M"] = Median(growth[1]);
}

long VmHwmKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

int PeakChild(const std::string& kind, const std::string& in, const std::string& out)
{
    if (kind == "kel") {
        kel::TKELConfigFile file;
        file.LoadFromFile(in);
        file.SaveToFile(out, true);
    } else {
        pt::ptree tree;
        pt::read_info(in, tree);
        pt::write_info(out, tree);
    }
    std::printf("%ld\n", VmHwmKilobytes());
    return 0;
}

void PeakMemoryVsBoost(benchmark::State& state)
{
    const TCatalogueFiles& files = Catalogue(static_cast<int>(state.range(0)));
    const std::string kelOut = BenchFile("peak.cfg");
    const std::string infoOut = BenchFile("peak.info");
    std::vector<double> a;
    std::vector<double> b;
    for (auto _ : state) {
        a.push_back(static_cast<double>(PeakKilobytesOfChild("kel", files.Kel, kelOut)));
        b.push_back(static_cast<double>(PeakKilobytesOfChild("boost", files.Info, infoOut)));
    }
    const double kelKb = Median(a);
    state.counters["ours_MB"] = kelKb / 1024;
    state.counters["peer_MB"] = Median(b) / 1024;
    state.counters["ratio"] = kelKb / Median(b);
    state.counters["per_file_byte"] = kelKb * 1024 / static_cast<double>(std::filesystem::file_size(files.Kel));
}

#define PAIRED ->UseManualTime()->Unit(benchmark::kMillisecond)
BENCHMARK(LoadSaveVsBoost)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(40) PAIRED;
BENCHMARK(LoadVsBoost)->Arg(10000)->Iterations(40) PAIRED;
BENCHMARK(SaveVsBoost)->Arg(10000)->Iterations(40) PAIRED;
BENCHMARK(LoadVsReadingBytes)->Arg(10000)->Iterations(40) PAIRED;
BENCHMARK(LoadGrowth)->Iterations(5) PAIRED;
BENCHMARK(FreshProcessLoad)->Iterations(7) PAIRED;
BENCHMARK(PeakMemoryVsBoost)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--peak-child") == 0)
        return PeakChild(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--load-child") == 0)
        return LoadChild(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveCatalogues();
    return 0;
}

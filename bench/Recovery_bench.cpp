// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Restore against reading: bringing back a run in which every item of the
// catalogue changed and all 64 slots were filled, against reading that
// catalogue from its file at start; restore of 8,000 changed items against
// 1,000, which a restore in linear time keeps near 8; and a write of the
// recovery file after a slot edit with the catalogue's bytes the editor
// keeps, against the same with those bytes made anew.
#include "Pairtiming.h"

#include "app/core/Boxeditor.h"
#include "config/Fileexception.h"
#include "config/Kelcfg.h"
#include "config/Sysutils.h"
#include "safekeeping/Recovery.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A folder with a catalogue of items and one save, and the recovery of a run
// that changed every item's codes and filled every slot.
struct TRunLeft {
    fs::path Folder;
    kel::TRecoveryState State;
};

std::unique_ptr<kel::TKELConfigFile> MakeCatalogue(int items, int subType2)
{
    auto catalogue = std::make_unique<kel::TKELConfigFile>();
    for (int i = 0; i < items; ++i)
        kel::AddCatalogueItem(*catalogue->GetTop(), kel::Sjis("アイテム") + std::to_string(i),
                              {1 + i % 255, (i / 255) % 256, subType2});
    return catalogue;
}

const TRunLeft& RunLeft(int items)
{
    static std::map<int, TRunLeft> made;
    TRunLeft& run = made[items];
    if (!run.Folder.empty())
        return run;
    run.Folder = fs::temp_directory_path() / ("kel-restore-bench-" + std::to_string(items));
    fs::remove_all(run.Folder);
    fs::create_directories(run.Folder);
    const std::string factory = (run.Folder / kel::FactoryFileName).string();
    MakeCatalogue(items, 0)->SaveToFile(factory, true);
    const std::string save = (run.Folder / kel::TargetFileName("T0")).string();
    kel::TItemBoxFile image;
    image.Save(save);
    // The run's slots hold the last items, whose names are found last.
    for (int slot = 0; slot < kel::TItemBoxFile::SlotCount; ++slot) {
        const int i = items - 1 - slot;
        image.FillSlot(slot, 1 + i % 255, 1, (i / 255) % 256, 1);
    }
    run.State.Save = kel::TRecoveredSave{save, kel::ReadIfThere(kel::RealFileSystem(), save).Stamp, std::string(image.GetBytes())};
    run.State.Catalogue = kel::TRecoveredCatalogue{factory, kel::ReadIfThere(kel::RealFileSystem(), factory).Stamp,
                                                   MakeCatalogue(items, 1)->SaveToBytes(true)};
    return run;
}

// One restore of the run left in a folder of items, timed alone: the editor
// is made and its catalogue read before, and it goes after.
double RestoreOnce(int items)
{
    const TRunLeft& run = RunLeft(items);
    auto editor = std::make_unique<kel::TItemBoxEditor>();
    editor->LoadCatalogue(run.State.Catalogue->FileName);
    editor->SetTargets({run.State.Save->FileName});
    kel::TRecoveryOffer offer;
    const double seconds = kel::bench::Seconds([&] { offer = editor->Restore(run.State); });
    if (offer.Changed.size() != static_cast<std::size_t>(items) || !editor->IsModified())
        std::abort();
    return seconds;
}

double ReadOnce(int items)
{
    const std::string& factory = RunLeft(items).State.Catalogue->FileName;
    kel::TLoadedCatalogue loaded;
    const double seconds = kel::bench::Seconds([&] { loaded = kel::ReadCatalogue(kel::RealFileSystem(), factory); });
    if (loaded.File->GetTop()->GetElementCount() != items)
        std::abort();
    return seconds;
}

void RestoreAgainstRead(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    kel::bench::CompareWithPeer(state, [&] { return RestoreOnce(items); }, [&] { return ReadOnce(items); });
}

void Restore8000Against1000(benchmark::State& state)
{
    kel::bench::CompareWithPeer(state, [] { return RestoreOnce(8000); }, [] { return RestoreOnce(1000); });
}

// A slot edit journaled as the run journals it, with 10,000 items and an
// unsaved catalogue edit, so the recovery file holds the catalogue too: the
// edit, its snapshot, encoded and written to the recovery file. Ours takes
// the catalogue's bytes the editor keeps from its last catalogue edit; the
// peer makes them anew from a catalogue of the same size, as a snapshot
// without that cache would (it also copies the kept bytes, which a copy of
// a few hundred kilobytes makes a small part of it). Between writes the
// disk rests, as it does between the journal's writes in the window.
void JournalWriteAgainstPlainSnapshot(benchmark::State& state)
{
    constexpr int Items = 10000;
    const TRunLeft& run = RunLeft(Items);
    kel::TItemBoxEditor editor;
    editor.LoadCatalogue(run.State.Catalogue->FileName);
    editor.SetTargets({run.State.Save->FileName});
    editor.OpenTarget(0);
    editor.RemoveItem(0);
    const std::unique_ptr<kel::TKELConfigFile> plain = MakeCatalogue(Items - 1, 0);
    kel::TRecoveryJournal journal(kel::RealFileSystem(), (run.Folder / "recovery").string());
    const auto write = [&](bool cached) {
        const double seconds = kel::bench::Seconds([&] {
            editor.FillSlot(0, 0, 1);
            kel::TRecoveryState snapshot = editor.RecoverySnapshot();
            if (!cached)
                snapshot.Catalogue->Bytes = plain->SaveToBytes(true);
            journal.Write(kel::EncodeRecovery(snapshot));
        });
        editor.Undo();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return seconds;
    };
    kel::bench::CompareWithPeer(state, [&] { return write(true); }, [&] { return write(false); });
    journal.Finish();
}

BENCHMARK(RestoreAgainstRead)->ArgName("items")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Restore8000Against1000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(JournalWriteAgainstPlainSnapshot)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's own figures, each beside its peer in the same run: start-up
// to a shown window in a folder with a 10,000-item catalogue and 1,000 saves
// against an empty folder; opening a save (the combo box choice to its 64
// rows) against the same with an empty catalogue; naming the 64 slots
// against one plain pass over the catalogue; a slot edit with its recovery
// snapshot against the edit alone; a click to its recovery file on disk
// against writing those bytes alone; finding an item by a part of its name
// among 10,000 against a plain byte search of their names, and a key typed
// into the find field against a click selecting the row it finds.
#include "Pairtiming.h"

#include "app/core/Catalogue.h"
#include "app/core/Findname.h"
#include "app/windows/Controls.h"
#include "app/windows/Mainf.h"
#include "app/windows/Mainfcontrols.h"
#include "app/windows/Modalseam.h"
#include "safekeeping/Recovery.h"
#include "platform/Filesystem.h"
#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Message boxes answer themselves, so nothing waits for a person.
class TSilentSeam : public kel::TModalSeam {
public:
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                        const kel::TButtonTexts&) override
    {
        return QMessageBox::Ok;
    }
    int Exec(QDialog*) override { return 0; }
};

fs::path MakeFolder(const char* name, int items, int targets)
{
    const fs::path folder = fs::temp_directory_path() / (std::string("kel-editor-bench-") + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (items > 0) {
        kel::TKELConfigFile catalogue;
        for (int i = 0; i < items; ++i)
            kel::AddCatalogueItem(*catalogue.GetTop(), kel::Sjis("アイテム") + std::to_string(i),
                                  {1 + i % 255, (i / 255) % 256, 0});
        catalogue.SaveToFile((folder / kel::FactoryFileName).string(), true);
    }
    // Slots that match no item: each caption walks the whole catalogue.
    std::string image(2048, '\0');
    for (int slot = 0; slot < 64; ++slot)
        image[0x5C4 + 4 * slot] = char(255), image[0x5C4 + 4 * slot + 2] = char(255);
    for (int t = 0; t < targets; ++t) {
        std::string name = "T";
        name += std::to_string(t);
        std::ofstream(folder / kel::TargetFileName(name), std::ios::binary) << image;
    }
    return folder;
}

const fs::path& Folder(bool large)
{
    static const fs::path empty = MakeFolder("empty", 0, 0);
    static const fs::path full = MakeFolder("large", 10000, 1000);
    return large ? full : empty;
}

const char* const ChildOption = "--show-window-in";
std::string Self;

// Start-up as a person sees it: a new process of this program makes the
// application and the main window in the folder, and tells through the pipe
// once the window is shown.
int ShowWindowIn(const char* folder, int shownFd, int argc, char** argv)
{
    QApplication app(argc, argv);
    TSilentSeam seam;
    kel::SetModalSeam(&seam);
    QDir::setCurrent(QString::fromLocal8Bit(folder));
    kel::TMainForm form;
    form.show();
    const bool shown = QTest::qWaitForWindowExposed(&form);
    if (shown && ::write(shownFd, "!", 1) != 1)
        return 1;
    kel::SetModalSeam(nullptr);
    return shown ? 0 : 1;
}

// From the start of the process to its window shown; its exit is not timed.
double StartProcessIn(bool large)
{
    int shown[2];
    if (::pipe(shown) != 0)
        std::abort();
    const std::string folder = Folder(large).string();
    const std::string fd = std::to_string(shown[1]);
    char* const argv[] = {Self.data(), const_cast<char*>(ChildOption), const_cast<char*>(folder.c_str()),
                          const_cast<char*>(fd.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (::posix_spawn(&child, Self.c_str(), nullptr, nullptr, argv, environ) != 0)
        std::abort();
    ::close(shown[1]);
    char byte = 0;
    const bool told = ::read(shown[0], &byte, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    ::close(shown[0]);
    int status = 0;
    if (!told || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return std::chrono::duration<double>(end - start).count();
}

void StartUp(benchmark::State& state)
{
    kel::bench::CompareWithPeer(state, [] { return StartProcessIn(true); }, [] { return StartProcessIn(false); });
}

// A window on a folder whose first save is T0, with the catalogue the folder has.
std::unique_ptr<kel::TMainForm> WindowIn(bool large)
{
    QDir::setCurrent(QString::fromStdString(Folder(large).string()));
    if (!large)
        kel::TItemBoxFile().Save(kel::TargetFileName("T0"));
    auto form = std::make_unique<kel::TMainForm>();
    form->show();
    return form;
}

void OpenTarget(benchmark::State& state)
{
    const auto large = WindowIn(true);
    const auto empty = WindowIn(false);
    // The saves are read relative to the working folder of each window.
    const auto open = [](kel::TMainForm& form, bool inLarge) {
        QDir::setCurrent(QString::fromStdString(Folder(inLarge).string()));
        if (!form.OpenTargetNamed("T0"))
            std::abort();
    };
    kel::bench::TimeAgainstPeer(state, [&] { open(*large, true); }, [&] { open(*empty, false); });
}

kel::TKELConfigElement& Catalogue(int items)
{
    static std::map<int, kel::TRootElement> made;
    auto& root = made[items];
    if (!root) {
        root = kel::TKELConfigElement::MakeRoot("TOP");
        for (int i = 0; i < items; ++i)
            kel::AddCatalogueItem(*root, "Item" + std::to_string(i), {1 + i % 255, (i / 255) % 256, 0});
    }
    return *root;
}

// 64 slots that no item names: the whole catalogue is read.
void SlotNaming(benchmark::State& state)
{
    const kel::TKELConfigElement& root = Catalogue(static_cast<int>(state.range(0)));
    kel::TItemBoxFile box;
    for (int slot = 0; slot < kel::TItemBoxFile::SlotCount; ++slot)
        box.FillSlot(slot, 255, 1, 255, 0);
    kel::bench::TimeAgainstPeer(
        state, [&] { benchmark::DoNotOptimize(kel::SlotLines(box, root)); },
        [&] {
            // The least any naming does: each item's codes read once.
            for (std::int32_t i = 0; i < root.GetElementCount(); ++i)
                benchmark::DoNotOptimize(kel::ReadItemCodes(*root.GetElements(i)));
        });
}

// A slot edit as the window makes it, with the recovery snapshot the journal
// takes (as if each edit were journaled, though a burst is one write), in a
// folder with 10,000 items and an unsaved catalogue edit, against the edit alone.
void SlotEditWithJournal(benchmark::State& state)
{
    QDir::setCurrent(QString::fromStdString(Folder(true).string()));
    kel::TItemBoxEditor editor;
    editor.LoadCatalogue(kel::FactoryFileName);
    editor.SetTargets({kel::TargetFileName("T0")});
    editor.OpenTarget(0);
    editor.RemoveItem(0);
    const auto edit = [&] {
        editor.ClearSlot(0);
        editor.Undo();
    };
    kel::bench::TimeAgainstPeer(
        state, [&] {
            edit();
            benchmark::DoNotOptimize(kel::EncodeRecovery(editor.RecoverySnapshot()));
        },
        edit);
}

std::optional<kel::TRecoveryState> JournalOnDisk()
{
    const fs::path recovery = QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                                QStringLiteral("/recovery")).toStdString();
    std::error_code none;
    for (const auto& place : fs::directory_iterator(recovery, none))
        for (const auto& file : fs::directory_iterator(place, none))
            if (file.path().extension() == ".journal") {
                std::ifstream in(file.path(), std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)), {});
                return kel::DecodeRecovery(bytes);
            }
    return std::nullopt;
}

// From a click on REMOVE to the recovery file holding the edit, in the large
// folder (the file then holds the catalogue too), against writing the same
// bytes safely alone.
void ClickToJournal(benchmark::State& state)
{
    auto form = WindowIn(true);
    form->OpenTargetNamed("T0");
    const kel::TMainFormControls ui = kel::TMainFormControls::Of(form.get());
    // Until the recovery file holds slot 0 as empty or filled.
    const auto journaled = [](bool empty) {
        for (;;) {
            const std::optional<kel::TRecoveryState> journal = JournalOnDisk();
            if (journal && journal->Save && (journal->Save->Image[kel::TItemBoxFile::ItemBoxOffset] == 0) == empty)
                return kel::EncodeRecovery(*journal);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qSleep(1);
        }
    };
    std::string bytes;
    kel::bench::CompareWithPeer(
        state,
        [&] {
            ui.TargetListBox->setCurrentRow(0);
            // A click after a quiet moment; a burst waits for the pause between writes.
            QTest::qWait(250);
            const double seconds = kel::bench::Seconds([&] {
                ui.TargetRemoveBtn->click();
                bytes = journaled(true);
            });
            // Filled again, untimed, for the next round.
            ui.FactoryListBox->setCurrentIndex(ui.FactoryListBox->model()->index(0, 0));
            ui.ToTargetBtn->click();
            journaled(false);
            return seconds;
        },
        [&] {
            return kel::bench::Seconds([&] { kel::RealFileSystem().Replace("bench.journal", bytes); });
        });
    fs::remove("bench.journal");
}

// One find over 10,000 names, as each key typed into the find field makes
// it (every name is read, to count the matches), against the least a search
// does: the typed text's bytes looked for in each name's.
void FindByName(benchmark::State& state)
{
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i)
        names.push_back(kel::Sjis("アイテム") + std::to_string(i));
    const kel::TNameQuery query("テム9999");
    const std::string bytes = kel::Sjis("テム9999");
    const int rows = static_cast<int>(names.size());
    kel::bench::TimeAgainstPeer(
        state,
        [&] {
            benchmark::DoNotOptimize(kel::FindName(
                query, rows, [&](int row) -> std::string_view { return names[std::size_t(row)]; },
                kel::TFindStep::First));
        },
        [&] {
            int found = -1;
            for (int row = 0; row < rows && found < 0; ++row)
                if (names[std::size_t(row)].find(bytes) != std::string::npos)
                    found = row;
            benchmark::DoNotOptimize(found);
        });
}

// A key typed into the find field of a window over 10,000 items, to the row
// it finds selected, the buttons applied and the window painted, against a
// click selecting that row and the window painted: what a selection costs
// anyway.
void FindKeystroke(benchmark::State& state)
{
    auto form = WindowIn(true);
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        std::abort();
    const kel::TMainFormControls ui = kel::TMainFormControls::Of(form.get());
    ui.FactoryListBox->setFocus();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    auto* field = form->findChild<QLineEdit*>(QStringLiteral("FindBar"));
    if (field == nullptr || !field->isVisible())
        std::abort();
    const auto type = [&](const QString& text) {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
    };
    for (const QChar c : QStringLiteral("アイテム999"))
        type(QString(c));
    const auto selected = [&] { return ui.FactoryListBox->currentIndex().row(); };
    kel::bench::CompareWithPeer(
        state,
        [&] {
            const double seconds = kel::bench::Seconds([&] {
                type(QStringLiteral("9"));
                form->repaint();
            });
            if (selected() != 9999)
                std::abort();
            // Back to アイテム999, untimed.
            QTest::keyClick(field, Qt::Key_Backspace);
            return seconds;
        },
        [&] {
            QAbstractItemModel* rows = ui.FactoryListBox->model();
            ui.FactoryListBox->setCurrentIndex(rows->index(999, 0));
            return kel::bench::Seconds([&] {
                ui.FactoryListBox->setCurrentIndex(rows->index(9999, 0));
                form->repaint();
            });
        });
}

BENCHMARK(StartUp)->Iterations(40)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(OpenTarget)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SlotNaming)->ArgName("items")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SlotEditWithJournal)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(ClickToJournal)->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(FindByName)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(FindKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::string(argv[1]) == ChildOption)
        return ShowWindowIn(argv[2], std::atoi(argv[3]), argc, argv);
    Self = argv[0];
    QApplication app(argc, argv);
    TSilentSeam seam;
    kel::SetModalSeam(&seam);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kel::SetModalSeam(nullptr);
    return 0;
}

// Start-up to the first shown main window, and opening a save, in an empty
// folder and in one with a 10,000-item catalogue and 1,000
// targets, in the same run.
#include "app/Mainf.h"
#include "app/Modalseam.h"
#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Message boxes answer themselves, so nothing waits for a person.
class TSilentSeam : public kel::TModalSeam {
public:
    QMessageBox::StandardButton Message(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                        QMessageBox::StandardButtons) override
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
        std::ofstream(folder / kel::TargetFileName("T" + std::to_string(t)), std::ios::binary) << image;
    }
    return folder;
}

const fs::path& Folder(int large)
{
    static const fs::path empty = MakeFolder("empty", 0, 0);
    static const fs::path full = MakeFolder("large", 10000, 1000);
    return large ? full : empty;
}

void StartUp(benchmark::State& state)
{
    QDir::setCurrent(QString::fromStdString(Folder(static_cast<int>(state.range(0))).string()));
    for (auto _ : state) {
        kel::TMainForm form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            state.SkipWithError("window not shown");
    }
}

void OpenTarget(benchmark::State& state)
{
    const int large = static_cast<int>(state.range(0));
    QDir::setCurrent(QString::fromStdString(Folder(large).string()));
    if (!large)
        kel::TItemBoxFile().Save(kel::TargetFileName("T0"));
    kel::TItemBoxEditor editor;
    editor.LoadCatalogue(kel::FactoryFileName);
    editor.SetTargets({kel::TargetFileName("T0")});
    for (auto _ : state)
        editor.OpenTarget(0);
}

BENCHMARK(StartUp)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenTarget)->ArgName("large")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TSilentSeam seam;
    kel::SetModalSeam(&seam);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kel::SetModalSeam(nullptr);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What other programs and ordinary use do to the user's files: a save or a
// catalogue changed on disk is never overwritten unasked, one editor writes
// a folder's catalogue, replaced versions are kept as backups, and a failed
// step leaves every file as it was.
#include "Savefiles.h"

#include "../config/Filecases.h"

#include "app/core/Boxeditor.h"
#include "config/Fileexception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

namespace kel::test {
namespace {

std::string Item(const std::string& caption, int kind)
{
    return "  [" + caption + "] {\r\n    <Kind> \"" + std::to_string(kind) +
           "\"\r\n    <SubType1> \"0\"\r\n    <SubType2> \"0\"\r\n  }\r\n";
}

class Safekeeping : public ::testing::Test {
protected:
    TWorkingFolder folder;
    TempDir data;
    // Passes every call on until a test makes one fail.
    TFailingFiles faults;
    TItemBoxEditor editor{faults};
    std::optional<TCatalogueProblem> problem;
    std::string backups = data.Path("backups");

    void Start(TItemBoxEditor& which, std::optional<TCatalogueProblem>& why)
    {
        which.SetBackupFolder(backups);
        why = which.LoadCatalogue(FactoryFileName);
        which.SetTargets({TargetFileName("Save")});
    }
    void Start() { Start(editor, problem); }
    std::string SaveBytes() const { return ReadFileBytes(folder.Path("Save.GRIMVAULT2")); }
    std::string Catalogue() const { return ReadFileBytes(folder.Path(FactoryFileName)); }
    // Every backup, as its path in the one folder of this working folder -> bytes.
    std::map<std::string, std::string> Backups() const
    {
        std::map<std::string, std::string> found;
        if (!std::filesystem::exists(backups))
            return found;
        for (const auto& place : std::filesystem::directory_iterator(backups))
            for (const auto& file : std::filesystem::recursive_directory_iterator(place))
                if (file.is_regular_file())
                    found[file.path().lexically_relative(place).generic_string()] = ReadFileBytes(file.path().string());
        return found;
    }
    static TItemBoxEditor::TItemDialog Named(const std::string& caption)
    {
        return [=](const TItemDraft& shown, const TDraftCheck&) {
            TItemDraft typed = shown;
            typed.Name = caption;
            typed.Kind = "7";
            return std::optional<TItemDraft>(typed);
        };
    }
};

// Each file is read once per operation: the catalogue and the save at the
// start, and the save at a SAVE, whose check, backup and replace share the
// one read; the stamp after it is that of what was written. Another file
// or another size put there between the check and the replace is not
// overwritten.
TEST_F(Safekeeping, EachFileIsReadOncePerOperation)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    folder.WriteFactory({{"A", {1, 0, 0}}});
    const auto reads = [&](const std::string& name) {
        const std::vector<std::string> paths = faults.Paths(TOperation::Read);
        return std::count(paths.begin(), paths.end(), name);
    };
    Start();
    editor.OpenTarget(0);
    EXPECT_EQ(reads(FactoryFileName), 1);
    EXPECT_EQ(reads(TargetFileName("Save")), 1);

    editor.ClearSlot(0);
    faults.Reset();
    EXPECT_FALSE(editor.IsTargetChangedBeforeSave());
    editor.SaveTarget();
    EXPECT_EQ(reads(TargetFileName("Save")), 1);
    EXPECT_EQ(faults.Calls(TOperation::Replace), 2) << "the backup and the save";
    EXPECT_EQ(Backups().size(), 1u);
    EXPECT_FALSE(editor.IsTargetChangedOnDisk());

    editor.Undo();
    ASSERT_TRUE(editor.IsModified());
    EXPECT_FALSE(editor.IsTargetChangedBeforeSave());
    const std::string theirs = "another program's file";
    WriteFileBytes(folder.Path("Save.GRIMVAULT2"), theirs);
    EXPECT_THROW(editor.SaveTarget(), Exception);
    EXPECT_TRUE(SaveBytes() == theirs);
    EXPECT_TRUE(editor.IsModified());
}

// Whatever another program did to the open save since it was read is seen
// before SAVE replaces it; our own SAVE is not a change.
TEST_F(Safekeeping, SaveChangedOnDiskIsSeen)
{
    const struct {
        const char* what;
        std::function<void(const TWorkingFolder&)> change;
        bool changed;
    } cases[] = {
        {"nothing", [](const TWorkingFolder&) {}, false},
        {"other bytes", [](const TWorkingFolder& f) { f.WriteTarget("Save", {{3, 1, 1, 0, 0}}); }, true},
        {"4096 bytes",
         [](const TWorkingFolder& f) {
             WriteFileBytes(f.Path("Save.GRIMVAULT2"), ReadFileBytes(f.Path("Save.GRIMVAULT2")) + std::string(2048, 0));
         },
         true},
        {"another file of the same bytes",
         [](const TWorkingFolder& f) {
             WriteFileBytes(f.Path("new"), ReadFileBytes(f.Path("Save.GRIMVAULT2")));
             std::filesystem::rename(f.Path("new"), f.Path("Save.GRIMVAULT2"));
         },
         true},
        {"removed", [](const TWorkingFolder& f) { std::filesystem::remove(f.Path("Save.GRIMVAULT2")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkingFolder here;
        here.WriteTarget("Save", {{0, 7, 1, 0, 0}});
        TItemBoxEditor fresh;
        fresh.LoadCatalogue(FactoryFileName);
        fresh.SetTargets({TargetFileName("Save")});
        fresh.OpenTarget(0);
        c.change(here);
        EXPECT_EQ(fresh.IsTargetChangedOnDisk(), c.changed);
        if (c.changed && std::filesystem::exists(here.Path("Save.GRIMVAULT2"))) {
            fresh.ClearSlot(0);
            fresh.SaveTarget();
            EXPECT_FALSE(fresh.IsTargetChangedOnDisk()) << "what we wrote ourselves";
        }
    }
}

TEST_F(Safekeeping, SaveKeepsTheReplacedVersionsNewestTen)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    folder.WriteFactory({{"A", {1, 0, 0}}});
    Start();
    editor.OpenTarget(0);
    std::vector<std::string> written{SaveBytes()};
    for (int i = 0; i < 12; ++i) {
        editor.FillSlot(1 + i, 0, i + 1);
        editor.SaveTarget();
        written.push_back(SaveBytes());
    }
    const auto kept = Backups();
    ASSERT_EQ(kept.size(), 10u);
    // The ten versions replaced last, oldest first, as the names sort: in
    // the save's own folder, by number.
    auto version = written.end() - 11;
    for (const auto& [name, bytes] : kept) {
        EXPECT_EQ(name.rfind("Save.GRIMVAULT2/000000", 0), 0u) << name;
        EXPECT_EQ(bytes, *version++) << name;
    }
    EXPECT_EQ(FolderEntries(folder.GetRoot()), (std::vector<std::string>{"Factory.cfg", "Save.GRIMVAULT2"}))
        << "nothing of ours in the working folder";
    TBackupStore store(RealFileSystem());
    store.SetFolder(backups);
    EXPECT_EQ(store.Keep("Save.GRIMVAULT2", written[11]), store.Keep("Save.GRIMVAULT2", written[11]))
        << "the same bytes again are the same backup";
    EXPECT_EQ(Backups().size(), 10u);
}

// Versions kept while the clock was ahead (set back since, or another time
// zone), named by an earlier release or numbered: the new backup is still
// the newest, listed first and never the one that goes; the oldest goes.
TEST_F(Safekeeping, BackupsSurviveAClockSetBack)
{
    for (const bool numbered : {false, true}) {
        SCOPED_TRACE(numbered ? "numbered" : "named by an earlier release");
        std::filesystem::remove_all(PathOfBytes(backups));
        TBackupStore store(RealFileSystem());
        store.SetFolder(backups);
        const std::string place = store.KeptFolder();
        std::filesystem::create_directories(PathOfBytes(place + "/Save.GRIMVAULT2"));
        std::vector<std::string> ahead;
        for (int day = 1; day <= 10; ++day) {
            char name[64];
            if (numbered)
                std::snprintf(name, sizeof name, "Save.GRIMVAULT2/%08d-209901%02d-000000-000Z", day, day);
            else
                std::snprintf(name, sizeof name, "Save.GRIMVAULT2.209901%02d-000000-000", day);
            ahead.push_back(place + "/" + name);
            WriteFileBytes(ahead.back(), "ahead " + std::to_string(day));
        }
        for (int save = 0; save < 3; ++save) {
            SCOPED_TRACE(save);
            const std::string bytes = "now " + std::to_string(save);
            const std::string backup = store.Keep("Save.GRIMVAULT2", bytes);
            ASSERT_TRUE(std::filesystem::exists(PathOfBytes(backup))) << "a path to a file that is there";
            EXPECT_EQ(ReadFileBytes(backup), bytes);
            const std::vector<TKeptFile> kept = store.Kept("Save.GRIMVAULT2");
            ASSERT_EQ(kept.size(), 10u);
            EXPECT_EQ(kept.front().Path, backup) << "the newest first";
            EXPECT_EQ(kept.back().Path, ahead[static_cast<std::size_t>(save) + 1]) << "the oldest went";
        }
    }
}

#ifndef _WIN32
TEST_F(Safekeeping, NumberedVersionsShowTheirLocalTime)
{
    const char* const zone = std::getenv("TZ");
    const std::string before = zone != nullptr ? zone : "";
    setenv("TZ", "JST-9", 1);
    tzset();
    TBackupStore store(RealFileSystem());
    store.SetFolder(backups);
    const std::string place = store.KeptFolder();
    std::filesystem::create_directories(PathOfBytes(place + "/Factory.cfg"));
    WriteFileBytes(place + "/Factory.cfg/00000002-20261213-011500-123Z", "numbered");
    WriteFileBytes(place + "/Factory.cfg.20991213-101500-123", "an earlier release's, ahead");
    const std::vector<TKeptFile> kept = store.Kept("Factory.cfg");
    zone != nullptr ? setenv("TZ", before.c_str(), 1) : unsetenv("TZ");
    tzset();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Stamp, "20261213-101500-123") << "numbered: newer than any earlier release's";
    EXPECT_EQ(kept[1].Stamp, "20991213-101500-123");
}
#endif

// A backup gone as soon as it is written (another program took it) is an
// error naming it, never a path to nothing; the save is not replaced.
TEST_F(Safekeeping, ABackupGoneAtOnceIsAnError)
{
    class TTakenAway : public TFileSystemWrapper {
    public:
        TTakenAway() : TFileSystemWrapper(RealFileSystem()) {}
        TFileStatus Replace(const std::string& path, std::string_view bytes, const TFileStamp* expected,
                            TFileStamp* written) override
        {
            const TFileStatus result = TFileSystemWrapper::Replace(path, bytes, expected, written);
            if (result.IsOk() && path.find("/Save.GRIMVAULT2/") != std::string::npos)
                TFileSystemWrapper::Remove(path);
            return result;
        }
    } layer;
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    folder.WriteFactory({{"A", {1, 0, 0}}});
    TItemBoxEditor taken(layer);
    std::optional<TCatalogueProblem> why;
    Start(taken, why);
    taken.OpenTarget(0);
    taken.ClearSlot(0);
    const std::string before = SaveBytes();
    try {
        taken.SaveTarget();
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(error.GetFileName().find("/Save.GRIMVAULT2/"), std::string::npos) << error.GetFileName();
    }
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_TRUE(taken.IsModified());
}

// No two files share their versions: not a long name and the file named as
// its shortened form, not names that differ only after where a long one is cut.
TEST_F(Safekeeping, EveryFileKeepsItsOwnVersions)
{
    TBackupStore store(RealFileSystem());
    store.SetFolder(backups);
    const std::string longName = std::string(244 - std::strlen(TargetExtension), 'a') + TargetExtension;
    const std::string names[] = {longName, VersionStem(longName, 255), std::string(240, 'a') + "x" + TargetExtension,
                                 std::string(240, 'a') + "y" + TargetExtension, "Save.GRIMVAULT2"};
    for (const std::string& name : names)
        store.Keep(name, "of " + name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<TKeptFile> kept = store.Kept(name);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadFileBytes(kept.front().Path), "of " + name);
    }
}

TEST_F(Safekeeping, CatalogueChangedOnDiskIsReplacedOnlyWhenAsked)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    Start();
    const std::string handEdit = "[TOP] {\r\n" + Item("Hand", 9) + "}\r\n";
    WriteFileBytes(folder.Path(FactoryFileName), handEdit);
    EXPECT_EQ(editor.SaveCatalogue(), TCatalogueSave::NotWritten) << "nothing of ours to lose";
    EXPECT_EQ(Catalogue(), handEdit);

    ASSERT_TRUE(editor.CreateItem(Named("Mine")));
    EXPECT_EQ(editor.SaveCatalogue(), TCatalogueSave::ChangedOnDisk);
    EXPECT_EQ(Catalogue(), handEdit);
    const std::string aside = editor.KeepCatalogueAside();
    EXPECT_EQ(ReadFileBytes(aside), "[TOP] {\r\n" + Item("A", 1) + Item("Mine", 7) + "}\r\n");
    EXPECT_EQ(Catalogue(), handEdit);

    EXPECT_EQ(editor.SaveCatalogue(true), TCatalogueSave::Written);
    EXPECT_EQ(Catalogue(), "[TOP] {\r\n" + Item("A", 1) + Item("Mine", 7) + "}\r\n");
    const auto kept = Backups();
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [&](const auto& b) { return b.second == handEdit; }))
        << "the other program's version is kept";
}

TEST_F(Safekeeping, UnchangedCatalogueIsRewrittenSortedOnce)
{
    folder.WriteFactory({{"B", {2, 0, 0}}, {"A", {1, 0, 0}}});
    for (int run = 0; run < 3; ++run) {
        TItemBoxEditor fresh;
        std::optional<TCatalogueProblem> why;
        Start(fresh, why);
        EXPECT_FALSE(why);
        EXPECT_EQ(fresh.SaveCatalogue(), TCatalogueSave::Written);
    }
    EXPECT_EQ(Catalogue(), "[TOP] {\r\n" + Item("A", 1) + Item("B", 2) + "}\r\n");
    EXPECT_EQ(Backups().size(), 1u) << "only the unsorted version: the same bytes are not written again";
}

// The first editor on a folder writes its catalogue; another gets it
// read-only and says so, while its saves still work.
TEST_F(Safekeeping, OneEditorWritesAFoldersCatalogue)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    Start();
    EXPECT_FALSE(problem);
    {
        TItemBoxEditor second;
        std::optional<TCatalogueProblem> why;
        Start(second, why);
        ASSERT_TRUE(why);
        EXPECT_EQ(why->Kind, TCatalogueProblemKind::HeldByAnotherEditor);
        EXPECT_TRUE(second.IsCatalogueReadOnly());
        EXPECT_EQ(second.GetItemCount(), 1) << "the catalogue is still shown";
        EXPECT_EQ(second.GetButtons(0, 0).FactoryCreate, false);
        second.OpenTarget(0);
        second.ClearSlot(0);
        second.SaveTarget();
        EXPECT_EQ(second.SaveCatalogue(), TCatalogueSave::NotWritten);
    }
    ASSERT_TRUE(editor.CreateItem(Named("Mine")));
    EXPECT_EQ(editor.SaveCatalogue(), TCatalogueSave::Written);
    EXPECT_EQ(Catalogue(), "[TOP] {\r\n" + Item("A", 1) + Item("Mine", 7) + "}\r\n");
}

// A catalogue that could not be written at exit is read-only from the
// start, before any work; a lock the system does not offer is no reason.
TEST_F(Safekeeping, UnwritableCatalogueIsReadOnlyFromTheStart)
{
    folder.WriteFactory({{"A", {1, 0, 0}}});
    const std::string before = Catalogue();
    const struct {
        TOperation call;
        TFileError error;
        bool readOnly;
    } cases[] = {
        {TOperation::CheckReplaceable, TFileError::ReadOnly, true},
        {TOperation::CheckReplaceable, TFileError::Permission, true},
        {TOperation::LockFolder, TFileError::NoLocks, false},
        {TOperation::LockFolder, TFileError::Other, false},
        {TOperation::LockFolder, TFileError::NotFound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.error));
        TFailingFiles layer;
        layer.Fail(c.call, Failure(c.error, "the reason of the system"));
        TItemBoxEditor fresh(layer);
        std::optional<TCatalogueProblem> why;
        Start(fresh, why);
        EXPECT_EQ(fresh.IsCatalogueReadOnly(), c.readOnly);
        ASSERT_EQ(why.has_value(), c.readOnly);
        if (why) {
            EXPECT_EQ(why->Kind, TCatalogueProblemKind::NotWritable);
            EXPECT_EQ(why->Detail, "the reason of the system");
        }
    }
    EXPECT_EQ(Catalogue(), before);
}

// Each step of keeping a backup can fail: the file is then not replaced,
// and says why; a listing or removal that fails only keeps one too many.
TEST_F(Safekeeping, FailedBackupStepsLeaveTheFilesAsTheyWere)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    folder.WriteFactory({{"A", {1, 0, 0}}});
    Start();
    editor.OpenTarget(0);
    editor.ClearSlot(0);
    const std::string save = SaveBytes();
    const std::string catalogue = Catalogue();
    const struct {
        const char* step;
        TOperation call;
        TFileError error;
    } steps[] = {
        {"the working folder's path", TOperation::FullPath, TFileError::Permission},
        {"the backup folder", TOperation::MakeFolders, TFileError::NoSpace},
        {"the backup's bytes", TOperation::Replace, TFileError::NoSpace},
        {"the backup's replace", TOperation::Replace, TFileError::Other},
        {"reading what is replaced", TOperation::Read, TFileError::Other},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        faults.Reset();
        faults.Fail(step.call, Failure(step.error));
        EXPECT_THROW(editor.SaveTarget(), Exception);
        EXPECT_TRUE(editor.IsModified());
        EXPECT_EQ(SaveBytes(), save);
    }
    {
        faults.Reset();
        faults.Fail(TOperation::List, Failure(TFileError::Other), 1, {}, true);
        editor.SaveTarget();
        EXPECT_FALSE(editor.IsModified());
    }
    ASSERT_TRUE(editor.CreateItem(Named("Mine")));
    {
        faults.Reset();
        faults.Fail(TOperation::MakeFolders, Failure(TFileError::NoSpace));
        EXPECT_THROW(editor.SaveCatalogue(), Exception);
        EXPECT_EQ(Catalogue(), catalogue);
        EXPECT_TRUE(editor.IsCatalogueChanged());
    }
    faults.Reset();
    EXPECT_EQ(editor.SaveCatalogue(), TCatalogueSave::Written) << "a retry once the cause is gone";
    EXPECT_EQ(Backups().size(), 2u);
    EXPECT_EQ(FolderEntries(folder.GetRoot()), (std::vector<std::string>{"Factory.cfg", "Save.GRIMVAULT2"}));
}

// A file another program holds, met while reading what SAVE or the close is
// about to replace, is told as the write it stops: "could not be written",
// not "could not be read", to a user who pressed SAVE.
TEST_F(Safekeeping, AHolderMetBeforeAWriteIsToldAsTheWrite)
{
    folder.WriteTarget("Save", {{0, 7, 1, 0, 0}});
    folder.WriteTarget("Other", {{0, 9, 1, 0, 0}});
    folder.WriteFactory({{"A", {1, 0, 0}}});
    Start();
    editor.OpenTarget(0);
    editor.ClearSlot(0);
    ASSERT_TRUE(editor.CreateItem(Named("Mine")));
    const std::string other = ReadFileBytes(folder.Path("Other.GRIMVAULT2"));
    const std::string save = SaveBytes();
    const std::string catalogue = Catalogue();
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"the check before SAVE", [&] { (void)editor.IsTargetChangedBeforeSave(); }},
        {"SAVE's backup", [&] { editor.SaveTarget(); }},
        {"SAVE AS over another save", [&] { editor.SaveTargetAs(TargetFileName("Other"), true); }},
        {"the catalogue at the close", [&] { (void)editor.SaveCatalogue(); }},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.what);
        faults.Reset();
        faults.Fail(TOperation::Read, Failure(TFileError::InUse));
        try {
            write.write();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.GetKind(), TErrorKind::InUse);
            EXPECT_EQ(error.GetMessage(), SjisMessage(FileFailureMessage(TFileOperation::Write, error.GetFileName(),
                                                                         Failure(TFileError::InUse))));
        }
        EXPECT_EQ(SaveBytes(), save);
        EXPECT_EQ(ReadFileBytes(folder.Path("Other.GRIMVAULT2")), other);
        EXPECT_EQ(Catalogue(), catalogue);
    }
    faults.Reset();
    faults.Fail(TOperation::Read, Failure(TFileError::InUse));
    try {
        (void)editor.IsTargetChangedOnDisk();
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.GetMessage(), SjisMessage(FileFailureMessage(TFileOperation::Read, error.GetFileName(),
                                                                     Failure(TFileError::InUse))))
            << "a look alone is a read";
    }
}

// What the reader could not fully understand is shown as far as it was
// read, never written back, and named with its line at start.
TEST_F(Safekeeping, CatalogueNotFullyUnderstoodIsReadOnlyAndKept)
{
    const std::string a = "[A] {\r\n<Kind> \"1\"\r\n<SubType1> \"0\"\r\n<SubType2> \"0\"\r\n}\r\n";
    const std::string b = "[B] {\r\n<Kind> \"2\"\r\n<SubType1> \"0\"\r\n<SubType2> \"0\"\r\n}\r\n";
    const struct {
        const char* what;
        std::string text;
        std::string line;  // named in the message
        int items;         // read and shown
    } cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF[TOP] {\r\n" + a + b + "}\r\n", "1", 0},
        {"a // comment first", "// my items\r\n[TOP] {\r\n" + a + b + "}\r\n", "1", 0},
        {"a ; comment first", "; catalogue\r\n[TOP] {\r\n" + a + b + "}\r\n", "1", 0},
        {"a value without quotes", "[TOP] {\r\n" + a + "[C] {\r\n<Kind> 7\r\n}\r\n" + b + "}\r\n", "8", 2},
        {"a second [TOP] block", "[TOP] {\r\n" + a + "}\r\n[TOP] {\r\n" + b + "}\r\n", "8", 1},
        {"a stray }", "[TOP] {\r\n" + a + "}\r\n}\r\n" + b, "8", 1},
        {"UTF-8 text", "[TOP] {\r\n" + a + "[\xE3\x81\x82] {\r\n<Kind> \"5\"\r\n}\r\n}\r\n", "7", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TWorkingFolder here;
        WriteFileBytes(here.Path(FactoryFileName), c.text);
        TItemBoxEditor fresh;
        std::optional<TCatalogueProblem> why;
        Start(fresh, why);
        ASSERT_TRUE(why);
        EXPECT_EQ(why->Kind, TCatalogueProblemKind::NotUnderstood);
        EXPECT_NE(why->Detail.find(c.line + Sjis(" 行目")), std::string::npos) << SjisToUtf8(why->Detail);
        EXPECT_TRUE(fresh.IsCatalogueReadOnly());
        EXPECT_EQ(fresh.GetItemCount(), c.items) << "what was read is shown";
        EXPECT_EQ(fresh.SaveCatalogue(), TCatalogueSave::NotWritten);
        EXPECT_EQ(ReadFileBytes(here.Path(FactoryFileName)), c.text);
    }
}

// A catalogue the store wrote is Shift-JIS, never refused as UTF-8: not
// once an item that made it no UTF-8 is gone, leaving 「鐚ｱ」 (E8 8A B1,
// which UTF-8 reads as 「花」), and not for any random catalogue of
// Shift-JIS captions, those that read as UTF-8 too among them.
TEST_F(Safekeeping, ACatalogueTheStoreWroteReadsBackWhole)
{
    WriteFileBytes(folder.Path(FactoryFileName), "[TOP] {\r\n" + Item("\xE8\x8A\xB1", 1) + Item("\x83\x41", 2) + "}\r\n");
    Start();
    ASSERT_FALSE(problem);
    editor.RemoveItem(1);
    ASSERT_EQ(editor.SaveCatalogue(), TCatalogueSave::Written);
    editor.AdoptCatalogue({});  // its lock goes: the next start's read is the only one
    TLoadedCatalogue again = ReadCatalogue(RealFileSystem(), FactoryFileName);
    again.FolderLock.Release();
    EXPECT_FALSE(again.Problem) << SjisToUtf8(again.Problem ? again.Problem->Detail : "");
    ASSERT_EQ(again.File->GetTop()->GetElementCount(), 1);
    EXPECT_EQ(again.File->GetTop()->GetElements(0)->GetCaption(), "\xE8\x8A\xB1");

    std::mt19937 random(20261213);
    const auto pick = [&](unsigned n) { return static_cast<unsigned char>(random() % n); };
    // A Shift-JIS character of each kind, those that also make UTF-8 most.
    const auto character = [&]() -> std::string {
        for (;;) {
            std::string c;
            switch (pick(6)) {
            case 0: c = std::string(1, static_cast<char>(0x20 + pick(0x5F))); break;  // ASCII, [ ] < > " \\ # too
            case 1: c = std::string(1, static_cast<char>(0xA1 + pick(0x3F))); break;  // half-width katakana
            case 2: c = {static_cast<char>(0xE0 + pick(0x10)), static_cast<char>(0x80 + pick(0x40))}; break;
            case 3: c = {static_cast<char>(0x81 + pick(0x1F)), static_cast<char>(0x40 + pick(0xBD))}; break;
            case 4: c = {static_cast<char>(0xE0 + pick(0x1D)), static_cast<char>(0x40 + pick(0xBD))}; break;
            default: c = {static_cast<char>(0x95), '\\'}; break;  // a second byte that is a backslash
            }
            if (SjisToUtf8(c).find("\uFFFD") == std::string::npos && c != std::string(1, '\x7F'))
                return c;
        }
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        TKELConfigFile written;
        for (int items = 1 + pick(12); items > 0; --items) {
            std::string caption;
            for (int n = 1 + pick(5); n > 0; --n)
                caption += character();
            written.GetTop()->TryAddElement(caption);
        }
        WriteFileBytes(folder.Path(FactoryFileName), written.SaveToBytes(true));
        TLoadedCatalogue read = ReadCatalogue(RealFileSystem(), FactoryFileName);
        read.FolderLock.Release();
        ASSERT_FALSE(read.Problem) << SjisToUtf8(read.Problem->Detail) << "\n" << written.SaveToBytes(true);
        ASSERT_TRUE(SameElement(*read.File->GetTop(), *written.GetTop())) << written.SaveToBytes(true);
    }
}

}  // namespace
}  // namespace kel::test

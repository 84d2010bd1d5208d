// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Filecases.h"
#include "Treeutil.h"
#include "../TempDir.h"

#include "config/Kelcfg.h"
#include "config/Kelcfg_files.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <filesystem>
#include <random>
#include <set>
#include <utility>

namespace fs = std::filesystem;

namespace kel {
namespace {

using test::DescribeTree;
using test::ReadFileBytes;
using test::WriteFileBytes;

// Each NAME.cfg under the case folder is loaded; NAME.expected holds the
// indented save, NAME.compact (if present) the compact one, NAME.error (if
// present) the exact message the load must raise.
class FileFormatCase : public ::testing::TestWithParam<std::string> {};

TEST_P(FileFormatCase, LoadThenSaveGivesExpectedBytes)
{
    const fs::path dir = KEL_TEST_DATA_DIR "/config";
    const std::string name = GetParam();
    test::TempDir temp;
    TKELConfigFile file;
    const fs::path errorFile = dir / (name + ".error");
    if (fs::exists(errorFile)) {
        try {
            file.LoadFromFile((dir / (name + ".cfg")).string());
            ADD_FAILURE() << "load raised nothing";
        } catch (const Exception& e) {
            EXPECT_EQ(e.GetMessage(), ReadFileBytes(errorFile.string()));
        }
    } else {
        file.LoadFromFile((dir / (name + ".cfg")).string());
    }
    const std::string out = temp.Path("out.cfg");
    file.SaveToFile(out, true);
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes((dir / (name + ".expected")).string()));
    EXPECT_TRUE(file.GetFormatted());
    const fs::path compact = dir / (name + ".compact");
    if (fs::exists(compact)) {
        file.SaveToFile(out, false);
        EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(compact.string()));
        EXPECT_FALSE(file.GetFormatted());
    }
}

std::vector<std::string> CaseNames()
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(KEL_TEST_DATA_DIR "/config"))
        if (entry.path().extension() == ".cfg")
            names.insert(entry.path().stem().string());
    return {names.begin(), names.end()};
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFormatCase, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

TEST(ConfigFile, NewFileHasEmptyTopAndClearReplacesRoot)
{
    TKELConfigFile file;
    EXPECT_EQ(file.GetTop()->GetCaption(), "TOP");
    EXPECT_EQ(file.GetTop()->GetParent(), nullptr);
    file.GetTop()->AddElement("x");
    file.Clear();
    EXPECT_EQ(file.GetTop()->GetElementCount(), 0);
    EXPECT_EQ(file.GetTop()->GetCaption(), "TOP");
}

#if defined(__SANITIZE_ADDRESS__)
bool IsPoisoned(const void* node)
{
    return __asan_address_is_poisoned(node) != 0;
}
#else
bool IsPoisoned(const void*)
{
    return true;  // nothing to look at without the address sanitizer
}
#endif

// Nodes a load read and nodes added afterwards can be removed, sorted and
// reloaded over in any order, and a removed node is freed.
TEST(ConfigFile, LoadedAndAddedNodesMixAndGoInAnyOrder)
{
    TKELConfigFile file;
    TMemoryBlockSource source("[TOP]{<v>\"1\" [a]{<x>\"1\" [inner]{}} [b]{<x>\"2\"} [c]{<x>\"3\"}}");
    file.LoadFromStream(source);
    TKELConfigElement* top = file.GetTop();
    TKELConfigElement* a = top->FindElement("a");
    TKELConfigElement* b = top->FindElement("b");
    a->AddElement("added")->WriteInteger("y", 4);
    a->WriteInteger("z", 5);
    top->AddElement("0 first");
    a->DeleteValue(0);
    TKELConfigElement* inner = a->FindElement("inner");
    inner->Remove();
    EXPECT_TRUE(IsPoisoned(inner));
    top->RemoveElement(b);
    EXPECT_TRUE(IsPoisoned(b));
    top->SortElements(true);
    TKELConfigElement expected(nullptr, "TOP");
    expected.AddValue("v", "1");
    expected.AddElement("0 first");
    TKELConfigElement* expectedA = expected.AddElement("a");
    expectedA->AddValue("z", "5");
    expectedA->AddElement("added")->AddValue("y", "4");
    expected.AddElement("c")->AddValue("x", "3");
    EXPECT_EQ(DescribeTree(*top), DescribeTree(expected));
    // A reload frees the old tree, loaded and added nodes alike, before it reads.
    TMemoryBlockSource again("[TOP]{[d]{}}");
    file.LoadFromStream(again);
    EXPECT_TRUE(IsPoisoned(a));
    EXPECT_EQ(file.GetTop()->GetElementCount(), 1);
}

// A load of many items gives the tree the same adds would build, and so
// does a second load over it.
TEST(ConfigFile, LongLoadsGiveTheTreeTheAddsWould)
{
    constexpr int Items = 6000;
    std::string text = "[TOP]{";
    TKELConfigElement expected(nullptr, "TOP");
    for (int i = 0; i < Items; ++i) {
        const std::string caption = "item " + std::to_string(i);
        text += "[" + caption + "]{<Kind>\"" + std::to_string(i) + "\"}";
        expected.AddElement(caption)->AddValue("Kind", std::to_string(i));
    }
    text += "}";
    TKELConfigFile file;
    for (int round = 0; round < 2; ++round) {
        TMemoryBlockSource source(text);
        file.LoadFromStream(source);
        ASSERT_EQ(DescribeTree(*file.GetTop()), DescribeTree(expected));
    }
    for (std::int32_t i = Items - 1; i >= 0; i -= 3)
        file.GetTop()->DeleteElement(i);
    EXPECT_EQ(file.GetTop()->GetElementCount(), Items - Items / 3);
    EXPECT_EQ(file.GetTop()->GetElements(2)->ReadInteger("Kind"), 3);
}

TEST(ConfigFile, SortedSaveLoadsInCaptionOrder)
{
    test::TempDir temp;
    TKELConfigFile file;
    for (const char* caption : {"b", "B", "a"})
        file.GetTop()->AddElement(caption)->WriteInteger("Kind", 1);
    file.GetTop()->SortElements(false);
    file.SaveToFile(temp.Path("f.cfg"), true);
    TKELConfigFile loaded;
    loaded.LoadFromFile(temp.Path("f.cfg"));
    EXPECT_EQ(DescribeTree(*loaded.GetTop()), DescribeTree(*file.GetTop()));
    EXPECT_EQ(loaded.GetTop()->GetElements(0)->GetCaption(), "B");
}

TEST(ConfigFile, LoadOfMissingFileNamesItAndKeepsTree)
{
    test::TempDir temp;
    TKELConfigFile file;
    file.GetTop()->AddElement("kept");
    const std::string missing = temp.Path("missing.cfg");
    try {
        file.LoadFromFile(missing);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.GetMessage().find(missing), std::string::npos) << e.GetMessage();
    }
    EXPECT_EQ(file.GetTop()->GetElementCount(), 1);
}

TEST(ConfigFile, FailedSaveLeavesOldFileWholeAndNamesIt)
{
    test::TempDir temp;
    TKELConfigFile file;
    file.GetTop()->AddElement("new");
    // A folder in the way makes the final rename fail, even for root; a
    // missing folder makes the temporary file fail.
    const std::string blocked = temp.Path("Factory.cfg");
    fs::create_directory(blocked);
    WriteFileBytes(temp.Path("Factory.cfg/inside"), "old contents");
    for (const std::string& target : {blocked, temp.Path("missing/Factory.cfg")}) {
        try {
            file.SaveToFile(target, true);
            ADD_FAILURE() << "no error for " << target;
        } catch (const Exception& e) {
            EXPECT_NE(e.GetMessage().find(target), std::string::npos) << e.GetMessage();
        }
    }
    EXPECT_EQ(ReadFileBytes(temp.Path("Factory.cfg/inside")), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.GetRoot()), fs::directory_iterator()), 1);
}

TEST(ConfigFile, SaveReplacesFileAndLeavesNoTemporaryBehind)
{
    test::TempDir temp;
    const std::string target = temp.Path("Factory.cfg");
    WriteFileBytes(target, "a much longer old file than the new one will be");
    TKELConfigFile file;
    file.SaveToFile(target, false);
    EXPECT_EQ(ReadFileBytes(target), "[TOP]{}");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.GetRoot()), fs::directory_iterator()), 1);
}

// Random trees of well-formed Shift-JIS with the delimiters and line feeds
// mixed in, and of any bytes but zero: lead bytes alone, before a
// delimiter, a line feed or the end.
class TreeGenerator {
public:
    explicit TreeGenerator(unsigned seed) : Random(seed) {}

    void Fill(TKELConfigElement& e, int depth)
    {
        const int values = Pick(0, 4);
        for (int i = 0; i < values; ++i) {
            const std::string name = Text();
            if (!e.FindValue(name))
                e.AddValue(name, Text());
        }
        const int children = depth > 0 ? Pick(0, 4) : 0;
        for (int i = 0; i < children; ++i) {
            const std::string caption = Text();
            if (!e.FindElement(caption))
                Fill(*e.AddElement(caption), depth - 1);
        }
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Random); }

    std::string Text()
    {
        static const std::string pieces[] = {"[", "]", "<", ">", "\"", "\\", "\n", "\r", "\t", "#",
                                             "{", "}", " ", "a", "Z", "\x95\x5C", "\x81\x5D",
                                             "\x83\x40", "\xE0\x7E", "\xFC\xFC", "\x1A"};
        std::string text;
        const int length = Pick(0, 8);
        for (int i = 0; i < length; ++i) {
            const int kind = Pick(0, 4);
            if (kind == 0)
                text += pieces[Pick(0, std::size(pieces) - 1)];
            else if (kind == 1)
                text += static_cast<char>(Pick(1, 0x7F));  // any single-byte character
            else if (kind == 2)
                text += static_cast<char>(Pick(0xA1, 0xDF));  // half-width kana
            else if (kind == 3)
                text += static_cast<char>(Pick(1, 0xFF));
            else
                text += static_cast<char>(Pick(0x81, 0x9F));  // a lead byte
        }
        return text;
    }

    std::mt19937 Random;
};

TEST(ConfigFile, RandomTreesRoundTripInBothLayoutsAndVariants)
{
    test::TempDir temp;
    const std::string path = temp.Path("round.cfg");
    struct TVariant {
        ~TVariant() { DoubleByteAware = true; }
    } restore;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        // A fifth of the trees in the plain variant, which knows no lead bytes.
        DoubleByteAware = seed % 5 != 0;
        TKELConfigFile original;
        TreeGenerator(seed).Fill(*original.GetTop(), 3);
        for (bool formatted : {true, false}) {
            original.SaveToFile(path, formatted);
            const std::string firstBytes = ReadFileBytes(path);
            TKELConfigFile loaded;
            loaded.LoadFromFile(path);
            ASSERT_EQ(DescribeTree(*loaded.GetTop()), DescribeTree(*original.GetTop()))
                << "seed " << seed << (formatted ? " indented" : " compact");
            loaded.SaveToFile(path, formatted);
            ASSERT_EQ(ReadFileBytes(path), firstBytes) << "seed " << seed;
        }
    }
}

// The reader adds nodes under these keys while it reads; real nodes may have
// them too, and the nodes after them still load.
TEST(ConfigFile, NodesWithTheReadersTemporaryKeysLoadBack)
{
    TKELConfigFile original;
    TKELConfigElement* top = original.GetTop();
    top->AddValue("--KELConfigFile_LoadFromFile_TempValue--", "1");
    top->AddValue("after", "2");
    top->AddElement("--KELConfigFile_LoadFromFile_TempElement--")->AddValue("n", "t");
    top->AddElement("after");
    for (bool formatted : {true, false}) {
        const std::string saved = original.SaveToBytes(formatted);
        TMemoryBlockSource source(saved);
        TKELConfigFile loaded;
        loaded.LoadFromStream(source);
        EXPECT_EQ(DescribeTree(*loaded.GetTop()), DescribeTree(*top));
    }
}

// What users met: each string comes back as it was set, and the node after it too.
TEST(ConfigFile, LeadBytesWithoutTrailBytesComeBackAsTheyWere)
{
    const std::string strings[] = {
        "\x78\x82",          // a caption ending in a lead byte
        "\x82\x0A\x7A",     // a lead byte before a line feed
        "\xE3\x81\x82",     // UTF-8 "あ": its last byte is a lead byte
        "\x82\\",           // a lead byte and a backslash form a character
        "\x82\"\x82<\x82",  // lead bytes before delimiters that are no trail bytes
        "\x82\x82\x82",
    };
    for (bool formatted : {true, false})
        for (const std::string& s : strings) {
            TKELConfigFile original;
            TKELConfigElement* item = original.GetTop()->AddElement(s);
            item->AddValue(s, s);
            item->AddValue("Count", "1");
            original.GetTop()->AddElement("next");
            TKELConfigFile loaded;
            const std::string saved = original.SaveToBytes(formatted);
            TMemoryBlockSource source(saved);
            loaded.LoadFromStream(source);
            EXPECT_EQ(DescribeTree(*loaded.GetTop()), DescribeTree(*original.GetTop())) << s;
        }
}


TEST(ConfigFile, DeepNestingIsRefusedNotCrashing)
{
    test::TempDir temp;
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "[x]{";
    test::WriteFileBytes(temp.Path("deep.cfg"), deep);
    TKELConfigFile file;
    try {
        file.LoadFromFile(temp.Path("deep.cfg"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.GetMessage(), "TKELConfigFile: LoadFromFile " + Sjis("要素の入れ子が深すぎます。"));
    }
    std::string moderate;
    for (int i = 0; i < 999; ++i)
        moderate += "[x]{";
    test::WriteFileBytes(temp.Path("moderate.cfg"), moderate);
    EXPECT_NO_THROW(file.LoadFromFile(temp.Path("moderate.cfg")));
}


// Items of the root that were read whole: every child but the one on the
// way to the unfinished element.
std::vector<const TKELConfigElement*> WholeItems(const TKELConfigFile& file)
{
    const TKELConfigElement* partial = file.GetUnfinishedElement();
    while (partial != nullptr && partial->GetParent() != file.GetTop())
        partial = partial->GetParent();
    std::vector<const TKELConfigElement*> whole;
    for (int i = 0; i < file.GetTop()->GetElementCount(); ++i)
        if (file.GetTop()->GetElements(i) != partial)
            whole.push_back(file.GetTop()->GetElements(i));
    return whole;
}

std::string CatalogueBytes(int items)
{
    TKELConfigFile file;
    for (int i = 0; i < items; ++i) {
        auto* item = file.GetTop()->AddElement("Item_" + std::to_string(i));
        item->WriteInteger("Kind", i);
        item->WriteInteger("SubType1", 1);
        item->WriteInteger("SubType2", 2);
    }
    test::TempDir temp;
    file.SaveToFile(temp.Path("f.cfg"), true);
    return test::ReadFileBytes(temp.Path("f.cfg"));
}

TEST(ConfigFileFaults, ReadErrorAnywhereRaisesAndLeavesOnlyWholeItemsBesideTheUnfinished)
{
    TKELConfigFile file;
    file.GetTop()->AddElement("kept before the load");
    const test::TReaderCase reader{[&](const std::string& path, TFileSystem& files) { LoadConfigFile(file, path, files); },
                                   [&] { return test::DescribeTree(*file.GetTop()); }, false,
                                   [&] {
                                       file.Clear();
                                       file.GetTop()->AddElement("kept before the load");
                                   }};
    test::CheckReadFaults(reader, CatalogueBytes(200), [&](std::size_t kept) {
        if (kept == 0) {
            EXPECT_EQ(file.GetUnfinishedElement(), nullptr);
            return;
        }
        ASSERT_NE(file.GetUnfinishedElement(), nullptr);
        const auto whole = WholeItems(file);
        EXPECT_FALSE(whole.empty());
        for (const TKELConfigElement* item : whole) {
            EXPECT_EQ(item->GetCaption().rfind("Item_", 0), 0u) << item->GetCaption();
            EXPECT_EQ(item->ReadInteger("SubType2"), 2) << item->GetCaption();
        }
    });
}

TEST(ConfigFileFaults, EveryFailedReplaceLeavesTheOldFileAndNamesIt)
{
    test::CheckWriteFaults({[](const std::string& path, TFileSystem& files) {
                                TKELConfigFile file;
                                file.GetTop()->AddElement("item")->WriteInteger("Kind", 1);
                                SaveConfigFile(file, path, false, files);
                            },
                            "[TOP]{[item]{<Kind>\"1\"}}"});
}

TEST(ConfigFileFaults, EntriesThatAreNotRegularFilesAreRefusedAndTheTreeKept)
{
    TKELConfigFile file;
    file.GetTop()->AddElement("kept");
    test::CheckNotRegularRefused({[&](const std::string& path, TFileSystem& files) { LoadConfigFile(file, path, files); },
                                  [&] { return test::DescribeTree(*file.GetTop()); }});
    EXPECT_EQ(file.GetUnfinishedElement(), nullptr);
}

// Fails with EIO once the bytes given have been handed out.
class TFailingSource : public TBlockSource {
public:
    explicit TFailingSource(std::string_view bytes) : Bytes(bytes) {}
    std::string_view NextBlock() override
    {
        if (Bytes.empty())
            throw FileException(TFileOperation::Read, "source", test::Failure(TFileError::Other));
        return std::exchange(Bytes, std::string_view());
    }

private:
    std::string_view Bytes;
};

struct UnfinishedCase {
    std::string input;
    bool fails;             // the source fails after the input
    std::string unfinished;  // captions from the root down, "" for none
};

std::string PathOf(const TKELConfigElement* e)
{
    std::string path;
    for (; e != nullptr; e = e->GetParent())
        path = "/" + e->GetCaption() + path;
    return path;
}

TEST(ConfigFile, UnfinishedElementIsTheInnermostElementBeingRead)
{
    const std::string temp = "--KELConfigFile_LoadFromFile_TempElement--";
    const UnfinishedCase cases[] = {
        {"[TOP]{[a]{<K>\"1\"}}", false, ""},
        {"[TOP]{[a]{<K>\"1\"}", false, ""},  // the end of the file ends the elements
        {"", false, ""},
        {"no element at all", false, ""},
        {"[TOP]{<K>\"1\"<K>\"2\"}", false, "/TOP"},
        {"[TOP]{[a]{}[a]{}}", false, "/TOP/" + temp},
        {"[TOP]{[a]{<K>\"1\"<K>\"2\"}}", false, "/TOP/a"},
        // A real child with the temporary caption loads like any other; a
        // duplicate beside it leaves no node of that caption.
        {"[TOP]{[" + temp + "]{}[b]{}}", false, ""},
        {"[TOP]{[" + temp + "]{}[b]{}[b]{}}", false, "/TOP"},
        {"[TOP]{[a]{<K>\"1\"}[b]{<K>", true, "/TOP/b"},
        {"[TOP]{[a]{[b]{}", true, "/TOP/a"},
        {"[TOP]{[a]{}}", true, ""},  // the root was read whole: no further read
        {"  # only blanks so far\n", true, "/TOP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TKELConfigFile file;
        TFailingSource failing(c.input);
        TMemoryBlockSource whole(c.input);
        TBlockSource& source = c.fails ? static_cast<TBlockSource&>(failing) : whole;
        const bool raises = c.unfinished != "";
        if (raises) {
            EXPECT_THROW(file.LoadFromStream(source), Exception);
            EXPECT_EQ(PathOf(file.GetUnfinishedElement()), c.unfinished);
        } else {
            EXPECT_NO_THROW(file.LoadFromStream(source));
            EXPECT_EQ(file.GetUnfinishedElement(), nullptr);
        }
    }
    // Too deep: the child that would nest too far is the unfinished one.
    std::string deep;
    for (int i = 0; i < 1001; ++i)
        deep += "[x]{";
    TKELConfigFile file;
    TMemoryBlockSource source(deep);
    EXPECT_THROW(file.LoadFromStream(source), Exception);
    int depth = 0;
    for (auto* e = file.GetUnfinishedElement(); e != nullptr; e = e->GetParent())
        ++depth;
    EXPECT_EQ(depth, 1001);
    EXPECT_EQ(file.GetUnfinishedElement()->GetCaption(), temp);
    file.Clear();
    EXPECT_EQ(file.GetUnfinishedElement(), nullptr);
}

// What a load could not understand is reported with its line, however the
// text comes in blocks; what the reader keeps is as before (the differential
// tests hold the trees to the reference reader).
TEST(ConfigFile, LoadWarningSaysWhatWasNotUnderstoodAndWhere)
{
    const std::string catalogue = "[TOP] {\r\n  [A] {\r\n    <Kind> \"1\"\r\n  }\r\n}\r\n";
    const std::string japanese = "[TOP] {\r\n  # 新しい\r\n  [新しいアイテム] {\r\n    <Kind> \"1\"\r\n  }\r\n}\r\n";
    const std::string japaneseSjis = *Utf8ToSjis(japanese);
    const auto skipped = [](int line) { return IntToStr(line) + Sjis(" 行目に読み取れない記述があります。"); };
    const auto afterEnd = [](int line) {
        return IntToStr(line) + Sjis(" 行目は、最初の要素の終わりの「}」より後にあるため読み取れませんでした。");
    };
    const auto unclosed = [](int line) {
        return Sjis("ファイルが ") + IntToStr(line) + Sjis(" 行目で、閉じられていない要素の途中で終わっています。");
    };
    const std::string bom = Sjis("ファイルの先頭（1 行目）に UTF-8 のバイトオーダーマークがあります。");
    const auto utf8 = [](int line) {
        return Sjis("ファイルの文字が Shift-JIS ではなく UTF-8 で書かれています（最初の UTF-8 の文字は ") +
               IntToStr(line) + Sjis(" 行目）。");
    };
    const struct {
        const char* what;
        std::string bytes;
        std::string warning;
    } cases[] = {
        {"a catalogue as the store writes it", catalogue, ""},
        {"the compact layout", "[TOP]{[A]{<Kind>\"1\"}}", ""},
        {"an empty file", "", ""},
        {"blanks and comments only", "\r\n  # nothing\r\n\t\r\n# to the end", ""},
        {"comments between values and after the end, # in a text",
         "[TOP] { # c\n <a> \"#1\" # c\n \"2\"\n}\n# after\n", ""},
        {"a DOS end-of-file mark after the end", catalogue + "\x1A", ""},
        {"Japanese in Shift-JIS", japaneseSjis, ""},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + catalogue, bom},
        {"a first line // my items", "// my items\r\n" + catalogue, skipped(1)},
        {"a first line ; catalogue", "\r\n; catalogue\r\n" + catalogue, skipped(2)},
        {"a value without quotes", "[TOP] {\r\n  [A] {\r\n    <Kind> 7\r\n  }\r\n}\r\n", skipped(3)},
        {"a caption without a brace", "[TOP] {\n  [A] x\n}\n", skipped(2)},
        {"a stray character among the items", "[TOP] {\n  [A] {}\n  ?\n}\n", skipped(3)},
        {"a stray }", "[TOP] {\n  [A] {}\n  }\n  [B] {}\n}\n", afterEnd(4)},
        {"a second [TOP] block", catalogue + catalogue, afterEnd(6)},
        {"the end of the file inside an element", "[TOP] {\n  [A] {\n", unclosed(2)},
        {"the end of the file inside a text", "[TOP] {\n  <Memo> \"never closed\n\n", unclosed(3)},
        {"the end of the file before a value's text", "[TOP] { <Memo>", unclosed(1)},
        {"the end of the file after a caption", "[TOP]", unclosed(1)},
        {"Japanese in UTF-8", japanese, utf8(2)},
        {"UTF-8 text outranks what the reader made of it", "[TOP] {\n [A] x\n <N> \"é\" }\n [あ] {}\n}", utf8(3)},
        {"UTF-8 that is Shift-JIS too is Shift-JIS", "[TOP] {\n [\xE8\x8A\xB1] {}\n [\xE5\x89\xA3] {}\n}", ""},
        {"only the first finding", "[TOP] {\n  [A] x\n  ?\n}\n[TOP] {}\n", skipped(2)},
        {"lines past ten thousand", std::string(5000, '\n') + "[TOP] {\r\n" + std::string(5000, '\n') + "x }", skipped(10002)},
    };
    test::TempDir temp;
    const std::string path = temp.Path("Factory.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TKELConfigFile file;
        test::WriteFileBytes(path, c.bytes);
        file.LoadFromFile(path);
        EXPECT_EQ(file.GetLoadWarning(), c.warning) << SjisToUtf8(file.GetLoadWarning());
        const std::string tree = DescribeTree(*file.GetTop());
        for (const std::size_t blockSize : {std::size_t{1}, std::size_t{3}}) {
            TMemoryBlockSource source(c.bytes, blockSize);
            file.LoadFromStream(source);
            EXPECT_EQ(file.GetLoadWarning(), c.warning) << "in blocks of " << blockSize;
            EXPECT_EQ(DescribeTree(*file.GetTop()), tree);
        }
    }
}

TEST(ConfigFile, LoadWarningIsOnlyTheLastLoadsAndNoneAfterAnError)
{
    TKELConfigFile file;
    const auto load = [&](std::string_view bytes) {
        TMemoryBlockSource source(bytes);
        file.LoadFromStream(source);
    };
    load("[TOP]{} [TOP]{}");
    EXPECT_FALSE(file.GetLoadWarning().empty());
    load("[TOP]{}");
    EXPECT_EQ(file.GetLoadWarning(), "");
    load("[TOP]{} [TOP]{}");
    file.Clear();
    EXPECT_EQ(file.GetLoadWarning(), "");
    EXPECT_THROW(load("[TOP]{ x <K>\"1\" <K>\"2\" }"), Exception);
    EXPECT_EQ(file.GetLoadWarning(), "");
}

// A file is read to its end: a read error after the first element's end is
// an error like any other, and leaves the whole tree.
TEST(ConfigFileFaults, ReadErrorAfterTheEndRaisesWithTheTreeWhole)
{
    test::TempDir temp;
    const std::string path = temp.Path("Factory.cfg");
    const std::string root = "[TOP]{[A]{<Kind>\"1\"}}";
    test::WriteFileBytes(path, root + "\r\n# and a comment\r\n");
    TKELConfigFile file;
    {
        test::TFailingFiles files;
        files.Fail(test::TOperation::Read, test::Failure(TFileError::Other));
        files.KeptBytes = root.size();
        const std::string message = test::MessageOf([&] { LoadConfigFile(file, path, files); });
        EXPECT_NE(message.find(path), std::string::npos) << message;
    }
    EXPECT_EQ(file.GetUnfinishedElement(), nullptr);
    EXPECT_EQ(file.GetTop()->FindElement("A")->ReadInteger("Kind"), 1);
    // Read whole, the file is read once.
    test::TFailingFiles files;
    LoadConfigFile(file, path, files);
    EXPECT_EQ(files.Calls(test::TOperation::Read), 1);
    EXPECT_EQ(file.GetLoadWarning(), "");
}

}  // namespace
}  // namespace kel

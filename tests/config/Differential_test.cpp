// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The store's reader and writer against the reference copy of the ones they
// replaced: on random and mutated files, read in blocks of several sizes and
// with read errors at every block, both must raise the same message, leave
// the same tree and unfinished element, ask for the same blocks, and write
// the same bytes.
#include "Reference_reader.h"
#include "Treeutil.h"
#include "../TempDir.h"

#include "config/Fileexception.h"
#include "../Failingfiles.h"
#include "config/Kelcfg.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace kel {
namespace {

const std::string TempValue = "--KELConfigFile_LoadFromFile_TempValue--";
const std::string TempElement = "--KELConfigFile_LoadFromFile_TempElement--";

// Blocks of a fixed size; the nth request (1-based) fails when FailAt is n.
class TChunkSource : public TBlockSource {
public:
    TChunkSource(std::string_view bytes, std::size_t blockSize, int failAt)
        : Bytes(bytes), BlockSize(blockSize), FailAt(failAt)
    {
    }
    std::string_view NextBlock() override
    {
        if (++Requests == FailAt)
            throw FileException(TFileOperation::Read, "source", test::Failure(TFileError::Other));
        const std::string_view block = Bytes.substr(0, BlockSize);
        Bytes.remove_prefix(block.size());
        return block;
    }
    int Requests = 0;

private:
    std::string_view Bytes;
    std::size_t BlockSize;
    int FailAt;
};

std::string PathOf(const TKELConfigElement* e)
{
    std::string path;
    for (; e != nullptr; e = e->GetParent())
        path = "/" + e->GetCaption() + path;
    return path;
}

// Everything a load leaves that anyone can see.
struct TOutcome {
    std::string Error;
    std::string Tree;
    std::string Unfinished;
    int Requests = 0;
    std::string Indented;
    std::string Compact;

    bool operator==(const TOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TOutcome& o)
{
    return out << "error {" << o.Error << "} unfinished {" << o.Unfinished << "} requests "
               << o.Requests << "\n" << o.Tree << "indented:\n" << o.Indented;
}

class TTextSinkString : public TTextSink {
public:
    void Write(std::string_view text) override { Bytes.append(text); }
    std::string Bytes;
};

TOutcome LoadWithReference(const std::string& bytes, std::size_t blockSize, int failAt)
{
    TOutcome o;
    TChunkSource source(bytes, blockSize, failAt);
    auto top = TKELConfigElement::MakeRoot("TOP");
    TKELConfigElement* unfinished = nullptr;
    try {
        reference::LoadFromStream(source, top, unfinished);
    } catch (const Exception& e) {
        o.Error = e.GetMessage();
    }
    o.Requests = source.Requests;
    o.Tree = test::DescribeTree(*top);
    o.Unfinished = PathOf(unfinished);
    o.Indented = reference::SaveToText(*top, true);
    o.Compact = reference::SaveToText(*top, false);
    return o;
}

TOutcome LoadWithStore(const std::string& bytes, std::size_t blockSize, int failAt)
{
    TOutcome o;
    TKELConfigFile file;
    TChunkSource source(bytes, blockSize, failAt);
    try {
        file.LoadFromStream(source);
    } catch (const Exception& e) {
        o.Error = e.GetMessage();
    }
    o.Requests = source.Requests;
    o.Tree = test::DescribeTree(*file.GetTop());
    o.Unfinished = PathOf(file.GetUnfinishedElement());
    for (bool formatted : {true, false}) {
        TTextSinkString sink;
        file.SaveToSink(sink, formatted);
        (formatted ? o.Indented : o.Compact) = sink.Bytes;
    }
    return o;
}

// Files from a small grammar, with the pieces that make readers go wrong
// mixed in: escapes, Shift-JIS pairs split by carriage returns, repeated
// names, the temporary names themselves, comments and stray characters.
class TFileGenerator {
public:
    explicit TFileGenerator(unsigned seed) : Random(seed) {}

    std::string File()
    {
        std::string out = Pick(0, 3) == 0 ? "# head\r\n" : "";
        Element(out, 0);
        if (Pick(0, 3) == 0)
            out += "trailing [x]{}";
        return out;
    }

    // Random edits of a file: bytes changed, dropped, repeated.
    std::string Mutate(std::string bytes)
    {
        static const char specials[] = "[]<>\"\\\r\n#{} \x81\x95\x5C";
        const int edits = Pick(1, 4);
        for (int i = 0; i < edits && !bytes.empty(); ++i) {
            const std::size_t at = static_cast<std::size_t>(Pick(0, static_cast<int>(bytes.size()) - 1));
            switch (Pick(0, 3)) {
            case 0: bytes[at] = specials[Pick(0, sizeof(specials) - 2)]; break;
            case 1: bytes.erase(at, static_cast<std::size_t>(Pick(1, 8))); break;
            case 2: bytes.insert(at, 1, static_cast<char>(Pick(0, 255))); break;
            default: bytes.insert(at, bytes.substr(at, static_cast<std::size_t>(Pick(1, 40)))); break;
            }
        }
        return bytes;
    }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Random); }

private:
    void Element(std::string& out, int depth)
    {
        out += "[" + Token(Captions) + "]" + Blanks() + "{" + Blanks();
        const int items = Pick(0, depth == 0 ? 8 : 4);
        for (int i = 0; i < items; ++i) {
            if (depth < 3 && Pick(0, 2) == 0) {
                Element(out, depth + 1);
            } else {
                out += "<" + Token(Names) + ">" + Blanks() + "\"" + Token(Texts) + "\"";
                if (Pick(0, 3) == 0)
                    out += Blanks() + "\"" + Token(Texts) + "\"";
            }
            out += Blanks();
        }
        if (Pick(0, 10) != 0)
            out += "}";
        out += Blanks();
    }

    std::string Blanks()
    {
        static const char* const blanks[] = {"", " ", "\r\n", "\t", "\n  ", "# note\r\n", "x"};
        return blanks[Pick(0, 6)];
    }

    std::string Token(const std::vector<std::string>& common)
    {
        if (Pick(0, 2) != 0)
            return common[static_cast<std::size_t>(Pick(0, static_cast<int>(common.size()) - 1))];
        static const char* const pieces[] = {"a", "Z", " ", "\\\\", "\\n", "\\]", "\\>", "\\\"", "\\q", "\r",
                                             "\x95\x5C", "\x95\r\x5C", "\x81\x5D", "\x83\x40", "\x81",
                                             "\x1A", "#", "{", "}", "<", "[", "\xE0\x7E"};
        std::string token;
        const int length = Pick(0, 6);
        for (int i = 0; i < length; ++i)
            token += pieces[Pick(0, std::size(pieces) - 1)];
        return token;
    }

    const std::vector<std::string> Captions{"TOP", "a", "b", TempElement};
    const std::vector<std::string> Names{"Kind", "SubType1", "Kind", TempValue};
    const std::vector<std::string> Texts{"1", "", "two\\nlines"};
    std::mt19937 Random;
};

// Loads bytes every way (block sizes, a read error at several requests)
// with both readers and compares what each leaves.
void ExpectSameLoads(const std::string& bytes,
                     std::initializer_list<std::size_t> blockSizes = {1, 3, 16, std::string::npos})
{
    for (const std::size_t blockSize : blockSizes) {
        const int requests = LoadWithReference(bytes, blockSize, 0).Requests;
        for (int failAt = 0; failAt <= requests; failAt += failAt == 0 ? 1 : 1 + requests / 6) {
            const TOutcome expected = LoadWithReference(bytes, blockSize, failAt);
            const TOutcome actual = LoadWithStore(bytes, blockSize, failAt);
            ASSERT_EQ(actual, expected) << "block " << blockSize << " fail at " << failAt << "\ninput: "
                                        << bytes;
        }
    }
}

TEST(Differential, RandomAndMutatedFilesLoadAndSaveAsBefore)
{
    int raised = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TFileGenerator generator(seed);
        const std::string original = generator.File();
        ASSERT_NO_FATAL_FAILURE(ExpectSameLoads(original));
        const std::string mutated = generator.Mutate(original);
        ASSERT_NO_FATAL_FAILURE(ExpectSameLoads(mutated));
        raised += !LoadWithReference(mutated, std::string::npos, 0).Error.empty();
    }
    // The inputs must reach the error paths, not only the happy one.
    EXPECT_GT(raised, 40);
}

TEST(Differential, TemporaryNamesShowWhereTheReferenceShowsThem)
{
    std::string deep;
    for (int i = 0; i < 1001; ++i)
        deep += "[x]{";
    const std::string cases[] = {
        deep,
        "[TOP]{[" + TempElement + "]{}[b]{}}",
        "[TOP]{[" + TempElement + "]{}[" + TempElement + "]{}}",
        "[TOP]{<" + TempValue + ">\"1\"<b>\"2\"}",
        "[TOP]{[a]{}[b]{}[a]{}}",
        "[TOP]{<K>\"1\"<L>\"\"<K>\"2\"}",
        "[TOP]{[a]{<K>\"1\"}[b]{<Long name \\] here>\"x\"\"y\"}}",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 60));
        ASSERT_NO_FATAL_FAILURE(ExpectSameLoads(bytes));
    }
}

// The fuzzer's corpus: inputs that each reach some corner of the reader.
TEST(Differential, FuzzCorpusLoadsAsBefore)
{
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KEL_FUZZ_CORPUS_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        ASSERT_NO_FATAL_FAILURE(ExpectSameLoads(test::ReadFileBytes(entry.path().string()), {7, std::string::npos}));
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus is missing";
}

TEST(Differential, PlainVariantLoadsAsBefore)
{
    struct TPlain {
        TPlain() { DoubleByteAware = false; }
        ~TPlain() { DoubleByteAware = true; }
    } plain;
    for (unsigned seed = 1000; seed <= 1100; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TFileGenerator generator(seed);
        ASSERT_NO_FATAL_FAILURE(ExpectSameLoads(generator.Mutate(generator.File())));
    }
}

TEST(Differential, FileBytesAreAsBefore)
{
    test::TempDir temp;
    const std::string path = temp.Path("out.cfg");
    for (unsigned seed = 2000; seed <= 2030; ++seed) {
        TFileGenerator generator(seed);
        TKELConfigFile file;
        const std::string bytes = generator.File();
        TChunkSource source(bytes, std::string::npos, 0);
        try {
            file.LoadFromStream(source);
        } catch (const Exception&) {
        }
        for (bool formatted : {true, false}) {
            file.SaveToFile(path, formatted);
            ASSERT_EQ(test::ReadFileBytes(path), reference::SaveToFileBytes(*file.GetTop(), formatted))
                << "seed " << seed;
        }
    }
}

TEST(Differential, EscapeTextAsBefore)
{
    TFileGenerator generator(7);
    const std::string specialSets[] = {"[]", "<>", "\"", "", "\x01\x02\x81", "ab\\"};
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int length = generator.Pick(0, 12);
        for (int j = 0; j < length; ++j)
            text += static_cast<char>(generator.Pick(0, 255));
        for (const std::string& specials : specialSets)
            for (bool doubleByte : {true, false})
                ASSERT_EQ(EscapeText(text, specials, doubleByte),
                          reference::EscapeText(text, specials, doubleByte));
    }
}

}  // namespace
}  // namespace kel

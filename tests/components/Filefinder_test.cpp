// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "../TempDir.h"

#include "components/Filefinder.h"
#include "components/Filefinder_search.h"
#include "components/Kelerrors.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <map>
#include <set>

namespace kel::components {
namespace {

// Gathers display names into a set, so cases compare without depending on the order of the
// listing. Equal display names collapse into one, which is why tests that care about the number of
// entries read GetCount instead.
std::set<QString> Names(const TFileFinder& finder)
{
    std::set<QString> names;
    for (int i = 0; i < finder.GetFiles().GetCount(); ++i)
        names.insert(finder.GetFiles().GetItems(i)->GetDisplayName());
    return names;
}

// Creates the file or empties an existing one. The temporary stream closes at the end of the
// statement, so the bytes are written out before a finder looks at the file.
void Touch(const std::string& path, const char* bytes = "x")
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder with a plain, a hidden and a read-only target and a folder named
// like one; the test runs with it as the working directory.
struct FinderFixture : ::testing::Test {
    test::TempDir temp;
    // Read while the fixture is constructed, before SetUp changes the working directory, so
    // TearDown has the right folder to go back to.
    QString previous = QDir::currentPath();

    void SetUp() override
    {
        // Five bytes, which ItemsCarryWhatTheSearchFound expects back as the size.
        Touch(temp.Path("A.GRIMVAULT2"), "12345");
        Touch(temp.Path(".B.GRIMVAULT2"));
        Touch(temp.Path("C.GRIMVAULT2"));
        ::chmod(temp.Path("C.GRIMVAULT2").c_str(), 0444);
        // The folder matches the same mask as the files, so only the attribute setting can keep it
        // out of a list.
        std::filesystem::create_directory(temp.Path("D.GRIMVAULT2"));
        Touch(temp.Path("other.txt"));
        // With the fixture's folder as working directory, the finder's default "." and bare names
        // such as "A.GRIMVAULT2" passed to stat or truncate refer to the files made above.
        QDir::setCurrent(QString::fromStdString(temp.GetRoot().string()));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString Root() const { return QString::fromStdString(temp.GetRoot().string()); }
};

// The hidden and directory attributes add entries to the ordinary files and never take those away.
// Read-only works differently: C is listed even when the set is empty, and asking for read-only or
// archive changes nothing.
TEST_F(FinderFixture, AttributesChooseWhatIsListed)
{
    struct {
        TEnumFileAttributes attributes;
        std::set<QString> expected;
    } cases[] = {
        {{}, {"A.GRIMVAULT2", "C.GRIMVAULT2"}},
        {{efaReadOnly, efaArchive}, {"A.GRIMVAULT2", "C.GRIMVAULT2"}},
        {{efaDirectory}, {"A.GRIMVAULT2", "C.GRIMVAULT2", "D.GRIMVAULT2"}},
        {{efaHidden}, {"A.GRIMVAULT2", ".B.GRIMVAULT2", "C.GRIMVAULT2"}},
        {{efaHidden, efaDirectory}, {"A.GRIMVAULT2", ".B.GRIMVAULT2", "C.GRIMVAULT2", "D.GRIMVAULT2"}},
    };
    for (const auto& c : cases) {
        // A new finder for each case starts from the default attributes and mask, so no list
        // carries over from the case before.
        TFileFinder finder;
        finder.SetAttribute(c.attributes);
        finder.SetMask("*.GRIMVAULT2");
        EXPECT_EQ(Names(finder), c.expected) << int(c.attributes.GetByte());
    }
}

TEST_F(FinderFixture, ItemsCarryWhatTheSearchFound)
{
    TFileFinder finder;
    finder.SetAttribute({efaDirectory, efaHidden});
    finder.SetMask("*.GRIMVAULT2");
    // Keyed by the raw name bytes. The pointers refer to items held by the finder's list, so no
    // setter that could enumerate again is called once the map is filled.
    std::map<QByteArray, const TEnumeratedFileItem*> byName;
    for (int i = 0; i < finder.GetFiles().GetCount(); ++i)
        byName[finder.GetFiles().GetItems(i)->GetName()] = finder.GetFiles().GetItems(i);
    EXPECT_EQ(byName["A.GRIMVAULT2"]->GetSize(), 5);
    // An ordinary writable file reports no bits at all, not even the archive bit.
    EXPECT_EQ(byName["A.GRIMVAULT2"]->GetAttributes(), 0u);
    EXPECT_EQ(byName[".B.GRIMVAULT2"]->GetAttributes(), faHidden);
    EXPECT_EQ(byName["C.GRIMVAULT2"]->GetAttributes(), faReadOnly);
    // Masked with faDirectory, so other bits that a folder might carry do not matter to the
    // comparison.
    EXPECT_EQ(byName["D.GRIMVAULT2"]->GetAttributes() & faDirectory, faDirectory);
    EXPECT_EQ(byName["A.GRIMVAULT2"]->GetOwner(), &finder.GetFiles());
    EXPECT_EQ(finder.GetFiles().GetFinder(), &finder);
    std::uint16_t date = 0, time = 0;
    struct stat st {};
    ::stat("A.GRIMVAULT2", &st);
    // The expected values come from the file's own modification time through PackDosDateTime, so
    // this checks which time the item takes. The packing itself is checked against worked numbers
    // in the DosDateTime tests.
    PackDosDateTime(st.st_mtime, date, time);
    EXPECT_EQ(byName["A.GRIMVAULT2"]->GetDate(), date);
    EXPECT_EQ(byName["A.GRIMVAULT2"]->GetTime(), time);
}

// No mask is set: the change of attribute alone enumerates, using the default "*.*". That mask
// matches "." and ".." as well as other.txt, and the two dot entries appear because directories
// are asked for.
TEST_F(FinderFixture, DotEntriesListedWithDirectoriesAndStarDotStar)
{
    TFileFinder finder;
    finder.SetAttribute({efaDirectory});
    const auto names = Names(finder);
    EXPECT_TRUE(names.count(".") && names.count("..")) << names.size();
    EXPECT_TRUE(names.count("other.txt"));
}

// The test adds files behind the finder's back and uses the count to see whether a call really
// searched again. The count goes from 0 to 2 for A and C, stays at 2 after E is added and the same
// values are set, then becomes 3 and finally 4.
TEST_F(FinderFixture, SettersEnumerateOnlyOnChange)
{
    TFileFinder finder;
    EXPECT_EQ(finder.GetFiles().GetCount(), 0) << "the constructor does not enumerate";
    EXPECT_EQ(finder.GetDirectory(), ".");
    EXPECT_EQ(finder.GetMask(), "*.*");
    finder.SetMask("*.GRIMVAULT2");
    EXPECT_EQ(finder.GetFiles().GetCount(), 2);
    Touch(temp.Path("E.GRIMVAULT2"));
    finder.SetMask("*.GRIMVAULT2");
    finder.SetDirectory(".");
    finder.SetAttribute({});
    EXPECT_EQ(finder.GetFiles().GetCount(), 2) << "same values must not enumerate";
    // Loaded enumerates even though no setting changed, so E is picked up here.
    finder.Loaded();
    EXPECT_EQ(finder.GetFiles().GetCount(), 3);
    Touch(temp.Path("F.GRIMVAULT2"));
    // Setting the property by name must reach the same enumeration as SetMask. The new mask has
    // one character before the dot, which fits A, C, E and F; .B stays out as hidden and D as a
    // folder.
    finder.setProperty("Mask", QString("?.GRIMVAULT2"));
    EXPECT_EQ(finder.GetFiles().GetCount(), 4);
}

// A normalised directory is absolute, has its ".." parts resolved and ends in exactly one slash,
// whether or not the input had one. The root stays "/" and does not become "//". Empty input and
// an overlong path both give an empty result.
TEST_F(FinderFixture, DirectoriesNormaliseWithOneDelimiter)
{
    TFileFinder finder;
    struct {
        QString directory;
        QString normalised;
    } cases[] = {
        {".", Root() + "/"},
        {Root(), Root() + "/"},
        {Root() + "/", Root() + "/"},
        {"/", "/"},
        {"D.GRIMVAULT2/..", Root() + "/"},
        {"", ""},
        {QString(5000, 'x'), ""},
    };
    for (const auto& c : cases) {
        finder.SetDirectory(c.directory);
        // The message keeps 40 characters at most, or the overlong path would flood the output.
        EXPECT_EQ(finder.NormalisedDirectory(), QFile::encodeName(c.normalised)) << c.directory.left(40).toStdString();
    }
    // The directory is still the overlong one from the last case, so the empty string set next is
    // a change and starts a search.
    finder.SetMask("*.GRIMVAULT2");
    finder.SetDirectory("");
    EXPECT_EQ(finder.GetFiles().GetCount(), 2) << "an empty folder searches the working directory";
    // This path normalises to the same empty bytes as "" does, yet it must list nothing. Falling
    // back to the working directory here would show files from a folder nobody asked for.
    finder.SetDirectory(QString(5000, 'x'));
    EXPECT_EQ(finder.GetFiles().GetCount(), 0);
    finder.SetDirectory("no-such-folder");
    EXPECT_EQ(finder.GetFiles().GetCount(), 0);
}

// The full name is worked out when it is asked for, from the working directory of that moment. The
// same item therefore gives another path after the change to D, although the list was not
// enumerated again and D holds no such file.
TEST_F(FinderFixture, FullNameFollowsWorkingDirectory)
{
    TFileFinder finder;
    finder.SetMask("A.GRIMVAULT2");
    ASSERT_EQ(finder.GetFiles().GetCount(), 1);
    EXPECT_EQ(finder.GetFiles().GetItems(0)->GetFullName(), QFile::encodeName(Root() + "/A.GRIMVAULT2"));
    QDir::setCurrent(Root() + "/D.GRIMVAULT2");
    EXPECT_EQ(finder.GetFiles().GetItems(0)->GetFullName(), QFile::encodeName(Root() + "/D.GRIMVAULT2/A.GRIMVAULT2"));
}

// Names from other systems: each entry's name and full name open that very
// file, and what a person reads is decoded as UTF-8 or else Shift-JIS.
TEST_F(FinderFixture, NamesInAnyEncodingNameTheirFiles)
{
    // The first two names differ in bytes but read the same, so display text cannot identify a
    // file. In the third, E9 followed by a dot is valid in neither UTF-8 nor Shift-JIS and shows
    // as U+FFFD. The fourth really contains U+FFFD and must stay distinct from a failed decoding.
    const struct {
        const char* bytes;
        QString shown;
    } cases[] = {
        {"\x83\x41\x83\x43\x83\x65\x83\x80.SAVE", QStringLiteral("アイテム.SAVE")},       // Shift-JIS
        {"\xE3\x82\xA2\xE3\x82\xA4\xE3\x83\x86\xE3\x83\xA0.SAVE", QStringLiteral("アイテム.SAVE")},  // UTF-8
        {"caf\xE9.SAVE", QStringLiteral("caf\uFFFD.SAVE")},                                  // Latin-1
        {"\xEF\xBF\xBD\xEF\xBF\xBD.SAVE", QStringLiteral("\uFFFD\uFFFD.SAVE")},              // UTF-8 of U+FFFD
    };
    for (const auto& c : cases)
        Touch(temp.Path(c.bytes), c.bytes);
    TFileFinder finder;
    finder.SetMask("*.SAVE");
    // All four are counted, including the two that share a display name.
    ASSERT_EQ(finder.GetFiles().GetCount(), 4);
    for (const auto& c : cases) {
        // The item is looked up by its bytes, the only form in which these four names are all
        // different.
        const TEnumeratedFileItem* item = nullptr;
        for (int i = 0; i < finder.GetFiles().GetCount(); ++i)
            if (finder.GetFiles().GetItems(i)->GetName() == c.bytes)
                item = finder.GetFiles().GetItems(i);
        ASSERT_NE(item, nullptr) << c.bytes;
        EXPECT_EQ(item->GetDisplayName(), c.shown) << c.bytes;
        std::ifstream in(item->GetFullName().toStdString(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each file was filled with its own name, so the content proves which file the full name
        // opened.
        EXPECT_EQ(content, c.bytes) << "the full name opens the file itself";
    }
}

// The working folder's own name is bytes like any file name: a folder from
// a Japanese archive (Shift-JIS), from an old Western system (Latin-1), or
// UTF-8, as the editor meets it after changing into the folder it was given.
TEST_F(FinderFixture, WorkingFolderNamedInAnyEncodingIsSearched)
{
    for (const std::string folder : {"\x83\x5A\x81\x5B\x83\x75", "caf\xE9", "\xE3\x82\xBB\xE3\x83\xBC\xE3\x83\x96"}) {
        SCOPED_TRACE(folder);
        const std::string path = temp.Path(folder);
        ASSERT_TRUE(std::filesystem::create_directory(path));
        Touch(path + "/A.GRIMVAULT2", "in the folder");
        // The plain system call takes the folder's bytes as they are. Going through a QString
        // could alter a name that is not valid UTF-8.
        ASSERT_EQ(::chdir(path.c_str()), 0);
        TFileFinder finder;
        finder.SetMask("*.GRIMVAULT2");
        ASSERT_EQ(finder.GetFiles().GetCount(), 1);
        // The bytes of the folder must come back unchanged, with only the closing slash added.
        EXPECT_EQ(finder.NormalisedDirectory(), QByteArray::fromStdString(path + "/"));
        std::ifstream in(finder.GetFiles().GetItems(0)->GetFullName().toStdString(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "in the folder");
        // The parent is reached from a folder whose name may not decode, so ".." has to be
        // resolved on bytes as well.
        finder.SetDirectory("..");
        EXPECT_EQ(finder.GetFiles().GetCount(), 2) << "the fixture's A and C";
        // Each round, and TearDown after the last one, starts from the fixture's folder again.
        ASSERT_EQ(::chdir(temp.GetRoot().c_str()), 0);
    }
}

TEST_F(FinderFixture, OutOfRangeIndexRaisesListError)
{
    TFileFinder finder;
    finder.SetMask("*.GRIMVAULT2");
    // With two items the valid indexes are 0 and 1, so these are the nearest values outside on
    // either side.
    for (int index : {-1, 2}) {
        try {
            finder.GetFiles().GetItems(index);
            // Reached only when no exception was thrown; without it a call that simply returned
            // would pass unnoticed.
            ADD_FAILURE() << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.GetMessage(), QString("リストのインデックスが範囲を超えています (%1)").arg(index));
        }
    }
}

// Asking for the volume label overrules the directory attribute given with it, so no folders may
// appear. Whether a label is found depends on the machine, so both no entry and a single entry are
// accepted.
TEST_F(FinderFixture, VolumeLabelIsTheOnlyEntryOrNone)
{
    TFileFinder finder;
    finder.SetAttribute({efaVolumeID, efaDirectory});
    ASSERT_LE(finder.GetFiles().GetCount(), 1);
    if (finder.GetFiles().GetCount() == 1) {
        EXPECT_EQ(finder.GetFiles().GetItems(0)->GetAttributes(), faVolumeID);
    }
}

// GetSize keeps the low 32 bits as the finder always did; GetFileSize gives
// the whole size. Sparse files: no disk space is used.
TEST_F(FinderFixture, SizesOfHugeFiles)
{
    // The first size is 2^32 + 7, whose low half is 7. The second, 3221225472, has its top bit set
    // and reads as 3221225472 - 4294967296 = -1073741824. The third is the largest size that both
    // getters report alike.
    const struct {
        std::int64_t size;
        std::int32_t low;
    } cases[] = {
        {(std::int64_t{1} << 32) + 7, 7},
        {std::int64_t{3} << 30, -1073741824},
        {(std::int64_t{1} << 31) - 1, 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Growing the file with truncate leaves a hole instead of writing data. The same file is
        // resized in each round.
        ASSERT_EQ(::truncate("A.GRIMVAULT2", c.size), 0);
        // A new finder is needed because setting the same mask again on the old one would not
        // enumerate, and it would keep the previous size.
        TFileFinder finder;
        finder.SetMask("A.GRIMVAULT2");
        ASSERT_EQ(finder.GetFiles().GetCount(), 1);
        EXPECT_EQ(finder.GetFiles().GetItems(0)->GetSize(), c.low);
        EXPECT_EQ(finder.GetFiles().GetItems(0)->GetFileSize(), c.size);
    }
}

// An empty list says nothing by itself; GetListError tells a folder that
// could not be listed from one where nothing matched.
TEST_F(FinderFixture, ListErrorTellsWhyTheListIsEmpty)
{
    std::filesystem::create_directory(temp.Path("locked"));
    ::chmod(temp.Path("locked").c_str(), 0);
    // A path that names a file counts as not found, the same as a missing folder or an overlong
    // path. Only a folder that exists but may not be read gives leAccessDenied.
    const struct {
        QString directory;
        TListError expected;
    } cases[] = {
        {".", leNone},
        {"D.GRIMVAULT2", leNone},
        {"no-such-folder", leNotFound},
        {"A.GRIMVAULT2", leNotFound},
        {QString(5000, 'x'), leNotFound},
        {"locked", leAccessDenied},
    };
    TFileFinder finder;
    // Nothing in these folders fits this mask, so the count is 0 in every case and only
    // GetListError can tell them apart. This call also produces the result checked for ".", since
    // setting that default directory again does not enumerate.
    finder.SetMask("*.none");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory.left(40).toStdString());
        if (c.expected == leAccessDenied && ::geteuid() == 0)
            continue;  // root reads any folder
        finder.SetDirectory(c.directory);
        EXPECT_EQ(finder.GetFiles().GetCount(), 0);
        EXPECT_EQ(finder.GetListError(), c.expected);
    }
}

// A mask with a folder part lists that folder, and the full names lie in it.
// A colon is part of a name here, not a drive.
TEST_F(FinderFixture, MaskWithFolderPartGivesFullNamesInThatFolder)
{
    std::filesystem::create_directories(temp.Path("sub/deeper"));
    Touch(temp.Path("sub/one.txt"), "one");
    Touch(temp.Path("sub/deeper/two.txt"), "two");
    Touch(temp.Path("a:three.txt"), "three");
    const struct {
        QString mask;
        const char* content;
    } cases[] = {{"sub/*.txt", "one"}, {"sub/deeper/t?o.txt", "two"}, {"a:*.txt", "three"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask.toStdString());
        TFileFinder finder;
        finder.SetMask(c.mask);
        ASSERT_EQ(finder.GetFiles().GetCount(), 1);
        const QByteArray full = finder.GetFiles().GetItems(0)->GetFullName();
        // The expected folder is the mask up to and including its last slash: 11 characters,
        // "sub/deeper/", for the second case. For "a:*.txt" lastIndexOf gives -1, so left(0) is
        // empty and the file lies directly in the root.
        EXPECT_EQ(full, QFile::encodeName(Root() + "/" + c.mask.left(c.mask.lastIndexOf('/') + 1)) +
                            finder.GetFiles().GetItems(0)->GetName());
        std::ifstream in(full.toStdString(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
    }
}

// A folder the finder listed, named in Shift-JIS or Latin-1 bytes, is
// listed in turn when its full name is set as the finder's folder.
TEST_F(FinderFixture, FolderItListedCanBeListedByItsBytes)
{
    for (const std::string folder : {"\x83\x5A\x81\x5B\x83\x75", "caf\xE9"}) {
        std::filesystem::create_directory(temp.Path(folder));
        Touch(temp.Path(folder) + "/A.GRIMVAULT2", "in");
    }
    // The outer finder lists the folders and the inner one opens each by the full name it was
    // given, with no step through decoded text.
    TFileFinder folders;
    folders.SetAttribute({efaDirectory});
    folders.SetMask("*");
    int listed = 0;
    for (int i = 0; i < folders.GetFiles().GetCount(); ++i) {
        const TEnumeratedFileItem* item = folders.GetFiles().GetItems(i);
        if (item->GetName() != "\x83\x5A\x81\x5B\x83\x75" && item->GetName() != "caf\xE9")
            continue;
        TFileFinder inside;
        inside.SetMask("*.GRIMVAULT2");
        // The bytes setter is used because these names are not valid UTF-8 and would not survive a
        // QString. The getter must return exactly the bytes that were set.
        inside.SetDirectoryBytes(item->GetFullName());
        EXPECT_EQ(inside.GetDirectoryBytes(), item->GetFullName());
        EXPECT_EQ(inside.GetListError(), leNone);
        ASSERT_EQ(inside.GetFiles().GetCount(), 1) << item->GetDisplayName().toStdString();
        std::ifstream in(inside.GetFiles().GetItems(0)->GetFullName().toStdString(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "in");
        ++listed;
    }
    // Guards against a loop that skipped everything: if either folder were missing from the list,
    // the checks inside would never run for it.
    EXPECT_EQ(listed, 2);
}

// Attribute sets holding bits outside the six attributes are refused: the
// setting stays as it was and nothing is listed again.
TEST_F(FinderFixture, AttributeOutsideTheSetIsRefused)
{
    TFileFinder finder;
    finder.SetMask("*.GRIMVAULT2");
    QSignalSpy changed(&finder, &TFileFinder::AttributeChanged);
    // The six attributes take bits 0 to 5, so 0x40 is the first value outside. One foreign bit is
    // enough to refuse a whole set, even next to a valid efaDirectory. The last two build such
    // sets from enumerators that do not exist.
    const TEnumFileAttributes refused[] = {
        TEnumFileAttributes::FromByte(0x40),
        TEnumFileAttributes::FromByte(0x80 | faDirectory),
        {efaDirectory, static_cast<TEnumFileAttribute>(6)},
        {static_cast<TEnumFileAttribute>(200)},
    };
    for (const auto& set : refused) {
        finder.SetAttribute(set);
        EXPECT_EQ(finder.GetAttribute(), TEnumFileAttributes{}) << int(set.GetByte());
    }
    // The property takes a wider number than the set's single byte. 0x110 cut to a byte would be
    // 0x10, an allowed bit, so the range has to be checked before narrowing.
    for (uint value : {0x40u, 0x110u}) {
        finder.setProperty("Attribute", value);
        EXPECT_EQ(finder.GetAttribute(), TEnumFileAttributes{}) << value;
    }
    EXPECT_EQ(finder.GetFiles().GetCount(), 2);
    EXPECT_EQ(changed.count(), 0);
    // A valid value through the same property is taken: D joins A and C in the list, and the one
    // signal comes from this call alone.
    finder.setProperty("Attribute", uint{faDirectory});
    EXPECT_EQ(finder.GetAttribute(), TEnumFileAttributes{efaDirectory});
    EXPECT_EQ(finder.GetFiles().GetCount(), 3);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FinderFixture, PropertiesNotifyOnlyOnChange)
{
    TFileFinder finder;
    QSignalSpy directory(&finder, &TFileFinder::DirectoryChanged);
    QSignalSpy mask(&finder, &TFileFinder::MaskChanged);
    finder.SetDirectory(".");
    // The bytes setter compares with the same stored directory, so "." is no change through this
    // way in either.
    finder.SetDirectoryBytes(".");
    finder.SetMask("*.*");
    EXPECT_EQ(directory.count() + mask.count(), 0);
    // The list is new when the signal arrives.
    int seen = -1;
    // Starts at -1 so that a signal that never came differs from an empty list. A count of 2
    // inside the handler shows that the search finished before the signal was sent.
    QObject::connect(&finder, &TFileFinder::MaskChanged, [&] { seen = finder.GetFiles().GetCount(); });
    finder.setProperty("Mask", QString("*.GRIMVAULT2"));
    // Root() is the folder that "." already meant, but the text differs, and that counts as a
    // change.
    finder.setProperty("Directory", Root());
    EXPECT_EQ(mask.count(), 1);
    EXPECT_EQ(directory.count(), 1);
    EXPECT_EQ(seen, 2);
}

// Where a pattern's folder part ends: the search splits there, and the full
// names of what it found take the same folder.
TEST(PathRules, FolderPartEndsAtTheLastSeparatorOrDrive)
{
    // Lengths include the closing separator. In "C:\dir/x\*.*" the last slash is the 7th character
    // and the last backslash the 9th; Posix rules see only the slash. A drive is one letter and a
    // colon, so "1:" and "ab:" have no folder part.
    const struct {
        const char* pattern;
        qsizetype posix, windows;
    } cases[] = {
        {"", 0, 0},
        {"*.*", 0, 0},
        {"sub/*.txt", 4, 4},
        {"a/b/c?.txt", 4, 4},
        {"dir/", 4, 4},
        {"sub\\*.txt", 0, 4},
        {"C:\\dir/x\\*.*", 7, 9},
        {"C:*.*", 0, 2},
        {"c:", 0, 2},
        {"1:*.*", 0, 0},
        {"ab:*.*", 0, 0},
        {"\\\\server\\share\\*", 0, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderPartLength(c.pattern, TPathRules::Posix), c.posix) << c.pattern;
        EXPECT_EQ(FolderPartLength(c.pattern, TPathRules::Windows), c.windows) << c.pattern;
    }
}

// Under Windows rules a path is full only with both a drive or share and a root: "C:x" depends on
// the drive's working folder and "/x" on the current drive. Under Posix rules a leading slash is
// enough, which is why "//server/share" is full under both.
TEST(PathRules, FullPathsNeedNoWorkingFolder)
{
    const struct {
        const char* folder;
        bool posix, windows;
    } cases[] = {
        {"/x", true, false},  // on Windows: the root of the working folder's drive
        {"x", false, false},
        {"C:\\x", false, true},
        {"C:/x", false, true},
        {"C:x", false, false},
        {"C:", false, false},
        {"\\\\server\\share", false, true},
        {"//server/share", true, true},
        {"\\\\?\\C:\\x", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsFullPath(c.folder, TPathRules::Posix), c.posix) << c.folder;
        EXPECT_EQ(IsFullPath(c.folder, TPathRules::Windows), c.windows) << c.folder;
    }
}

// Windows folders: drives and shares, either slash, ".." never above the
// root, the drive letter as it was written, and the name's bytes untouched.
TEST(PathRules, WindowsFoldersResolveAgainstTheWorkingFolder)
{
    const QByteArray onC = "C:\\work\\dir", onShare = "\\\\srv\\sh\\w";
    // Worked example: in "c:\a\.\b\..\c" the dot is dropped and ".." removes b, leaving "c:\a\c\".
    // "c:rel" continues from the working folder because the drive is the same whatever its case,
    // while "D:rel" starts at the root of D. On a share, ".." stops at the share name. An overlong
    // folder gives an empty result.
    const struct {
        QByteArray folder, working, resolved;
    } cases[] = {
        {"C:\\a\\b", onC, "C:\\a\\b\\"},
        {"C:/a/b/", onC, "C:\\a\\b\\"},
        {"c:\\a\\.\\b\\..\\c", onC, "c:\\a\\c\\"},
        {"C:\\..\\..", onC, "C:\\"},
        {"C:\\", onC, "C:\\"},
        {".", onC, "C:\\work\\dir\\"},
        {"sub/x", onC, "C:\\work\\dir\\sub\\x\\"},
        {"sub\\..\\..", onC, "C:\\work\\"},
        {"\\top", onC, "C:\\top\\"},
        {"c:rel", onC, "C:\\work\\dir\\rel\\"},
        {"D:rel", onC, "D:\\rel\\"},
        {"\\\\server\\share\\a\\..\\..", onC, "\\\\server\\share\\"},
        {"//server/share/x", onC, "\\\\server\\share\\x\\"},
        {"\\\\?\\C:\\long\\x", onC, "C:\\long\\x\\"},
        {"\\\\?\\UNC\\server\\share\\x", onC, "\\\\server\\share\\x\\"},
        {"\xE3\x82\xBB\xE3\x83\xBC\xE3\x83\x96", onC, "C:\\work\\dir\\\xE3\x82\xBB\xE3\x83\xBC\xE3\x83\x96\\"},
        {"..\\..\\x", onShare, "\\\\srv\\sh\\x\\"},
        {"\\top", onShare, "\\\\srv\\sh\\top\\"},
        {"x", "\\\\?\\C:\\long", "C:\\long\\x\\"},
        {QByteArray(40000, 'x'), onC, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveFolder(c.folder, c.working, TPathRules::Windows), c.resolved)
            << c.folder.left(40).toStdString() << " in " << c.working.toStdString();
}

// Here "a\.." is one name and not a folder followed by "..", so nothing is removed, and "C:\x" is
// an ordinary relative name below the working folder.
TEST(PathRules, PosixFoldersTakeBackslashesAndDrivesAsNames)
{
    EXPECT_EQ(ResolveFolder("C:\\x", "/home/u", TPathRules::Posix), "/home/u/C:\\x/");
    EXPECT_EQ(ResolveFolder("a\\..", "/home/u", TPathRules::Posix), "/home/u/a\\../");
}

TEST(DosDateTime, PacksLocalTime)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // Months count from 0 in std::tm, so 2 is March, while the packed date counts from 1 and
    // expects 3.
    local.tm_mon = 2;
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 31;
    // Lets mktime decide about summer time, so the local clock reads 13:45:31 in whatever time
    // zone the test runs.
    local.tm_isdst = -1;
    std::uint16_t date = 0, time = 0;
    PackDosDateTime(std::mktime(&local), date, time);
    EXPECT_EQ(date, ((2024 - 1980) << 9) | (3 << 5) | 15);
    // DOS keeps seconds in steps of two, so 31 is stored as 15 and reads back as 30.
    EXPECT_EQ(time, (13 << 11) | (45 << 5) | 15);
    PackDosDateTime(0, date, time);
    EXPECT_EQ(date, (1 << 5) | 1) << "before 1980: the earliest DOS date";
}

// Moments DOS has no date for take the nearest one it has, including those
// the C library cannot turn into local time.
TEST(DosDateTime, MomentsOutsideDosClampToTheNearestEnd)
{
    // The year field has seven bits counted from 1980, so the last date is the end of 2107.
    // Seconds end at 29, which stands for 58.
    constexpr std::uint16_t earliestDate = (1 << 5) | 1, latestDate = (127 << 9) | (12 << 5) | 31;
    constexpr std::uint16_t latestTime = (23 << 11) | (59 << 5) | 29;
    std::tm far{};
    far.tm_year = 2200 - 1900;
    far.tm_mday = 1;
    far.tm_isdst = -1;
    // The year 2200 converts to local time but lies past the last DOS year, whereas the two limits
    // of a 64-bit time_t have years that do not fit std::tm. Both kinds must end at the same
    // bounds, and the time is clamped along with the date.
    const struct {
        std::time_t moment;
        std::uint16_t date, time;
    } cases[] = {
        {std::numeric_limits<std::time_t>::min(), earliestDate, 0},
        {-1, earliestDate, 0},
        {std::mktime(&far), latestDate, latestTime},
        {std::numeric_limits<std::time_t>::max(), latestDate, latestTime},
    };
    for (const auto& c : cases) {
        std::uint16_t date = 0, time = 0;
        PackDosDateTime(c.moment, date, time);
        EXPECT_EQ(date, c.date) << c.moment;
        EXPECT_EQ(time, c.time) << c.moment;
    }
}

}  // namespace
}  // namespace kel::components

// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "../config/Filecases.h"
#include "../config/Treeutil.h"
#include "../TempDir.h"

#include "app/core/Itembox.h"
#include "config/Sysutils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kel {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// Checks the 2048-byte save image, from single slot bytes up to failing disks. A slot is four
// bytes, and saving an edited one must change no others; a load either takes the whole file or
// raises and leaves the image in memory as it was. The fault tests hand load and save as callables
// to shared checks, which pass in the file system to use. The filler made here needs no structure,
// as the refusals turn on its length.
std::string ImageWith(std::size_t size, char fill)
{
    return std::string(size, fill);
}

struct ItemBoxFixture : ::testing::Test {
    test::TempDir temp;
    TItemBoxFile box;
};

TEST_F(ItemBoxFixture, StartsZeroedAndAllSlotsEmpty)
{
    for (auto b : box.GetImage())
        ASSERT_EQ(b, 0);
    for (int i = 0; i < TItemBoxFile::SlotCount; ++i)
        EXPECT_TRUE(box.Slot(i).IsEmpty()) << i;
}

TEST_F(ItemBoxFixture, FillStoresLowBytesAndClearZeroes)
{
    // Values are cut to their low byte, not clamped: 0x101 becomes 1, where clamping would give
    // 255; 0x1FF and -1 both become 0xFF.
    box.FillSlot(3, 0x101, 0x1FF, -1, 7);
    const TItemSlot slot = box.Slot(3);
    EXPECT_EQ(slot.Kind, 1);
    EXPECT_EQ(slot.Count, 0xFF);
    EXPECT_EQ(slot.SubType1, 0xFF);
    EXPECT_EQ(slot.SubType2, 7);
    // Slot 3 starts 3 * 4 = 12 bytes into the box, and the kind comes first.
    EXPECT_EQ(box.GetImage()[TItemBoxFile::ItemBoxOffset + 12], 1);
    box.ClearSlot(3);
    EXPECT_TRUE(box.Slot(3).IsEmpty());
    EXPECT_EQ(box.Slot(3).Count, 0);
}

TEST_F(ItemBoxFixture, SaveChangesExactlyTheEditedSlot)
{
    std::string original;
    // Neighbouring bytes differ (11, 48, 85 and so on) and the pattern repeats only after 256
    // bytes, so a moved or overwritten byte shows up.
    for (std::size_t i = 0; i < TItemBoxFile::ImageSize; ++i)
        original += static_cast<char>((i * 37 + 11) & 0xFF);
    const std::string path = temp.Path("A.GRIMVAULT2");
    WriteFileBytes(path, original);
    box.Load(path);
    box.FillSlot(10, 7, 8, 9, 10);
    box.Save(path);
    const std::string saved = ReadFileBytes(path);
    ASSERT_EQ(saved.size(), original.size());
    const std::size_t at = TItemBoxFile::ItemBoxOffset + 40;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        // The pattern must not already hold the new values at this place, or the check would fail
        // on a correct save.
        if (i >= at && i < at + 4)
            EXPECT_NE(saved[i], original[i]) << i;
        else
            ASSERT_EQ(saved[i], original[i]) << i;
    }
    EXPECT_EQ(saved.substr(at, 4), std::string("\x07\x08\x09\x0A"));
}

TEST_F(ItemBoxFixture, LoadRefusesBadFilesAndKeepsImage)
{
    // Something other than zeroes, so an image wiped by a refused load would be noticed.
    box.FillSlot(0, 1, 2, 3, 4);
    const auto before = box.GetImage();
    WriteFileBytes(temp.Path("short.GRIMVAULT2"), ImageWith(2047, 'x'));
    WriteFileBytes(temp.Path("long.GRIMVAULT2"), ImageWith(2049, 'x'));
    WriteFileBytes(temp.Path("empty.GRIMVAULT2"), "");
    std::filesystem::create_directory(temp.Path("dir.GRIMVAULT2"));
    for (const char* name : {"short.GRIMVAULT2", "long.GRIMVAULT2", "empty.GRIMVAULT2",
                             "missing.GRIMVAULT2", "dir.GRIMVAULT2"}) {
        const std::string path = temp.Path(name);
        try {
            box.Load(path);
            ADD_FAILURE() << name << " was accepted";
        } catch (const Exception& e) {
            EXPECT_NE(e.GetMessage().find(path), std::string::npos) << e.GetMessage();
        }
        EXPECT_EQ(box.GetImage(), before) << name;
    }
}

TEST_F(ItemBoxFixture, WrongSizeRefusalNamesActualAndExpectedSize)
{
    for (const std::size_t size : {std::size_t(0), std::size_t(2047), std::size_t(2049), std::size_t(100000)}) {
        const std::string path = temp.Path("odd.GRIMVAULT2");
        WriteFileBytes(path, ImageWith(size, 'x'));
        const std::string message = test::MessageOf([&] { box.Load(path); });
        // The size named is the one found on disk, so the empty file reads 0; the path goes in
        // byte for byte between the Shift-JIS texts.
        EXPECT_EQ(message, Sjis("ファイル '") + path + Sjis("' はセーブデータではありません。大きさが 2048 バイトではなく、") +
                               std::to_string(size) + Sjis(" バイトです。"));
    }
}

#ifndef _WIN32
TEST_F(ItemBoxFixture, MessagesHoldAJapaneseNameAndReasonIntactUnderAJapaneseLocale)
{
    const test::TLocaleGuard locale("ja_JP.UTF-8");
    ASSERT_TRUE(locale.IsSet()) << "ja_JP.UTF-8 is missing (scripts/test.sh makes it)";
    const std::string sjisName = temp.Path("\x83\x65\x83\x58\x83\x67.GRIMVAULT2");  // テスト in Shift-JIS
    const std::string shownName = temp.Path("テスト.GRIMVAULT2");
    // Taken while the file does not exist, so it is the reason for a missing entry; the write of
    // that file must stay after it. The save into a missing folder further down expects the same
    // reason.
    const TUtf8Text missing = test::ReadReason(sjisName);
    test::ExpectMessageIntact(test::MessageOf([&] { box.Load(sjisName); }), shownName, missing);
    WriteFileBytes(sjisName, ImageWith(2049, 'x'));
    const std::string message = test::MessageOf([&] { box.Load(sjisName); });
    test::ExpectMessageIntact(message, shownName, {});
    EXPECT_NE(SjisToUtf8(message).find("2049"), std::string::npos);
    test::ExpectMessageIntact(test::MessageOf([&] { box.Save(temp.Path("無い/セーブ.GRIMVAULT2")); }),
                              temp.Path("無い/セーブ.GRIMVAULT2"), missing);
}
#endif

TEST_F(ItemBoxFixture, ReadErrorAnywhereRaisesAndKeepsImage)
{
    // The last callable goes back to a zeroed box, which differs from the 'x' file, so bytes taken
    // over from a failed read stand out.
    test::CheckReadFaults({[&](const std::string& path, TFileSystem& files) { box.Load(path, files); },
                           [&] { return std::string(box.GetImage().begin(), box.GetImage().end()); }, true,
                           [&] { box = TItemBoxFile(); }},
                          ImageWith(TItemBoxFile::ImageSize, 'x'));
}

TEST_F(ItemBoxFixture, EntriesThatAreNotRegularFilesAreRefused)
{
    test::CheckNotRegularRefused({[&](const std::string& path, TFileSystem& files) { box.Load(path, files); },
                                  [&] { return std::string(box.GetImage().begin(), box.GetImage().end()); }});
}

test::TWriterCase ImageWriter()
{
    TItemBoxFile image;
    image.FillSlot(0, 1, 2, 3, 4);
    const std::string bytes(image.GetImage().begin(), image.GetImage().end());
    // The image is captured by value, because the case is used after this function has returned.
    return {[image](const std::string& path, TFileSystem& files) { image.Save(path, files); }, bytes};
}

TEST(ItemBoxSave, EveryFailedReplaceLeavesTheOldFileAndNamesIt)
{
    test::CheckWriteFaults(ImageWriter());
}

TEST_F(ItemBoxFixture, FailedSaveNamesFileAndKeepsOldOne)
{
    // The folder keep was not created, and a save does not make it.
    const std::string path = temp.Path("keep/A.GRIMVAULT2");
    EXPECT_THROW(box.Save(path), Exception);
    // A folder now holds the target's name, so the save cannot put a file in its place.
    std::filesystem::create_directory(temp.Path("A.GRIMVAULT2"));
    try {
        box.Save(temp.Path("A.GRIMVAULT2"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.GetMessage().find("A.GRIMVAULT2"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path("A.GRIMVAULT2")));
}

}  // namespace
}  // namespace kel

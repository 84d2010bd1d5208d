// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Editorfixture.h"

#include "app/windows/Kelutil.h"
#include "app/windows/Sjistext.h"
#include "config/Kelcfg.h"

#include <QLabel>
#include <QPushButton>

namespace kel::test {
namespace {

// The item property dialog over a small catalogue: A (1,0,0), B (2,0,0).
class ItemDialog : public ::testing::Test {
protected:
    std::unique_ptr<TScriptedSeam> seam = std::make_unique<TScriptedSeam>();
    QWidget owner;
    // Declared after owner so that it is destroyed first: the dialog is a member, not a heap
    // object, and owner would otherwise delete it as its child.
    TItemPropertyDlg dialog{&owner};
    TKELConfigElement root{nullptr, "TOP"};
    TKELConfigElement* a = nullptr;

    void SetUp() override
    {
        a = AddItem("A", 1, 0, 0);
        AddItem("B", 2, 0, 0);
    }
    // Appends to root, so items stand in the order they were added: A is element 0, B is 1, and
    // what a test adds next is 2.
    TKELConfigElement* AddItem(const std::string& caption, int kind, int sub1, int sub2)
    {
        return AddCatalogueItem(root, caption, {kind, sub1, sub2});
    }
    // As the editor runs the dialog on item: true once a draft was
    // confirmed, which is then stored in item.
    bool Run(TKELConfigElement* item)
    {
        // Passing item lets the check leave the edited item out of the comparison, or A would
        // count as a duplicate of itself.
        const TDraftCheck check = [&](const TItemDraft& draft) { return CheckItemDraft(root, draft, item); };
        // The draft is made before Execute is entered, so codes that cannot be read raise here
        // with no dialog shown.
        const std::optional<TItemDraft> confirmed = dialog.Execute(DraftOfItem(*item), false, check);
        if (!confirmed)
            return false;
        // The confirmed draft still holds the input as typed. Checking it a second time yields the
        // caption in Shift-JIS and the codes as numbers, and only then is item written; a
        // cancelled or throwing Execute leaves it as it was.
        std::string caption;
        TItemCodes codes;
        EXPECT_TRUE(CheckItemDraft(root, *confirmed, item, &caption, &codes).IsValid());
        item->SetCaption(caption);
        WriteItemCodes(*item, codes);
        return true;
    }
    // Types nothing yet: it queues a script that fills the fields and presses OK once the dialog
    // runs, so it must come before Run. The texts are captured by copy because the caller's
    // temporaries are gone by then.
    void Type(const QString& name, const QString& kind, const QString& sub1, const QString& sub2)
    {
        seam->Accept<TItemPropertyDlg>([=](TItemPropertyDlg* d) {
            d->ItemNameEd->setText(name);
            d->ItemKindEd->setText(kind);
            d->SubType1Ed->setText(sub1);
            d->SubType2Ed->setText(sub2);
        });
    }
};

const QString NameTitle = "名前がない";
const QString NumberTitle = "数値変換エラー";
const QString RangeTitle = "数値指定エラー";
const QString DuplicateTitle = "アイテムの重複";
const QString ClashTitle = "名前が既に使われている";

TEST_F(ItemDialog, ChecksInOrderWithTheirTexts)
{
    // Several rows break more than one rule to fix the order: the first has no name and no
    // numbers, yet only the name is reported; (0, x, 0) fails as a number before 0 fails the
    // range; B with (2,0,0) repeats both codes and name, and the codes win. 2147483648 is one more
    // than a 32-bit int holds, so it is a conversion error, while 256 converts and then fails the
    // range.
    const struct {
        QString name, kind, sub1, sub2, title, text;
    } cases[] = {
        {"", "x", "x", "x", NameTitle, "名無しのアイテムは許されていません。最低１文字以上の名前を入力してください。"},
        {"A", "x", "0", "0", NumberTitle, "数値の書き方が間違えているようです。もう一度かきなおしてください。"},
        {"A", "1", "0", "2147483648", NumberTitle, "数値の書き方が間違えているようです。もう一度かきなおしてください。"},
        {"A", "0", "x", "0", NumberTitle, "数値の書き方が間違えているようです。もう一度かきなおしてください。"},
        {"A", "0", "0", "0", RangeTitle, "コード番号は、1～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。"},
        {"A", "256", "0", "0", RangeTitle, "コード番号は、1～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。"},
        {"A", "1", "-1", "0", RangeTitle, "サブタイプは、０～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。"},
        {"A", "1", "0", "256", RangeTitle, "サブタイプは、０～２５５までです。この数値の範囲を超えた数値の指定は、許されていません。"},
        {"B", "2", "0", "0", DuplicateTitle, "このアイテムと同じ種類のものが、すでに登録されています。"},
        {"B", "5", "0", "0", ClashTitle, "名前が他のものと重なっているようです。別の名前を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // One seam serves all rows; without this the count of one message below would fail from
        // the second row on.
        seam->Messages.clear();
        Type(c.name, c.kind, c.sub1, c.sub2);
        // Runs after the OK queued by Type was refused, within the same Execute, and ends it by
        // cancelling.
        seam->Dialogs.push_back([&](QDialog*) {
            EXPECT_EQ(dialog.ItemNameEd->text(), c.name) << "the input stays";
            EXPECT_EQ(dialog.SubType2Ed->text(), c.sub2);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(Run(a));
        ASSERT_EQ(seam->Messages.size(), 1u);
        EXPECT_EQ(seam->Messages[0].title, c.title);
        EXPECT_EQ(seam->Messages[0].text, c.text);
        EXPECT_EQ(seam->Messages[0].icon, QMessageBox::Critical);
        EXPECT_EQ(a->GetCaption(), "A");
        EXPECT_EQ(a->ReadInteger("Kind"), 1);
    }
}

TEST_F(ItemDialog, AcceptsBoundariesAndBlankNames)
{
    // Only an empty name is refused, so three blanks pass and are stored untrimmed. 255 is the
    // upper end for all codes, 0 the lower end for subtypes only.
    Type("   ", "255", "0", "255");
    ASSERT_TRUE(Run(a));
    EXPECT_EQ(a->GetCaption(), "   ");
    EXPECT_EQ(a->ReadInteger("Kind"), 255);
    EXPECT_EQ(a->ReadInteger("SubType2"), 255);
    EXPECT_TRUE(seam->Messages.empty());
}

TEST_F(ItemDialog, UnchangedItemConfirmsInEditMode)
{
    seam->Accept<TItemPropertyDlg>();
    EXPECT_TRUE(Run(a));
    EXPECT_TRUE(seam->Messages.empty());
}

TEST_F(ItemDialog, ShiftJisNamesRoundTripAndOthersAreRefused)
{
    // The last character's second byte is 5C, an ASCII backslash, which must survive as part of
    // the pair.
    Type("剣～表", "9", "0", "0");
    ASSERT_TRUE(Run(a));
    EXPECT_EQ(a->GetCaption(), "\x8C\x95\x81\x60\x95\x5C");
    // What Linux input methods give for 〜 and －: their CP932 look-alikes.
    Type("\u301C\u2212", "9", "0", "0");
    ASSERT_TRUE(Run(a));
    EXPECT_EQ(a->GetCaption(), "\x81\x60\x81\x7C");
    Type("\u00A5100", "9", "0", "0");
    seam->Cancel();
    EXPECT_FALSE(Run(a)) << "a yen sign would come back as a backslash";
    // Drops the yen sign's message, so that the count below is the emoji's alone.
    seam->Messages.clear();
    Type("Emoji 🙂", "9", "0", "0");
    seam->Cancel();
    EXPECT_FALSE(Run(a));
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(seam->Messages[0].icon, QMessageBox::Critical);
    EXPECT_EQ(a->GetCaption(), "\x81\x60\x81\x7C");
}

TEST_F(ItemDialog, UntouchedBrokenNameKeepsItsBytes)
{
    // 81 is a lead byte with no trail, so no text encodes back to this name. Run sets the caption
    // even when only the kind changed, so the bytes must come through the draft.
    TKELConfigElement* odd = AddItem("ab\x81", 9, 0, 0);
    seam->Accept<TItemPropertyDlg>([](TItemPropertyDlg* d) { d->ItemKindEd->setText("10"); });
    ASSERT_TRUE(Run(odd));
    EXPECT_EQ(odd->GetCaption(), "ab\x81");
    EXPECT_EQ(odd->ReadInteger("Kind"), 10);
    EXPECT_TRUE(seam->Messages.empty());
}

TEST_F(ItemDialog, StoredTextThatIsNoNumberGivesConversionMessage)
{
    // The typed input is fine here; the message comes from comparing it with this third item,
    // whose stored kind is no number. Its subtypes are readable, leaving the kind as the only
    // cause.
    root.AddElement("Bad")->AddValue("Kind", "x");
    root.GetElements(2)->AddValue("SubType1", "0");
    root.GetElements(2)->AddValue("SubType2", "0");
    Type("A", "9", "0", "0");
    seam->Cancel();
    EXPECT_FALSE(Run(a));
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(seam->Messages[0].title, NumberTitle);
}

TEST_F(ItemDialog, OwnCodesUnreadableRaisesBeforeShowing)
{
    // Has no code values at all, unlike A and B.
    TKELConfigElement* broken = root.AddElement("Broken");
    EXPECT_THROW(Run(broken), Exception);
    EXPECT_EQ(seam->DialogsShown, 0);
}

TEST_F(ItemDialog, EachExecuteRefillsEverything)
{
    // The x gets this input refused, so Cancel leaves "Changed" and "x" in the fields of a dialog
    // that is used again.
    Type("Changed", "x", "0", "0");
    seam->Cancel();
    Run(a);
    seam->Dialogs.push_back([&](QDialog*) {
        EXPECT_EQ(dialog.ItemNameEd->text(), "A");
        EXPECT_EQ(dialog.ItemKindEd->text(), "1");
        return int(QDialog::Rejected);
    });
    Run(a);
}

// Uses only the base's folder and seam: Start is not called, so there is no main window.
class SaveAsDialog : public TEditorFixture {
protected:
    QWidget owner;
    TSaveAsDlg dialog{&owner};
};

TEST_F(SaveAsDialog, ComposesNameAndAsksBeforeOverwrite)
{
    // Two scripts for one Execute: the empty name is refused with a message, then the second
    // script gives a valid one.
    seam->Dialogs.push_back([&](QDialog*) {
        EXPECT_EQ(dialog.NameEd->text(), "新しいセーブデータ");
        dialog.NameEd->setText("");
        return int(QDialog::Accepted);
    });
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText("x.GRIMVAULT2"); });
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(seam->Messages.size(), 1u);
    EXPECT_EQ(seam->Messages[0].text, "名前を入力してください！");
    EXPECT_EQ(seam->Messages[0].title, "名前がない");
    // The extension is added even to a name that already ends in it.
    EXPECT_EQ(dialog.GetFileName(), "x.GRIMVAULT2.GRIMVAULT2");
    EXPECT_FALSE(dialog.GetOverwrite());

    // The save must exist before the name is confirmed, or no overwrite question is asked.
    folder.WriteTarget("Old", {});
    seam->Dialogs.push_back([&](QDialog*) {
        EXPECT_EQ(dialog.NameEd->text(), "新しいセーブデータ") << "each Execute starts afresh";
        dialog.NameEd->setText("Old");
        return int(QDialog::Accepted);
    });
    seam->Answers.push_back(QMessageBox::Yes);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(dialog.GetOverwrite());
    EXPECT_EQ(seam->Messages.back().title, "ファイルの上書き確認");
    EXPECT_EQ(seam->Messages.back().icon, QMessageBox::Warning);
    EXPECT_EQ(seam->Messages.back().buttons, QMessageBox::Yes | QMessageBox::No);

    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) { d->NameEd->setText(" A B "); });
    ASSERT_TRUE(dialog.Execute()) << "blanks around a name keep it";
    EXPECT_EQ(dialog.GetFileName(), " A B .GRIMVAULT2");
}

TEST_F(SaveAsDialog, TypingReplacesTheProposedName)
{
    // Real key presses rather than setText, since only they replace the selection.
    seam->Accept<TSaveAsDlg>([](TSaveAsDlg* d) {
        EXPECT_EQ(d->NameEd->selectedText(), "新しいセーブデータ");
        QTest::keyClicks(d->NameEd, "abc");
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.GetFileName(), "abc.GRIMVAULT2");
}

TEST(CentreOver, CentresWithoutClamping)
{
    QWidget owner;
    owner.setGeometry(100, 50, 600, 430);
    QWidget form;
    form.setGeometry(0, 0, 256, 386);
    CentreOver(&form, &owner);
    // 100 + (600 - 256) / 2 = 272 and 50 + (430 - 386) / 2 = 72.
    EXPECT_EQ(form.pos(), QPoint(272, 72));
    form.setGeometry(0, 0, 801, 100);
    CentreOver(&form, &owner);
    // The form is wider than its owner: -201 / 2 truncates to -100, so x is 0, left of the owner's
    // 100.
    EXPECT_EQ(form.x(), 100 + (600 - 801) / 2);
    EXPECT_LT(form.x(), owner.x());
}

// Pressing OK in the real dialog: a refused input keeps it open, an error
// that is not an input error ends Execute.
TEST_F(ItemDialog, RealOkKeepsDialogOpenOnRefusalAndEndsOnError)
{
    // Clicks the button inside the running dialog and hands back the dialog's own result, where
    // other scripts return a code of their choice.
    seam->Dialogs.push_back([&](QDialog* d) {
        dialog.ItemKindEd->setText("0");
        dialog.OkBtn->click();
        EXPECT_EQ(seam->Messages.size(), 1u);
        EXPECT_TRUE(d->isVisible()) << "still open";
        dialog.ItemKindEd->setText("7");
        dialog.OkBtn->click();
        EXPECT_FALSE(d->isVisible());
        return d->result();
    });
    ASSERT_TRUE(Run(a));
    EXPECT_EQ(a->ReadInteger("Kind"), 7);

    // An item without codes makes the check throw instead of refusing the input. The typed kind 8
    // is valid and clashes with nothing, so the comparison gets as far as this item.
    root.AddElement("Broken");
    seam->Dialogs.push_back([&](QDialog* d) {
        dialog.ItemKindEd->setText("8");
        dialog.OkBtn->click();
        return d->result();
    });
    EXPECT_THROW(Run(a), Exception);
    // Still the 7 from the first half: the exception leaves Run before anything is written.
    EXPECT_EQ(a->ReadInteger("Kind"), 7);
}

}  // namespace
}  // namespace kel::test

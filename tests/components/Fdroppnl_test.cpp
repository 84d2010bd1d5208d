#include "../TempDir.h"

#include "components/Fdroppnl.h"
#include "components/Kelappsvc.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace kel::components {
namespace {

struct Drop {
    int index, count;
    QString name;
    int x, y;
    QString cwd;
};

struct Recorder {
    std::vector<Drop> drops;
    int throwAt = -1;
    void OnDrop(QObject*, int index, int count, const QString& name, int x, int y)
    {
        drops.push_back({index, count, name, x, y, QDir::currentPath()});
        if (index == throwAt)
            throw std::runtime_error("handler failed");
    }
};

class CountingPanel : public TFileDropPanel {
public:
    std::vector<bool> registrations;

protected:
    void DragAcceptFiles(bool accept) override
    {
        registrations.push_back(accept);
        TFileDropPanel::DragAcceptFiles(accept);
    }
};

struct DropFixture : ::testing::Test {
    test::TempDir temp;
    QString previous = QDir::currentPath();
    Recorder recorder;
    TFileDropPanel panel;
    std::vector<QString> messages, captions;
    int errors = 0;

    void SetUp() override
    {
        std::filesystem::create_directories(temp.Path("one"));
        std::filesystem::create_directories(temp.Path("two"));
        for (const char* name : {"one/a.txt", "one/b.txt", "two/c.txt"})
            std::ofstream(temp.Path(name)) << "x";
        panel.setObjectName("DropPanel1");
        SetMessageHandler([this](QWidget*, const QString& caption, const QString& text) {
            captions.push_back(caption);
            messages.push_back(text);
        });
        SetExceptionHandler([this](std::exception_ptr) { ++errors; });
    }
    void TearDown() override
    {
        SetMessageHandler({});
        SetExceptionHandler({});
        QDir::setCurrent(previous);
    }
    QString P(const char* name) const { return QString::fromStdString(temp.Path(name)); }
};

TEST_F(DropFixture, DefaultsAcceptFilesAndFolders)
{
    EXPECT_TRUE(panel.GetDropAccept());
    EXPECT_TRUE(panel.acceptDrops());
    EXPECT_TRUE(panel.GetDirDropAccept());
    EXPECT_FALSE(panel.GetAutoChdir());
    EXPECT_FALSE(panel.GetOnFileDrop().Assigned());
}

TEST_F(DropFixture, FoldersLeftOutAndNotCounted)
{
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.SetDirDropAccept(false);
    panel.MessageEventDropFiles({P("one/a.txt"), P("two"), P("one/b.txt"), P("two/c.txt")}, {7, 9});
    ASSERT_EQ(recorder.drops.size(), 3u);
    const QString expected[] = {P("one/a.txt"), P("one/b.txt"), P("two/c.txt")};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(recorder.drops[k].index, k);
        EXPECT_EQ(recorder.drops[k].count, 3);
        EXPECT_EQ(recorder.drops[k].name, expected[k]);
        EXPECT_EQ(recorder.drops[k].x, 7);
        EXPECT_EQ(recorder.drops[k].y, 9);
    }
}

TEST_F(DropFixture, FoldersPassedWhenAccepted)
{
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.MessageEventDropFiles({P("one"), P("two/c.txt")}, {1, 2});
    ASSERT_EQ(recorder.drops.size(), 2u);
    EXPECT_EQ(recorder.drops[0].name, P("one"));
    EXPECT_EQ(recorder.drops[1].count, 2);
}

TEST_F(DropFixture, OnlyFoldersRejectedFireNothingButDesignModeStillShows)
{
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.SetDirDropAccept(false);
    panel.MessageEventDropFiles({P("one"), P("two")}, {0, 0});
    EXPECT_TRUE(recorder.drops.empty());
    panel.SetDesigning(true);
    panel.MessageEventDropFiles({P("one"), P("two")}, {0, 0});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString("デザイン時のファイル受信テスト：\n\n"));
}

TEST_F(DropFixture, DesignModeListsNamesInsteadOfFiring)
{
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.SetDesigning(true);
    panel.MessageEventDropFiles({P("one/a.txt"), P("two/c.txt")}, {0, 0});
    EXPECT_TRUE(recorder.drops.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(captions[0], "DropPanel1");
    EXPECT_EQ(messages[0], "デザイン時のファイル受信テスト：\n\n  " + P("one/a.txt") + "\n  " + P("two/c.txt") + "\n");
}

TEST_F(DropFixture, UnassignedHandlerChangesNothing)
{
    panel.SetAutoChdir(true);
    panel.MessageEventDropFiles({P("one/a.txt")}, {0, 0});
    EXPECT_EQ(QDir::currentPath(), previous);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DropFixture, AutoChdirMovesToEachFilesFolder)
{
    panel.SetAutoChdir(true);
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.MessageEventDropFiles({P("one/a.txt"), P("two/c.txt")}, {0, 0});
    ASSERT_EQ(recorder.drops.size(), 2u);
    EXPECT_EQ(recorder.drops[0].cwd, QDir(P("one")).canonicalPath());
    EXPECT_EQ(recorder.drops[1].cwd, QDir(P("two")).canonicalPath());
}

TEST_F(DropFixture, LongNamesArePassedWhole)
{
    const std::string longName(300, 'n');
    std::filesystem::create_directories(temp.Path("deep"));
    const QString name = P("deep") + "/" + QString::fromStdString(longName.substr(0, 250));
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.MessageEventDropFiles({name}, {0, 0});
    ASSERT_EQ(recorder.drops.size(), 1u);
    EXPECT_EQ(recorder.drops[0].name, name);
    EXPECT_GT(recorder.drops[0].name.size(), 254);
}

TEST_F(DropFixture, ThrowingHandlerEndsBatchAndPanelStaysUsable)
{
    recorder.throwAt = 0;
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.MessageEventDropFiles({P("one/a.txt"), P("one/b.txt")}, {0, 0});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(recorder.drops.size(), 1u);
    recorder.throwAt = -1;
    panel.MessageEventDropFiles({P("one/a.txt")}, {0, 0});
    EXPECT_EQ(recorder.drops.size(), 2u);
}

TEST_F(DropFixture, EmptyDropDoesNothing)
{
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.SetDesigning(true);
    panel.MessageEventDropFiles({}, {0, 0});
    EXPECT_TRUE(messages.empty());
}

TEST(DropRegistration, FollowsDropAcceptOnlyOnChange)
{
    CountingPanel panel;
    panel.SetDropAccept(true);
    EXPECT_TRUE(panel.registrations.empty());
    panel.SetDropAccept(false);
    EXPECT_EQ(panel.registrations, std::vector<bool>{false});
    EXPECT_FALSE(panel.acceptDrops());
    panel.SetDropAccept(false);
    EXPECT_EQ(panel.registrations.size(), 1u);
}

// A drop of local files from the desktop arrives as a uri-list.
TEST_F(DropFixture, DesktopDropFeedsTheSameEntryPoint)
{
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(P("one/a.txt")), QUrl("https://example.invalid/x"),
                  QUrl::fromLocalFile(P("two/c.txt"))});
    QDragEnterEvent enter(QPoint(12, 34), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the panel takes drops of local files";
    QDropEvent drop(QPointF(12, 34), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &drop);
    ASSERT_EQ(recorder.drops.size(), 2u) << "only local files are names";
    EXPECT_EQ(recorder.drops[1].name, P("two/c.txt"));
    EXPECT_EQ(recorder.drops[1].count, 2);
    EXPECT_EQ(recorder.drops[0].x, 12);
    EXPECT_EQ(recorder.drops[0].y, 34);
}

}  // namespace
}  // namespace kel::components

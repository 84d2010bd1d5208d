// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "../TempDir.h"

#include "components/Fdroppnl.h"
#include "components/Fdroppnl_design.h"
#include "components/Kelappsvc.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kel::components {
namespace {

struct Drop {
    int index, count;
    QByteArray name;
    int x, y;
    QString cwd;
};

struct Recorder {
    std::vector<Drop> drops;
    int throwAt = -1;
    void OnDrop(QObject*, int index, int count, const QByteArray& name, int x, int y)
    {
        drops.push_back({index, count, name, x, y, QDir::currentPath()});
        if (index == throwAt)
            throw std::runtime_error("handler failed");
    }
};

// What the desktop sends: a uri-list whose paths are percent-encoded bytes.
std::unique_ptr<QMimeData> UriList(const QList<QByteArray>& names)
{
    QByteArray list;
    for (const QByteArray& name : names)
        list += "file://" + name.toPercentEncoding("/") + "\r\n";
    auto data = std::make_unique<QMimeData>();
    data->setData("text/uri-list", list);
    return data;
}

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
    QByteArray P(const char* name) const { return QByteArray::fromStdString(temp.Path(name)); }

    // Drops names on the panel as the desktop does (enter, then drop); true
    // when it took them.
    bool DropOn(const QList<QByteArray>& names, QPoint point = {0, 0})
    {
        const auto data = UriList(names);
        QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &enter);
        QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(&panel, &drop);
        return drop.isAccepted();
    }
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
    ASSERT_TRUE(DropOn({P("one/a.txt"), P("two"), P("one/b.txt"), P("two/c.txt")}, {7, 9}));
    ASSERT_EQ(recorder.drops.size(), 3u);
    const QByteArray expected[] = {P("one/a.txt"), P("one/b.txt"), P("two/c.txt")};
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
    DropOn({P("one"), P("two/c.txt")}, {1, 2});
    ASSERT_EQ(recorder.drops.size(), 2u);
    EXPECT_EQ(recorder.drops[0].name, P("one"));
    EXPECT_EQ(recorder.drops[1].count, 2);
}

TEST_F(DropFixture, OnlyFoldersRejectedFireNothingButDesignModeStillShows)
{
    QSignalSpy dropped(&panel, &TFileDropPanel::FilesDropped);
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    panel.SetDirDropAccept(false);
    DropOn({P("one"), P("two")});
    EXPECT_TRUE(recorder.drops.empty());
    EXPECT_EQ(dropped.count(), 0);
    TFileDropPanelDesign::SetDesigning(panel, true);
    DropOn({P("one"), P("two")});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString("デザイン時のファイル受信テスト：\n\n"));
}

TEST_F(DropFixture, DesignModeListsNamesInsteadOfFiring)
{
    QSignalSpy dropped(&panel, &TFileDropPanel::FilesDropped);
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    TFileDropPanelDesign::SetDesigning(panel, true);
    DropOn({P("one/a.txt"), P("two/c.txt")});
    EXPECT_TRUE(recorder.drops.empty());
    EXPECT_EQ(dropped.count(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(captions[0], "DropPanel1");
    EXPECT_EQ(messages[0], "デザイン時のファイル受信テスト：\n\n  " + QString(P("one/a.txt")) + "\n  " +
                               QString(P("two/c.txt")) + "\n");
}

TEST_F(DropFixture, UnassignedHandlerChangesNothing)
{
    panel.SetAutoChdir(true);
    DropOn({P("one/a.txt")});
    EXPECT_EQ(QDir::currentPath(), previous);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DropFixture, AutoChdirMovesToEachFilesFolder)
{
    panel.SetAutoChdir(true);
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    DropOn({P("one/a.txt"), P("two/c.txt")});
    ASSERT_EQ(recorder.drops.size(), 2u);
    EXPECT_EQ(recorder.drops[0].cwd, QDir(P("one")).canonicalPath());
    EXPECT_EQ(recorder.drops[1].cwd, QDir(P("two")).canonicalPath());
}

TEST_F(DropFixture, LongNamesArePassedWhole)
{
    std::filesystem::create_directories(temp.Path("deep"));
    const QByteArray name = P("deep") + "/" + QByteArray(250, 'n');
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    DropOn({name});
    ASSERT_EQ(recorder.drops.size(), 1u);
    EXPECT_EQ(recorder.drops[0].name, name);
}

TEST_F(DropFixture, ThrowingHandlerEndsBatchAndPanelStaysUsable)
{
    recorder.throwAt = 0;
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    DropOn({P("one/a.txt"), P("one/b.txt")});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(recorder.drops.size(), 1u);
    recorder.throwAt = -1;
    DropOn({P("one/a.txt")});
    EXPECT_EQ(recorder.drops.size(), 2u);
}

TEST_F(DropFixture, DropWithoutLocalFilesIsRefused)
{
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    TFileDropPanelDesign::SetDesigning(panel, true);
    EXPECT_FALSE(DropOn({}));
    EXPECT_TRUE(messages.empty());
}

// DropAccept is acceptDrops under its own name, and tells of its changes.
TEST_F(DropFixture, DropAcceptIsAcceptDrops)
{
    QSignalSpy changed(&panel, &TFileDropPanel::DropAcceptChanged);
    panel.SetDropAccept(true);
    EXPECT_EQ(changed.count(), 0);
    panel.SetDropAccept(false);
    EXPECT_FALSE(panel.acceptDrops());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toBool(), false);
    panel.setAcceptDrops(true);
    EXPECT_TRUE(panel.GetDropAccept());
    EXPECT_TRUE(panel.property("DropAccept").toBool());
    panel.setProperty("DropAccept", false);
    EXPECT_FALSE(panel.acceptDrops());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DropFixture, PropertiesNotifyOnlyOnChange)
{
    QSignalSpy dirs(&panel, &TFileDropPanel::DirDropAcceptChanged);
    QSignalSpy chdir(&panel, &TFileDropPanel::AutoChdirChanged);
    panel.SetDirDropAccept(true);
    panel.SetAutoChdir(false);
    EXPECT_EQ(dirs.count() + chdir.count(), 0);
    panel.setProperty("DirDropAccept", false);
    panel.setProperty("AutoChdir", true);
    ASSERT_EQ(dirs.count(), 1);
    ASSERT_EQ(chdir.count(), 1);
    EXPECT_FALSE(dirs[0][0].toBool());
    EXPECT_TRUE(chdir[0][0].toBool());
}

// A drop of local files from the desktop: other URLs are no names.
TEST_F(DropFixture, DesktopDropTakesLocalFilesOnly)
{
    panel.SetOnFileDrop(TFileDropEvent(&recorder, &Recorder::OnDrop));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString(P("one/a.txt"))), QUrl("https://example.invalid/x"),
                  QUrl::fromLocalFile(QString(P("two/c.txt")))});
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

// A name that is not UTF-8 (Shift-JIS from a Japanese archive, Latin-1) is
// reported as its bytes, and the name opens the file it came from.
TEST_F(DropFixture, NamesInAnyEncodingOpenTheirFiles)
{
    const QByteArray names[] = {P("one/\x83\x41\x83\x43\x83\x65\x83\x80.txt"), P("one/caf\xE9.txt"),
                                P("one/\xE3\x82\xA2 %41.txt")};
    for (const QByteArray& name : names)
        std::ofstream(name.toStdString(), std::ios::binary) << name.toStdString();
    std::vector<QByteArray> reported;
    panel.SetOnFileDrop([&](QObject*, int, int, const QByteArray& name, int, int) { reported.push_back(name); });
    DropOn({names[0], names[1], names[2]});
    ASSERT_EQ(reported.size(), 3u);
    for (std::size_t k = 0; k < reported.size(); ++k) {
        EXPECT_EQ(reported[k], names[k]);
        std::ifstream in(reported[k].toStdString(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), names[k].toStdString()) << k;
    }
}

// The signal carries the batch and the point; the event may be any callable.
TEST_F(DropFixture, SignalAndCallableEventsSeeTheSameDrop)
{
    QList<QByteArray> signalled;
    QPoint at;
    QObject::connect(&panel, &TFileDropPanel::FilesDropped, [&](const QList<QByteArray>& names, const QPoint& p) {
        signalled = names;
        at = p;
    });
    int calls = 0;
    const TFileDropEvent counting = [&calls](QObject* sender, int, int count, const QByteArray&, int x, int) {
        EXPECT_EQ(count, 2);
        EXPECT_EQ(x, 5);
        EXPECT_NE(sender, nullptr);
        ++calls;
    };
    panel.SetOnFileDrop(counting);
    EXPECT_TRUE(panel.GetOnFileDrop() == counting);
    DropOn({P("one/a.txt"), P("two/c.txt")}, {5, 6});
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(signalled, (QList<QByteArray>{P("one/a.txt"), P("two/c.txt")}));
    EXPECT_EQ(at, QPoint(5, 6));
}

// A receiver that is a QObject and has been deleted is not called.
TEST_F(DropFixture, DeletedReceiverIsNotCalled)
{
    struct Receiver : QObject {
        int* calls;
        explicit Receiver(int* c) : calls(c) {}
        void OnDrop(QObject*, int, int, const QByteArray&, int, int) { ++*calls; }
    };
    int calls = 0;
    auto* receiver = new Receiver(&calls);
    panel.SetOnFileDrop(TFileDropEvent(receiver, &Receiver::OnDrop));
    DropOn({P("one/a.txt")});
    EXPECT_EQ(calls, 1);
    delete receiver;
    EXPECT_FALSE(panel.GetOnFileDrop().Assigned());
    DropOn({P("one/a.txt")});
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kel::components

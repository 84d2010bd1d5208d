// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fdroppnl.h"

#include "Filefinder_search.h"
#include "Kelappsvc.h"

#include "sjis/Sjiscodec.h"
#include "platform/Pathbytes.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace kel::components {

namespace {

std::filesystem::path PathOf(const QByteArray& name)
{
    return PathOfBytes(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
}

// The file's name as bytes. QUrl::toLocalFile() would decode the path as
// UTF-8 and replace what is not; the percent-encoded path keeps each byte.
// On Windows the bytes are UTF-8, as the desktop's URLs are, and the name
// takes the system's form: "C:\...", or "\\server\share\..." for a host.
QByteArray LocalFileBytes(const QUrl& url)
{
    QByteArray name = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const QString host = url.host();
    const bool remote = !host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0;
    if (remote)
        name = "//" + host.toUtf8() + name;
#ifdef _WIN32
    // The URL's path "/C:/x" is the file C:\x.
    if (!remote && name.startsWith('/') && HasDrive(name.mid(1)))
        name.remove(0, 1);
    name.replace('/', '\\');
#endif
    return name;
}

}  // namespace

QList<QByteArray> LocalFileNames(const QMimeData* data)
{
    QList<QByteArray> names;
    if (data == nullptr || !data->hasUrls())
        return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            names << LocalFileBytes(url);
    return names;
}

namespace {

// Makes the folder of name the working directory; failures are ignored.
void ChangeToFolderOf(const QByteArray& name)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(PathOf(name), error);
    if (!error)
        std::filesystem::current_path(absolute.parent_path(), error);
}

bool IsFolder(const QByteArray& name)
{
    std::error_code error;
    return std::filesystem::is_directory(PathOf(name), error);
}

}  // namespace

TFileDropPanel::TFileDropPanel(QWidget* owner) : QFrame(owner)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAcceptDrops(true);
}

void TFileDropPanel::SetDropAccept(bool value)
{
    if (value == GetDropAccept())
        return;
    setAcceptDrops(value);
    emit DropAcceptChanged(value);
}

void TFileDropPanel::SetDirDropAccept(bool value)
{
    if (value == DirDropAccept)
        return;
    DirDropAccept = value;
    emit DirDropAcceptChanged(value);
}

void TFileDropPanel::SetAutoChdir(bool value)
{
    if (value == AutoChdir)
        return;
    AutoChdir = value;
    emit AutoChdirChanged(value);
}

void TFileDropPanel::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFileNames(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFileDropPanel::dragMoveEvent(QDragMoveEvent* event)
{
    if (!LocalFileNames(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFileDropPanel::dropEvent(QDropEvent* event)
{
    const QList<QByteArray> names = LocalFileNames(event->mimeData());
    if (names.isEmpty())
        return;
    event->acceptProposedAction();
    MessageEventDropFiles(names, event->position().toPoint());
}

void TFileDropPanel::MessageEventDropFiles(const QList<QByteArray>& names, const QPoint& point)
{
    if (names.isEmpty())
        return;
    QList<QByteArray> accepted;
    for (const QByteArray& name : names)
        if (DirDropAccept || !IsFolder(name))
            accepted << name;
    try {
        if (Designing) {
            QString text = QStringLiteral("デザイン時のファイル受信テスト：\n\n");
            for (const QByteArray& name : accepted)
                text += QStringLiteral("  ") + QString::fromStdString(FileNameToUtf8(name.toStdString())) + QLatin1Char('\n');
            ShowMessage(this, objectName(), text);
            return;
        }
        if (!accepted.isEmpty())
            emit FilesDropped(accepted, point);
        if (OnFileDrop.Assigned()) {
            const int count = static_cast<int>(accepted.size());
            for (int k = 0; k < count; ++k) {
                if (AutoChdir)
                    ChangeToFolderOf(accepted[k]);
                OnFileDrop(this, k, count, accepted[k], point.x(), point.y());
            }
        }
    } catch (...) {
        HandleException(std::current_exception());
    }
}

}  // namespace kel::components

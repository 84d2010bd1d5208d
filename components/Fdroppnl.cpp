#include "Fdroppnl.h"

#include "Kelappsvc.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace kel::components {

namespace {

QStringList LocalFiles(const QMimeData* data)
{
    QStringList names;
    if (data == nullptr || !data->hasUrls())
        return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            names << QDir::toNativeSeparators(url.toLocalFile());
    return names;
}

// Makes the folder of name the working directory; failures are ignored.
void ChangeToFolderOf(const QString& name)
{
    QDir::setCurrent(QFileInfo(name).absolutePath());
}

}  // namespace

TFileDropPanel::TFileDropPanel(QWidget* owner) : QFrame(owner)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    DragAcceptFiles(DropAccept);
}

void TFileDropPanel::SetDropAccept(bool value)
{
    if (value == DropAccept)
        return;
    DropAccept = value;
    DragAcceptFiles(value);
}

void TFileDropPanel::DragAcceptFiles(bool accept)
{
    setAcceptDrops(accept);
}

void TFileDropPanel::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFileDropPanel::dragMoveEvent(QDragMoveEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFileDropPanel::dropEvent(QDropEvent* event)
{
    const QStringList names = LocalFiles(event->mimeData());
    if (names.isEmpty())
        return;
    event->acceptProposedAction();
    MessageEventDropFiles(names, event->position().toPoint());
}

void TFileDropPanel::MessageEventDropFiles(const QStringList& names, const QPoint& point)
{
    if (names.isEmpty())
        return;
    QStringList accepted;
    for (const QString& name : names)
        if (DirDropAccept || !QFileInfo(name).isDir())
            accepted << name;
    try {
        if (Designing) {
            QString text = QStringLiteral("デザイン時のファイル受信テスト：\n\n");
            for (const QString& name : accepted)
                text += QStringLiteral("  ") + name + QLatin1Char('\n');
            ShowMessage(this, objectName(), text);
        } else if (OnFileDrop.Assigned()) {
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

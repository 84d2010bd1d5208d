// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// TFileDropPanel: a panel that accepts files dropped from the desktop and
// reports each dropped name.
//
// A drop of local files gives one OnFileDrop event per accepted name, in the
// order the desktop listed them, with the name's position in the batch, the
// batch size and the drop point in the panel's coordinates; the FilesDropped
// signal gives the whole batch once. Names are the file system's bytes, so a
// name in any encoding (a Shift-JIS name from a Japanese archive) opens the
// file it came from; QFile::decodeName() or a converter makes them readable.
// On Windows they are UTF-8, in the system's form ("C:\\...").
// With DirDropAccept false, folders are left out and not counted; with
// AutoChdir true, the working directory becomes each file's folder before its
// OnFileDrop event (not before the signal). An exception that leaves the event
// goes to the application's exception box (Kelappsvc.h) and ends the batch.
//
// DropAccept is QWidget::acceptDrops() under another name: either accessor
// changes the one state (DropAcceptChanged follows SetDropAccept and the
// property; QWidget::setAcceptDrops emits nothing).
//
// Ownership: a QObject parent (the owner) deletes the panel as usual. The
// event does not own its receiver; a QObject receiver that has been deleted
// is no longer called.
//
// Example:
//
//     auto* panel = new TFileDropPanel(window);
//     panel->SetDirDropAccept(false);
//     panel->SetOnFileDrop([](QObject*, int index, int count, const QByteArray& name, int, int) {
//         QFile file(QFile::decodeName(name));  // fromUtf8 on Windows; or open(name) with the bytes
//         ...
//     });
//     QObject::connect(panel, &TFileDropPanel::FilesDropped, window, &TMyWindow::OpenAll);
//
// Every call belongs to the GUI thread.
#pragma once

#include "components/Kelcomponents_export.h"

#include "Kelevent.h"

#include <QByteArray>
#include <QFrame>
#include <QList>
#include <QPoint>

class QMimeData;

namespace kel::components {

// The local files that data names, as the file system's bytes, in the
// desktop's order (see the names above); empty when it names none.
KELCOMPONENTS_EXPORT QList<QByteArray> LocalFileNames(const QMimeData* data);

// Sender, Index, Count, FileName (the name's bytes), X, Y.
using TFileDropEvent = TMethodEvent<QObject*, int, int, const QByteArray&, int, int>;

class KELCOMPONENTS_EXPORT TFileDropPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool DropAccept READ GetDropAccept WRITE SetDropAccept NOTIFY DropAcceptChanged)
    Q_PROPERTY(bool DirDropAccept READ GetDirDropAccept WRITE SetDirDropAccept NOTIFY DirDropAcceptChanged)
    Q_PROPERTY(bool AutoChdir READ GetAutoChdir WRITE SetAutoChdir NOTIFY AutoChdirChanged)

public:
    explicit TFileDropPanel(QWidget* owner = nullptr);

    bool GetDropAccept() const { return acceptDrops(); }
    void SetDropAccept(bool value);
    bool GetDirDropAccept() const { return DirDropAccept; }
    void SetDirDropAccept(bool value);
    bool GetAutoChdir() const { return AutoChdir; }
    void SetAutoChdir(bool value);
    const TFileDropEvent& GetOnFileDrop() const { return OnFileDrop; }
    // Takes a TFileDropEvent, or anything callable with its parameters.
    void SetOnFileDrop(const TFileDropEvent& value) { OnFileDrop = value; }

signals:
    // Once per drop at run time, with the accepted names in the desktop's
    // order; not for a drop whose names were all left out.
    void FilesDropped(const QList<QByteArray>& names, const QPoint& point);
    void DropAcceptChanged(bool value);
    void DirDropAcceptChanged(bool value);
    void AutoChdirChanged(bool value);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class TFileDropPanelDesign;

    // Handles one drop: the names in the order the desktop listed them, and
    // the drop point in this panel's coordinates.
    void MessageEventDropFiles(const QList<QByteArray>& names, const QPoint& point);

    bool DirDropAccept = true;
    bool AutoChdir = false;
    // Design mode: a drop shows the names instead of firing the event.
    bool Designing = false;
    TFileDropEvent OnFileDrop;
};

}  // namespace kel::components

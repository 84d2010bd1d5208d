// A panel that accepts files dropped from the desktop and reports each
// dropped name in its own event.
#pragma once

#include "components/Kelcomponents_export.h"

#include "Kelevent.h"

#include <QFrame>
#include <QPoint>
#include <QStringList>

namespace kel::components {

// Sender, Index, Count, FileName, X, Y.
using TFileDropEvent = TMethodEvent<QObject*, int, int, const QString&, int, int>;

class KELCOMPONENTS_EXPORT TFileDropPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool DropAccept READ GetDropAccept WRITE SetDropAccept)
    Q_PROPERTY(bool DirDropAccept READ GetDirDropAccept WRITE SetDirDropAccept)
    Q_PROPERTY(bool AutoChdir READ GetAutoChdir WRITE SetAutoChdir)

public:
    explicit TFileDropPanel(QWidget* owner = nullptr);

    bool GetDropAccept() const { return DropAccept; }
    void SetDropAccept(bool value);
    bool GetDirDropAccept() const { return DirDropAccept; }
    void SetDirDropAccept(bool value) { DirDropAccept = value; }
    bool GetAutoChdir() const { return AutoChdir; }
    void SetAutoChdir(bool value) { AutoChdir = value; }
    const TFileDropEvent& GetOnFileDrop() const { return OnFileDrop; }
    void SetOnFileDrop(const TFileDropEvent& value) { OnFileDrop = value; }

    // Design mode: a drop shows the names instead of firing the event.
    bool GetDesigning() const { return Designing; }
    void SetDesigning(bool value) { Designing = value; }

    // Handles one drop: the names in the order the desktop listed them, and
    // the drop point in this panel's coordinates.
    void MessageEventDropFiles(const QStringList& names, const QPoint& point);

protected:
    // Registers or withdraws the panel as a drop target.
    virtual void DragAcceptFiles(bool accept);
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool DropAccept = true;
    bool DirDropAccept = true;
    bool AutoChdir = false;
    bool Designing = false;
    TFileDropEvent OnFileDrop;
};

}  // namespace kel::components

// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the editor's message boxes and dialogs from a script, and keeps
// what was shown, so window tests run headless without timers.
#pragma once

#include "app/windows/Modalseam.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace kel::test {

struct TShownMessage {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    TButtonTexts texts;
    // The box's owner (which may be gone since), its type, and whether it
    // was on the screen then.
    const QWidget* parent = nullptr;
    const QMetaObject* parentType = nullptr;
    bool parentShown = false;
};

// Whether the box came over a window of type W, on the screen by then.
template <typename W>
bool ShownOver(const TShownMessage& shown)
{
    return shown.parentShown && shown.parentType == &W::staticMetaObject;
}

class TScriptedSeam : public TModalSeam {
public:
    using TDialogScript = std::function<int(QDialog*)>;

    TScriptedSeam() { SetModalSeam(this); }
    ~TScriptedSeam() override
    {
        SetModalSeam(nullptr);
        EXPECT_TRUE(Dialogs.empty()) << Dialogs.size() << " dialog answers left unused";
        EXPECT_TRUE(Answers.empty()) << Answers.size() << " message answers left unused";
    }

    QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, const TButtonTexts& texts) override
    {
        Messages.push_back({icon, title, text, buttons, defaultButton, texts, parent,
                            parent != nullptr ? parent->metaObject() : nullptr,
                            parent != nullptr && parent->isVisible()});
        // A box with one button tells; one with more asks.
        if (buttons == QMessageBox::Ok || buttons == QMessageBox::NoButton)
            return QMessageBox::Ok;
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return QMessageBox::No;
        }
        const auto answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    // Shows the dialog and runs scripts until it closes, as a person would
    // work in it: each script acts on the dialog and then presses the button
    // it gives (OK for Accepted, Cancel otherwise), unless it closed the
    // dialog itself. A refused OK keeps the dialog open for the next script.
    int Exec(QDialog* dialog) override
    {
        ++DialogsShown;
        dialog->show();
        while (dialog->isVisible()) {
            if (Dialogs.empty()) {
                ADD_FAILURE() << "unexpected dialog " << dialog->objectName().toStdString();
                dialog->reject();
                break;
            }
            const auto script = Dialogs.front();
            Dialogs.pop_front();
            const int button = script(dialog);
            if (!dialog->isVisible())
                break;
            if (button == QDialog::Accepted)
                dialog->accept();
            else
                dialog->reject();
        }
        return dialog->result();
    }

    void ShowFolder(const QString& folder) override { FoldersShown.push_back(folder); }
    void AboutQt(QWidget*) override { ++AboutQtShown; }

    // A script that fills the dialog through fill and then presses OK.
    template <typename D>
    void Accept(std::function<void(D*)> fill = {})
    {
        Dialogs.push_back([fill](QDialog* dialog) {
            if (fill)
                fill(qobject_cast<D*>(dialog));
            return int(QDialog::Accepted);
        });
    }
    void Cancel()
    {
        Dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    }

    std::vector<TShownMessage> Messages;
    std::deque<QMessageBox::StandardButton> Answers;
    std::deque<TDialogScript> Dialogs;
    int DialogsShown = 0;
    std::vector<QString> FoldersShown;
    int AboutQtShown = 0;
};

}  // namespace kel::test

// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's windows worked from the keyboard: keys go to the widget that
// has the focus, as the window system sends them.
#pragma once

#include "Editorfixture.h"

#include <QApplication>

#include <utility>
#include <vector>

namespace kel::test {

class TKeyboardFixture : public TEditorFixture {
protected:
    void StartActive()
    {
        Start();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A key as the user presses it: to whatever has the focus in the window.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QApplication::activeWindow() != form.get()) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : form.get(), Qt::Key(key), modifiers);
    }
    // A button's mnemonic: the button shows itself pressed for a moment, then clicks.
    void PressMnemonic(int key)
    {
        Press(key, Qt::AltModifier);
        QTest::qWait(250);
    }
    QString Focused() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus->objectName() : QString();
    }
    // Tabs until the named control has the focus; false when Tab never gets there.
    bool TabTo(const QString& name)
    {
        for (int i = 0; i < 20 && Focused() != name; ++i)
            Press(Qt::Key_Tab);
        return Focused() == name;
    }
    // Keys into a dialog the seam shows, to its focused control. The dialog
    // is made the active window first, as a modal one is.
    static void DialogKeys(QDialog* dialog, const std::vector<std::pair<int, Qt::KeyboardModifiers>>& keys,
                           const QString& text = {})
    {
        dialog->activateWindow();
        // The dialog shares its activation with the window it belongs to, so
        // wait for the application's own view of it.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dialog));
        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        if (!text.isEmpty())
            QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // A dialog script that works the dialog with keys, types text and ends with Enter.
    void TypeInDialog(const std::vector<std::pair<int, Qt::KeyboardModifiers>>& keys, const QString& text)
    {
        seam->Dialogs.push_back([keys, text](QDialog* dialog) {
            DialogKeys(dialog, keys, text);
            DialogKeys(dialog, {{Qt::Key_Return, Qt::NoModifier}});
            return int(QDialog::Rejected);  // not pressed: Enter closed it, or a check kept it open
        });
    }
};

}  // namespace kel::test

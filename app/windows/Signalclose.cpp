// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Signalclose.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace kel {

TSignalCloser::TSignalCloser(TClosable& window, QObject* parent) : QObject(parent), Window(window)
{
    WatchSignals();
    // The desktop session ending: the user's close, which the user may
    // cancel, where the session lets us ask; otherwise no question.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            Window.EndWithoutQuestion();
        if (!Window.CloseAsUser() && manager.allowsInteraction())
            manager.cancel();
    });
}

}  // namespace kel

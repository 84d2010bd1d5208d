// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Signalclose.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

namespace kel {

TSignalCloser::TSignalCloser(TClosable& window, QObject* parent) : QObject(parent), Window(window)
{
    if (Signals.GetWatched() >= 0) {
        auto* notifier = new QSocketNotifier(static_cast<qintptr>(Signals.GetWatched()), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &TSignalCloser::Arrived);
    }
    // The desktop session ending: the user's close, which the user may
    // cancel, where the session lets us ask; otherwise no question.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            Window.EndWithoutQuestion();
        if (!Window.CloseAsUser() && manager.allowsInteraction())
            manager.cancel();
    });
}

TSignalCloser::~TSignalCloser() = default;

void TSignalCloser::Arrived()
{
    const int signal = Signals.Arrived();
    if (signal == 0)
        return;
    // Whatever box or loop is open, nothing runs after this: the work is
    // kept, then the signal ends the process as it would have without us.
    Window.EndWithoutQuestion();
    TClosingSignals::EndBy(signal);
}

}  // namespace kel

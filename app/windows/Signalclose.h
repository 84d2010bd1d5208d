// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT (a shutdown, a closed terminal, Ctrl+C) end
// the editor at once and without a question, since no one may be there to
// answer one: the window's EndWithoutQuestion keeps the work, then the
// process ends by the signal as it would have. The end of the desktop
// session closes the window as the user does where the session lets it ask,
// and without a question where it does not.
#pragma once

#include "platform/Closingsignals.h"

#include <QObject>

namespace kel {

// What the closer ends: a window that closes as the user closes it, or at
// once keeping the work, when no one may be there to answer a question.
class TClosable {
public:
    virtual ~TClosable() = default;
    // False when the window stays open (the user kept it).
    virtual bool CloseAsUser() = 0;
    virtual void EndWithoutQuestion() = 0;
};

class TSignalCloser : public QObject {
public:
    // Installed for its lifetime, which parent bounds; the signals' earlier
    // handling comes back after.
    TSignalCloser(TClosable& window, QObject* parent);
    ~TSignalCloser() override;
    TSignalCloser(const TSignalCloser&) = delete;
    TSignalCloser& operator=(const TSignalCloser&) = delete;

private:
    void Arrived();

    TClosable& Window;
    TClosingSignals Signals;
};

}  // namespace kel

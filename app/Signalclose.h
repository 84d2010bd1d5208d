// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) and the
// end of the desktop session close the window as the user's close does:
// unsaved edits are asked about and the catalogue is written, instead of the
// process ending where it stands.
#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace kel {

class TSignalCloser : public QObject {
public:
    // Installed for its lifetime; the signals' earlier handling comes back after.
    explicit TSignalCloser(QWidget* window);
    ~TSignalCloser() override;
    TSignalCloser(const TSignalCloser&) = delete;
    TSignalCloser& operator=(const TSignalCloser&) = delete;

private:
    void Arrived();

    QWidget* Window;
    QSocketNotifier* Notifier = nullptr;
};

}  // namespace kel

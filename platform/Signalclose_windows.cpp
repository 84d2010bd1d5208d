// Windows sends a window program no closing signals: the end of the
// session reaches it as Qt's commitDataRequest, which the closer watches on
// every platform.
#include "app/windows/Signalclose.h"

namespace kel {

void TSignalCloser::WatchSignals() {}

TSignalCloser::~TSignalCloser() = default;

void TSignalCloser::Arrived() {}

}  // namespace kel

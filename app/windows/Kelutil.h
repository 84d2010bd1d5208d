// Dialog placement.
#pragma once

class QWidget;

namespace kel {

// Places form centrally over owner (over the screen without one); the result
// is not clamped to the screen.
void CentreOver(QWidget* form, const QWidget* owner);

}  // namespace kel

// Errors of the pointer list.
#pragma once

#include "Sysutils.h"

namespace kel {

class EListError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace kel

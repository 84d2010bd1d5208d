// Errors of the pointer list.
#pragma once

#include "config/Kelconfig_export.h"

#include "Sysutils.h"

namespace kel {

class KELCONFIG_EXPORT EListError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace kel

#pragma once

#include "SysResult.h"

#include <string>

namespace platform {

/// Reads an environment variable of the process. An unset or empty variable
/// is a failure with the system's error code. "PATH" is given in the
/// Windows form on every platform: entries separated by ";".
SysResult GetEnvironmentValue(const std::string& name, std::string& value);

/// Sets an environment variable of the process ("PATH" in the Windows form).
SysResult SetEnvironmentValue(const std::string& name, const std::string& value);

}  // namespace platform

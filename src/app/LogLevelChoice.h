#pragma once
#include <string>

#include "app/CommandLine.h"
#include "engine/base/Log.h"

namespace InkApp {

/// The environment variable that sets the log level when --log-level is not given.
inline constexpr const char* LOG_LEVEL_VARIABLE = "INK_LOG_LEVEL";

/// The log level of a run: --log-level, else the environment value (null: unset), else warning.
/// A value of the variable that names no level is ignored and described in warning.
Ink::LogLevel ChooseLogLevel(const CommandLine& options, const char* environment, std::string& warning);

}  // namespace InkApp

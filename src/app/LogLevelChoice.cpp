#include "app/LogLevelChoice.h"

namespace InkApp {

Ink::LogLevel ChooseLogLevel(const CommandLine& options, const char* environment, std::string& warning) {
    Ink::LogLevel level = Ink::LogLevel::Info;
    // The parser has checked the option's value already.
    if (!options.logLevel.empty() && Ink::Log::ParseLevel(options.logLevel, level)) return level;
    if (environment && *environment) {
        if (Ink::Log::ParseLevel(environment, level)) return level;
        warning = std::string(LOG_LEVEL_VARIABLE) + "='" + environment +
                  "' names no log level (error, warning, info, debug); it is ignored";
    }
    // The window too: a normal run's standard error stays quiet unless something is wrong.
    return Ink::LogLevel::Warning;
}

}  // namespace InkApp

/*
 * Picks the log level from the first source that gives a valid one: option, environment, then kind
 * of run.
 */
#include "app/LogLevelChoice.h"

namespace InkApp {

Ink::LogLevel ChooseLogLevel(const CommandLine& options, const char* environment, std::string& warning) {
    Ink::LogLevel level = Ink::LogLevel::Info;
    // The parser has checked the option's value already.
    if (!options.logLevel.empty() && Ink::Log::ParseLevel(options.logLevel, level)) return level;
    // An empty variable counts as unset and gives no warning; an unknown name sets the warning and
    // falls through to the default.
    if (environment && *environment) {
        if (Ink::Log::ParseLevel(environment, level)) return level;
        warning = std::string(LOG_LEVEL_VARIABLE) + "='" + environment +
                  "' names no log level (error, warning, info, debug); it is ignored";
    }
    const bool window = !options.headless && !options.autoplay && !options.listTaps && options.command.empty();
    return window ? Ink::LogLevel::Info : Ink::LogLevel::Warning;
}

}  // namespace InkApp

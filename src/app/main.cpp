#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "app/LogLevelChoice.h"
#include "app/SaveAwayCommand.h"
#include "app/SceneCatalog.h"
#include "app/SchemaCommand.h"
#include "devtools/UnitTestCommand.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "services/SaveCommand.h"

int main(int argc, char** argv) {
    InkApp::CommandLine options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "inkconvoy: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        if (!options.assetDir.empty()) Ink::Resources::SetRoot(options.assetDir);
        std::fputs(InkApp::CommandLine::Usage(InkApp::SceneCatalog::List()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(InkApp::CommandLine::Version().c_str());
        return 0;
    }
    std::string warning;
    Ink::Log::SetMinimumLevel(InkApp::ChooseLogLevel(options, std::getenv(InkApp::LOG_LEVEL_VARIABLE), warning));
    if (!warning.empty()) Ink::Log::Warning(warning);
    if (InkApp::SaveAwayCommand::Matches(options.command))
        return InkApp::SaveAwayCommand::Run(options.command, options.dataDir, std::cout, std::cerr);
    if (InkApp::SchemaCommand::Matches(options.command)) return InkApp::SchemaCommand::Run(options.command.at(1));
    if (!options.command.empty() && options.command[0] == "check") return InkApp::RunContentCheck(options.assetDir);
    if (options.unitTests)
        return TamCore::UnitTest::UnitTestCommand::Run(options.unitTestsDir.empty() ? options.dataDir : options.unitTestsDir);
    if (!options.command.empty()) return TamCore::SaveCommand::Run(options.command, options.dataDir, options.yes);
#if defined(__EMSCRIPTEN__)
    // The browser runs the frames after main has returned: the app and its options outlive it.
    static const InkApp::CommandLine s_options = options;
    return (new InkApp::GameApp(s_options))->Run();
#else
    return InkApp::GameApp(options).Run();
#endif
}

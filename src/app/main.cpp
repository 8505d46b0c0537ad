#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "services/SaveCommand.h"

int main(int argc, char** argv) {
    InkApp::CommandLine options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "inkconvoy: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(InkApp::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.command.empty() && options.command[0] == "check") return InkApp::RunContentCheck(options.assetDir);
    if (!options.command.empty()) return TamCore::SaveCommand::Run(options.command, options.dataDir, options.yes);
    return InkApp::GameApp(options).Run();
}

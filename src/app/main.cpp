#include <cstdio>
#include <string>

#include "app/CommandLine.h"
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
    if (!options.command.empty()) return TamCore::SaveCommand::Run(options.command, options.dataDir, options.yes);
#if defined(__EMSCRIPTEN__)
    // The browser runs the frames after main has returned: the app and its options outlive it.
    static const InkApp::CommandLine s_options = options;
    return (new InkApp::GameApp(s_options))->Run();
#else
    return InkApp::GameApp(options).Run();
#endif
}

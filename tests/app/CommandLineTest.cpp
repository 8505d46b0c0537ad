#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/LogLevelChoice.h"

using InkApp::CommandLine;

namespace {

// Takes the list by value because it puts a program name in front: the parser gets the same layout
// as main(), with the real words from index 1 on. The options come back even when parsing fails,
// so a caller that cares must look at error.
CommandLine Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "inkconvoy");
    CommandLine options;
    // A refusal that leaves no text is given some here, so a test that expects an empty error
    // can't mistake it for success.
    if (!options.Parse(static_cast<int>(args.size()), args.data(), error) && error.empty()) error = "(no message)";
    return options;
}

TEST(CommandLine, RefusesBadWordsAndOptionsOutsideTheirMode) {
    // The message is a fragment, not the whole text, so wording may change as long as the
    // offending word or the accepted range is still named.
    struct Case { std::vector<const char*> args; const char* message; };
    const Case cases[] = {
        {{"--frob"}, "--frob"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-1"}, "from 0"},
        {{"--frames", "0x10"}, "from 0"},
        {{"--frames", "true"}, "from 0"},
        {{"--seed", "4294967296"}, "to 4294967295"},
        {{"--level", "-1"}, "--level"},
        {{"--stage", "one"}, "--stage"},
        {{"--autoplay", "--fights", "0"}, "from 1"},
        {{"--tap", "Play"}, "NAME@FRAME"},
        {{"--tap", "@3"}, "NAME@FRAME"},
        {{"--tap", "Play@0"}, "NAME@FRAME"},
        {{"--screenshot", "shot.jpg"}, ".png"},
        {{"--data-dir", ""}, "folder"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--fights", "2"}, "--fights only applies with --autoplay"},
        {{"--report", "-"}, "--report only applies with --autoplay"},
        {{"--yes"}, "--yes only applies to 'save reset'"},
        {{"save", "dump", "--yes"}, "--yes only applies to 'save reset'"},
        {{"save"}, "save"},
        {{"save", "frob"}, "frob"},
        {{"save", "dump", "--headless"}, "--headless does not apply to 'save dump'"},
        {{"--frames", "3", "--", "save", "dump"}, "save"},
        {{"--unit-tests", "--autoplay"}, "--autoplay does not apply to --unit-tests"},
        {{"--unit-tests", "save", "dump"}, "--unit-tests does not apply to 'save dump'"},
        {{"schema"}, "DIR"},
        {{"schema", "out", "--headless"}, "--headless does not apply to 'schema'"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const char* a : c.args) trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        std::string error;
        Parse(c.args, error);
        // This proves the refusal as well as its wording: an accepted line leaves error empty, and
        // no fragment in the table can be found in an empty string.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(CommandLine, ReadsEveryFormOfTheOptions) {
    std::string error;
    // Mixes "--name value" with "--name=value". A tap splits at its last '@', so "A@B@5" is the
    // name "A@B" at frame 5. The leading zero of "010" must not make it octal, and the later 12
    // replaces it. The closing "--" with nothing behind it is accepted.
    CommandLine o = Parse({"--frames=010", "--seed", "7", "--tap", "A@B@5", "--tap=Play@2", "--autoplay", "--fights", "3",
                           "--report=-", "--level", "2", "--stage", "1", "--log-level=debug", "--frames", "12", "--"},
                          error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(o.frames, 12) << "the last of a repeated option counts, in decimal";
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.taps, (std::vector<std::pair<std::string, int64_t>>{{"A@B", 5}, {"Play", 2}}));
    EXPECT_EQ(o.fights, 3);
    EXPECT_EQ(o.report, "-");
    EXPECT_EQ(o.level, 2);
    EXPECT_EQ(o.stage, 1);
    EXPECT_EQ(o.logLevel, "debug");

    // Options may stand before the command words, after them, or on both sides; the command itself
    // collects just "save" and "reset".
    CommandLine save = Parse({"--data-dir", "/tmp/d", "save", "reset", "--yes", "--log-level", "error"}, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(save.command, (std::vector<std::string>{"save", "reset"}));
    EXPECT_TRUE(save.yes);
    EXPECT_EQ(save.dataDir, "/tmp/d");

    CommandLine units = Parse({"--unit-tests"}, error);
    EXPECT_TRUE(units.unitTests);
    EXPECT_EQ(units.unitTestsDir, "") << "no folder: the data folder";
    // The folder after --unit-tests is optional: a plain word that follows is taken as the folder,
    // and the next option is still read as an option.
    units = Parse({"--unit-tests", "/tmp/r", "--log-level", "error"}, error);
    EXPECT_TRUE(units.unitTests);
    EXPECT_EQ(units.unitTestsDir, "/tmp/r");
    EXPECT_EQ(units.logLevel, "error");
    EXPECT_FALSE(Parse({"--headless"}, error).unitTests);

    const CommandLine schema = Parse({"schema", "out", "--log-level", "error"}, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(schema.IsCommand({"schema", "out"}));
    EXPECT_TRUE(Parse({"--watch"}, error).watch);
    EXPECT_FALSE(Parse({}, error).watch);
    EXPECT_TRUE(Parse({"--headless", "--help"}, error).help);
    EXPECT_TRUE(Parse({"--version"}, error).version);
    EXPECT_EQ(error, "");
    // rfind with position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(CommandLine::Version().rfind("inkconvoy ", 0), 0u);
    const std::string usage = CommandLine::Usage();
    for (const char* word : {"--list-taps", "--unit-tests", "--log-level", "INK_LOG_LEVEL", "save reset", "Exit codes"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

TEST(CommandLine, LogLevelComesFromTheOptionThenTheVariableThenTheMode) {
    using Ink::LogLevel;
    // A null env stands for a variable that isn't set; warned tells whether the choice must leave
    // a warning text behind.
    struct Case { std::vector<const char*> args; const char* env; LogLevel level; bool warned; };
    const Case cases[] = {
        {{}, nullptr, LogLevel::Warning, false},
        {{"--headless"}, nullptr, LogLevel::Warning, false},
        {{"--autoplay"}, nullptr, LogLevel::Warning, false},
        {{"save", "dump"}, nullptr, LogLevel::Warning, false},
        {{"--headless"}, "debug", LogLevel::Debug, false},
        {{"--log-level", "error"}, "debug", LogLevel::Error, false},
        {{"--headless"}, "chatty", LogLevel::Warning, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        std::string error, warning;
        CommandLine o = Parse(c.args, error);
        ASSERT_EQ(error, "");
        // With "--log-level error" and the variable at "debug" the result is Error, so the option
        // wins. The unknown "chatty" falls back to Warning and says so, where an unset variable
        // gives the same level silently.
        EXPECT_EQ(InkApp::ChooseLogLevel(o, c.env, warning), c.level);
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
    }
}

}  // namespace

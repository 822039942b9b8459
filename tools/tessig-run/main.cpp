// tessig-run: the command-line host. It loads the plug-in as the test executive does, through
// the same interfaces and the reference host objects, and lists, performs, loads and queries.
#include <clocale>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/com/Error.h"
#include "tessig-run/Commands.h"
#include "tessig-run/Options.h"

using namespace tessig_run;

int main(int argc, char** argv) {
    // Reports, instructions and messages follow the user's locale; what goes to the analyzer
    // and into stored documents is written without it.
    std::setlocale(LC_ALL, "");
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        // The one line that says what is wrong, and where the whole usage is.
        std::fprintf(stderr, "tessig-run: %s\nsee `tessig-run --help`\n", e.what());
        return exitUsage;
    }
    if (options.Help) {
        std::fputs(UsageText(), stdout);
        return exitPassed;
    }
    try {
        if (options.Command == "list") return List(options);
        if (options.Command == "perform") return Perform(options);
        if (options.Command == "load") return Load(options);
        return Query(options);
    } catch (const CommandError& e) {
        // A command line found wrong only once its files or the catalogue were looked at is a
        // usage error all the same, and says so the same way.
        std::fprintf(stderr, "tessig-run: %s\n%s", e.what(), e.Code() == exitUsage ? "see `tessig-run --help`\n" : "");
        return e.Code();
    } catch (const com::Error& e) {
        std::fprintf(stderr, "tessig-run: %s (%s)\n", e.Description().c_str(), com::HexNumber(e.Number()).c_str());
        return exitError;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tessig-run: %s\n", e.what());
        return exitError;
    }
}

#include "tessig-run/Options.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace tessig_run {
namespace {

int32_t ToNumber(const std::string& option, const std::string& text, int32_t low, int32_t high) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw std::invalid_argument(option + " needs a number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

// A number of seconds ("10", "0.5"), read without the user's locale, in milliseconds from 100
// to one hour.
int32_t ToMilliseconds(const std::string& option, const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(value >= 0.1 && value <= 3600))
        throw std::invalid_argument(option + " needs a number of seconds from 0.1 to 3600, not \"" + text + "\"");
    return static_cast<int32_t>(value * 1000 + 0.5);
}

// Whether the path ends with the extension, as the report writer tells its kinds apart.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool ReportIsHtml(const std::string& path) { return EndsWith(path, ".html") || EndsWith(path, ".htm"); }

const char* UsageText() {
    return "usage: tessig-run <command> [options]\n"
           "  list                          list the test catalogue of the plug-in\n"
           "  perform --test ID [options]   perform one test type\n"
           "      --config FILE             apply a stored configuration (a \"PlugInData\" element)\n"
           "      --standard NAME           select a standard of the element (repeatable; default: all)\n"
           "      --port N                  the analyzer's serial port number (default: scan all)\n"
           "      --simulator               use the built-in analyzer simulator\n"
           "      --sim-model K40DP|K30D    its model\n"
           "      --sim-option KEY=VALUE    its settings and faults (see analyzer-sim --help)\n"
           "      --operator SCRIPT         the operator's actions, one a line\n"
           "      --interactive             show the guide in the terminal and take keys\n"
           "      --patience SECONDS        how long a scripted press waits for its item to become\n"
           "                                enabled while a run goes on (default 10)\n"
           "      --out DOCUMENT.xml        save the performed element (into a folder that exists)\n"
           "      --report FILE.html|.htm|.txt   print its report\n"
           "      (both are checked before the run: a file, not a folder or a FIFO, in a folder that\n"
           "      can be written; a run that completes nothing leaves existing files as they are)\n"
           "  load DOCUMENT.xml [--report FILE]   load a saved document and print its report\n"
           "  query --port N                look for the analyzer on one port\n"
           "Operator script actions: press start|stop|next|previous|skip|na|abort|<item id>, wait-result\n"
           "  (while a run runs or starts), wait-status TEXT [SECONDS] (default 30), sleep MS,\n"
           "  answer ok|yes|no|cancel, verdict pass|fail, type TEXT; # comments.\n"
           "Errors reported while loading are shown on stderr; perform refuses a configuration that reported one.\n"
           "The first SIGINT, SIGTERM or SIGHUP stops the run (the analyzer goes back to local) and saves nothing;\n"
           "  a second one ends the program at once.\n"
           "Without --operator or --interactive, a test that needs the operator's verdict or Stop is refused\n"
           "  (exit 2); other tests are started, waited for and left with Next.\n"
           "Exit codes: 0 passed or done, 1 the device failed the test, 2 usage, 3 plug-in not loadable,\n"
           "  4 unknown test type, 5 malformed document, configuration or script (or a script step that\n"
           "  cannot be done, or a script that ended while the run went on), 6 no analyzer, 7 other error\n"
           "  (an output file that cannot be written), 8 the run was aborted or ended without a result,\n"
           "  9 a file named on the command line cannot be read (--config, --operator, load's document),\n"
           "  129/130/143 interrupted by SIGHUP/SIGINT/SIGTERM.\n";
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    if (argc < 2) throw std::invalid_argument("no command given");
    options.Command = argv[1];
    for (int i = 1; i < argc; ++i) options.CommandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    if (options.Command == "--help" || options.Command == "-h" || options.Command == "help") {
        options.Help = true;
        return options;
    }
    if (options.Command != "list" && options.Command != "perform" && options.Command != "load" &&
        options.Command != "query")
        throw std::invalid_argument("unknown command \"" + options.Command + "\"");

    bool havePort = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--test") {
            options.TestID = ToNumber(arg, value(), 1, 1000000);
        } else if (arg == "--config") {
            options.ConfigFile = value();
        } else if (arg == "--standard") {
            options.Standards.push_back(value());
        } else if (arg == "--port") {
            options.Port = ToNumber(arg, value(), 1, 256);
            havePort = true;
        } else if (arg == "--simulator") {
            options.Simulator = true;
        } else if (arg == "--sim-model") {
            options.SimModel = value();
            if (options.SimModel != "K40DP" && options.SimModel != "K30D")
                throw std::invalid_argument("--sim-model is K40DP or K30D");
        } else if (arg == "--sim-option") {
            options.SimOptions.push_back(value());
        } else if (arg == "--operator") {
            options.OperatorScript = value();
        } else if (arg == "--patience") {
            options.Patience = ToMilliseconds(arg, value());
        } else if (arg == "--interactive") {
            options.Interactive = true;
        } else if (arg == "--out") {
            options.OutFile = value();
        } else if (arg == "--report") {
            options.ReportFile = value();
        } else if (!arg.empty() && arg[0] != '-' && options.Command == "load" && options.Document.empty()) {
            options.Document = arg;
        } else {
            throw std::invalid_argument("unknown option \"" + arg + "\"");
        }
    }
    if (options.Help) return options;
    if (options.Command == "perform") {
        if (!options.TestID) throw std::invalid_argument("perform needs --test ID");
        if (havePort && options.Simulator) throw std::invalid_argument("--port and --simulator exclude each other");
        if (!options.OperatorScript.empty() && options.Interactive)
            throw std::invalid_argument("--operator and --interactive exclude each other");
    }
    if (options.Command == "load" && options.Document.empty()) throw std::invalid_argument("load needs a document");
    if (!options.ReportFile.empty() && !ReportIsHtml(options.ReportFile) && !EndsWith(options.ReportFile, ".txt"))
        throw std::invalid_argument("--report writes FILE.html, FILE.htm or FILE.txt, not \"" + options.ReportFile + "\"");
    if (options.Command == "query" && !havePort) throw std::invalid_argument("query needs --port N");
    return options;
}

}  // namespace tessig_run

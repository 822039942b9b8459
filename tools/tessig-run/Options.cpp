/*
 * Turns the command line of tessig-run into an Options value and throws std::invalid_argument for
 * anything that cannot make a run: an unknown command or option, a value out of its range, an
 * option the command does not take, options that exclude each other, or two files named as one.
 * ParseOptions reads the arguments in a single pass and collects the names of the options given.
 * The checks that need every option follow that pass in a fixed order: options not taken, then
 * each command's own needs and the report's extension, then files named twice. UsageText is the
 * help text.
 */
#include "tessig-run/Options.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "host/CRegistry.h"
#include "platform/com/FileWrite.h"
#include "platform/com/Text.h"

namespace tessig_run {
namespace {

// from_chars takes no leading blank or plus sign and stops at the first character that is not a
// digit. The end check then refuses " 5", "+5" and "5x" as well as overflow (ec is
// result_out_of_range). For example ToNumber("--port", "257", 1, 256) throws.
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
    // The negated range test also refuses a NaN, because every comparison with NaN is false.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(value >= 0.1 && value <= 3600))
        throw std::invalid_argument(option + " needs a number of seconds from 0.1 to 3600, not \"" + text + "\"");
    // Rounds to the nearest millisecond: "1.2345" gives 1234.5 + 0.5, which truncates to 1235.
    return static_cast<int32_t>(value * 1000 + 0.5);
}

// Whether the path ends with the extension, in any letter case ("R.HTML" is a page too), as the
// report writer tells its kinds apart.
bool EndsWith(const std::string& text, const std::string& end) {
    // The path must be longer than the extension, so a bare ".html" is not a page.
    return text.size() > end.size() && com::EqualsNoCase(std::string_view(text).substr(text.size() - end.size()), end);
}

// The options each command takes; one it does not take is a usage error rather than passed
// over without a word (a query asks a serial port, and has no simulator).
struct CommandOptions {
    const char* Command;
    const char* Takes;  // in words, for the message
    std::vector<std::string> Options;
};
// The option names here must match the spellings ParseOptions gathers. perform lists every option
// the parser knows, so its empty Takes never reaches a message. list takes none, so any "--"
// option after list is refused.
const CommandOptions kCommandOptions[] = {
    {"list", "no options", {}},
    {"perform", "",
     {"--test", "--config", "--standard", "--port", "--simulator", "--sim-model", "--sim-option", "--operator",
      "--patience", "--interactive", "--out", "--report"}},
    {"load", "a document and --report FILE only", {"--report"}},
    {"query", "--port N only", {"--port"}},
};

void RefuseOptionsNotTaken(const std::string& command, const std::vector<std::string>& given) {
    for (const CommandOptions& takes : kCommandOptions) {
        if (command != takes.Command) continue;
        // Only arguments longer than "--" and other than --help are gathered, so "-h", option
        // values and load's document never reach this lookup.
        for (const std::string& option : given)
            if (std::find(takes.Options.begin(), takes.Options.end(), option) == takes.Options.end())
                throw std::invalid_argument(command + " takes " + takes.Takes + ", not " + option);
    }
}

// Whether two paths name one file: the same file as it exists (also through a link or a hard
// link), or, where it does not exist yet, the same file that a write would make: "./", ".."
// and links (one that points nowhere yet included) resolved.
bool SameFile(const std::string& one, const std::string& other) {
    struct stat a {}, b {};
    // When both paths exist, device and inode decide, so a symbolic or hard link to the same file
    // counts as that file.
    if (::stat(one.c_str(), &a) == 0 && ::stat(other.c_str(), &b) == 0) return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // For a path that does not exist yet, the target com::WriteTarget gives is made absolute and
    // weakly_canonical. That resolves the part that exists and normalises the rest, so "./r.html"
    // and "r.html" compare equal.
    auto resolved = [](const std::string& path, std::error_code& ec) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(com::WriteTarget(path), ec), ec);
    };
    std::error_code ec, ec2;
    auto first = resolved(one, ec);
    auto second = resolved(other, ec2);
    // If either path cannot be resolved, the paths are compared as written.
    if (ec || ec2) return one == other;
    return first == second;
}

// A file the command writes must not be one it reads or writes besides: the second write, or the
// report written over the document it was made of, would leave only one of them. (A --config
// read from the document that --out then replaces is allowed: the run re-saves what it was
// configured from.)
void RefuseOneFileNamedTwice(const Options& options) {
    struct Named {
        const char* What;
        const std::string* Path;
        bool Written;
    };
    // The order matters: the skip below relies on --out coming before --config in this array.
    const Named named[] = {{"--out", &options.OutFile, true},
                           {"--report", &options.ReportFile, true},
                           {"--config", &options.ConfigFile, false},
                           {"--operator", &options.OperatorScript, false},
                           {"the document", &options.Document, false}};
    // Each unordered pair is visited once (j > i): ten pairs for these five names.
    for (size_t i = 0; i < std::size(named); ++i)
        for (size_t j = i + 1; j < std::size(named); ++j) {
            const Named& a = named[i];
            const Named& b = named[j];
            // Two files that are only read may be the same; a conflict needs at least one written
            // file.
            if (!a.Written && !b.Written) continue;
            // An empty path means the option was not given.
            if (a.Path->empty() || b.Path->empty()) continue;
            // Only the (--out, --config) pair is exempt. --report naming the --config file is
            // still refused.
            if (a.Path == &options.OutFile && b.Path == &options.ConfigFile) continue;
            if (SameFile(*a.Path, *b.Path))
                throw std::invalid_argument(std::string(a.What) + " and " + b.What + " name one file (" + *b.Path +
                                            "): give each its own");
        }
    // The command writes the registry as it ends, under its lock file: an output saved there
    // would be overwritten by the registry, or leave a registry that no later command can read.
    // (A registry without a place is refused once the command starts.)
    const std::string registry = tessig::CRegistry::StorePath();
    // With no registry path, nothing can collide with it; that case is refused later, once the
    // command starts.
    if (registry.empty()) return;
    const std::string lock = tessig::CRegistry::LockPath(registry);
    for (const Named& output : named) {
        if (!output.Written || output.Path->empty()) continue;
        if (SameFile(*output.Path, registry))
            throw std::invalid_argument(std::string(output.What) + " names the registry file (" + registry +
                                        ", TESSIG_REGISTRY), which the command writes itself: give it a file of its own");
        if (SameFile(*output.Path, lock))
            throw std::invalid_argument(std::string(output.What) + " names the registry's lock file (" + lock +
                                        "), which the command uses itself: give it a file of its own");
    }
}

}  // namespace

// Any other extension that ParseOptions lets through is ".txt", so this also picks the text
// report.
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
           "      --report FILE.html|.htm|.txt   print its report (the extension in any letter case)\n"
           "      (both are checked before the run: a file, not a folder or a FIFO, in a folder that\n"
           "      can be written, each its own and not the registry's; a run that completes nothing leaves\n"
           "      existing files as they are)\n"
           "  load DOCUMENT.xml [--report FILE]   load a saved document and print its report\n"
           "  query --port N                look for the analyzer on one port\n"
           "Operator script actions: press start|stop|next|previous|skip|na|abort|<item id>, wait-result\n"
           "  (while a run runs or starts), wait-status TEXT [SECONDS] (default 30), sleep MS,\n"
           "  answer ok|yes|no|cancel, verdict pass|fail, type TEXT; # comments; a TEXT in double quotes\n"
           "  is the text inside them (wait-status \"Test in progress\" 5).\n"
           "Errors reported while loading are shown on stderr; perform refuses a configuration that reported one.\n"
           "The first SIGINT, SIGTERM or SIGHUP stops the run (the analyzer goes back to local) and saves nothing;\n"
           "  a second one ends the program at once.\n"
           "Without --operator or --interactive, a test that needs the operator's verdict or Stop is refused\n"
           "  (exit 2); other tests are started, waited for and left with Next.\n"
           "Exit codes: 0 passed or done, 1 the device failed the test, 2 usage, 3 plug-in not loadable,\n"
           "  4 unknown test type, 5 malformed document, configuration or script (or a script step that\n"
           "  cannot be done, or a script that ended while the run went on), 6 no analyzer, 7 other error\n"
           "  (an output file that cannot be written), 8 the run was aborted or ended without a result,\n"
           "  9 a file named on the command line cannot be read (--config, --operator, load's document: a\n"
           "  file or a pipe, at most 512 MiB),\n"
           "  129/130/143 interrupted by SIGHUP/SIGINT/SIGTERM.\n";
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    if (argc < 2) throw std::invalid_argument("no command given");
    options.Command = argv[1];
    // The arguments after the program name are joined with single spaces and no quoting, so an
    // argument that holds a blank cannot be told apart afterwards.
    for (int i = 1; i < argc; ++i) options.CommandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    // The help command returns before any other check, so "tessig-run help --bogus" is not an
    // error.
    if (options.Command == "--help" || options.Command == "-h" || options.Command == "help") {
        options.Help = true;
        return options;
    }
    if (options.Command != "list" && options.Command != "perform" && options.Command != "load" &&
        options.Command != "query")
        throw std::invalid_argument("unknown command \"" + options.Command + "\"");

    bool havePort = false;
    std::vector<std::string> given;  // the options, by name
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // The name is pushed before value() consumes the next argument, so a value such as
        // "--standard --x" is never mistaken for an option. A bare "--" is not gathered and falls
        // through to "unknown option".
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0 && arg != "--help") given.push_back(arg);
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        // A file name: an empty one would name no file, and a run would save nowhere unseen.
        auto fileName = [&]() -> std::string {
            std::string name = value();
            if (name.empty()) throw std::invalid_argument(arg + " needs a file name, not an empty one");
            return name;
        };
        // --help anywhere sets Help, but the loop goes on, so an unknown option after it still
        // throws. Once the loop ends, Help skips every later check.
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--test") {
            options.TestID = ToNumber(arg, value(), 1, 1000000);
        } else if (arg == "--config") {
            options.ConfigFile = fileName();
        } else if (arg == "--standard") {
            options.Standards.push_back(value());
        } else if (arg == "--port") {
            // The range is 1 to 256, so 0 can never come from the command line.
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
            options.OperatorScript = fileName();
        } else if (arg == "--patience") {
            options.Patience = ToMilliseconds(arg, value());
        } else if (arg == "--interactive") {
            options.Interactive = true;
        } else if (arg == "--out") {
            options.OutFile = fileName();
        } else if (arg == "--report") {
            options.ReportFile = fileName();
        } else if (options.Command == "load" && options.Document.empty() && (arg.empty() || arg[0] != '-')) {
            if (arg.empty()) throw std::invalid_argument("load needs a document's file name, not an empty one");
            options.Document = arg;
        } else {
            throw std::invalid_argument("unknown option \"" + arg + "\"");
        }
    }
    if (options.Help) return options;
    // This runs only after the loop, so an unknown option or a bad value is reported before an
    // option the command does not take.
    RefuseOptionsNotTaken(options.Command, given);
    if (options.Command == "perform") {
        if (!options.TestID) throw std::invalid_argument("perform needs --test ID");
        // havePort, not the value of Port, records that --port was given.
        if (havePort && options.Simulator) throw std::invalid_argument("--port and --simulator exclude each other");
        if (!options.OperatorScript.empty() && options.Interactive)
            throw std::invalid_argument("--operator and --interactive exclude each other");
    }
    if (options.Command == "load" && options.Document.empty()) throw std::invalid_argument("load needs a document");
    // This applies to every command that takes --report, load included. The comparison ignores
    // case, so "R.TXT" is accepted.
    if (!options.ReportFile.empty() && !ReportIsHtml(options.ReportFile) && !EndsWith(options.ReportFile, ".txt"))
        throw std::invalid_argument("--report writes FILE.html, FILE.htm or FILE.txt, not \"" + options.ReportFile + "\"");
    // Without --port, query has no port to ask; unlike perform, it does not scan.
    if (options.Command == "query" && !havePort) throw std::invalid_argument("query needs --port N");
    // This check comes last, because it reads the file system and the registry's path, and it only
    // makes sense once every file option is known.
    RefuseOneFileNamedTwice(options);
    return options;
}

}  // namespace tessig_run

#pragma once
// The command line of tessig-run.
#include <cstdint>
#include <string>
#include <vector>

namespace tessig_run {

// Exit codes: what a calling script can tell apart.
enum ExitCode {
    exitPassed = 0,          // done; a performed test passed (or was marked N/A)
    exitFailed = 1,          // a performed test failed its limits (or the operator failed it)
    exitUsage = 2,           // the command line is wrong
    exitPlugIn = 3,          // the plug-in cannot be loaded or initialised
    exitUnknownTest = 4,     // no template for the test type id
    exitBadDocument = 5,     // a malformed document, configuration or script
    exitNoAnalyzer = 6,      // no analyzer answered
    exitError = 7,           // any other failure (an output file that cannot be written among them)
    exitNotCompleted = 8,    // the run was aborted or ended without a result
    exitUnreadable = 9,      // a file named on the command line cannot be read (missing, a folder, no permission)
    // An interrupted run ends with 128 + the signal: 129 SIGHUP, 130 SIGINT, 143 SIGTERM.
};

struct Options {
    std::string Command;                 // list, perform, load, query
    std::string CommandLine;             // the arguments as given, for the report's heading
    int32_t TestID = 0;
    std::string ConfigFile;
    std::vector<std::string> Standards;
    int32_t Port = 0;
    bool Simulator = false;
    std::string SimModel = "K40DP";
    std::vector<std::string> SimOptions;
    std::string OperatorScript;
    bool Interactive = false;
    // How long a scripted press waits for its toolbar item to become enabled while a run goes
    // on (milliseconds).
    int32_t Patience = 10000;
    std::string OutFile;
    std::string ReportFile;
    std::string Document;                // load
    bool Help = false;
};

// Parses argv; a wrong command line is a std::invalid_argument with the reason.
Options ParseOptions(int argc, char** argv);
const char* UsageText();
// A report path that names an HTML page (.html, .htm, in any letter case); the other report
// kind is .txt.
bool ReportIsHtml(const std::string& path);

}  // namespace tessig_run

// analyzer-sim: the analyzer simulator as a program. Prints the device path (or the TCP port)
// on its first line, then answers until it is killed or its standard input closes. Lines typed
// on standard input control it: "discharge" (or "d") discharges the defibrillator.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "analyzer-sim/Options.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;

namespace {

// Prints the fixed usage text, then the option list from OptionHelp(): to stdout for --help and to
// stderr after an unknown argument.
void Usage(std::FILE* to) {
    std::fputs(
        "usage: analyzer-sim [--pty | --tcp PORT] [--model K40DP|K30D] [--serial S] [--firmware F]\n"
        "                    [--energy J] [--biphasic] [--option key=value ...]\n"
        "Prints the pseudo-terminal's device path (or the TCP port) on its first line and answers\n"
        "until killed or until standard input closes. Typing \"discharge\" discharges at once.\n"
        "Without options the discharge happens by itself 3 s after the first \"DREADY\".\n"
        "Options (--option key=value; one --option may take several pairs):\n",
        to);
    std::fputs(OptionHelp().c_str(), to);
    std::fputs("In a fault, CMD is a command name (\"DREADY\"), a whole command (\"DEFLOAD=050\") or ESC.\n", to);
}

}  // namespace

int main(int argc, char** argv) {
    bool useTcp = false;
    int tcpPort = 0;
    Simulator sim;
    // The operator takes a few seconds to discharge after the prompt.
    sim.SetAutoDischarge(1, 3000);

    // Any key=value that ApplyOption refuses ends the program at once with exit 2, naming the pair
    // and the error. No later arguments are read.
    auto apply = [&](const std::string& keyValue) {
        std::string error;
        if (ApplyOption(sim, keyValue, error)) return;
        std::fprintf(stderr, "analyzer-sim: %s: %s\n", keyValue.c_str(), error.c_str());
        std::exit(2);
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument by advancing i, so the loop does not read it again as an
        // option; a flag given last, with no value after it, exits with 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "analyzer-sim: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--pty") {
            // Only clears useTcp, so the last of --pty and --tcp wins: "--tcp 5000 --pty" runs on
            // a pseudo-terminal.
            useTcp = false;
        } else if (arg == "--tcp") {
            std::string text = value();
            auto result = std::from_chars(text.data(), text.data() + text.size(), tcpPort);
            // The whole text must be a number: "50x" stops short of the end and is refused, and
            // "-1" parses but fails the range check. Port 0 lets StartTcp pick a free port.
            if (result.ec != std::errc() || result.ptr != text.data() + text.size() || tcpPort < 0 || tcpPort > 65535) {
                std::fprintf(stderr, "analyzer-sim: bad port \"%s\"\n", text.c_str());
                return 2;
            }
            useTcp = true;
        } else if (arg == "--model") {
            apply("model=" + value());
        } else if (arg == "--serial") {
            apply("serial=" + value());
        } else if (arg == "--firmware") {
            apply("firmware=" + value());
        } else if (arg == "--energy") {
            apply("energy=" + value());
        } else if (arg == "--biphasic") {
            apply("type=2");
        } else if (arg == "--option") {
            apply(value());
            while (i + 1 < argc && argv[i + 1][0] != '-' && std::strchr(argv[i + 1], '=')) apply(argv[++i]);
        } else {
            std::fprintf(stderr, "analyzer-sim: unknown argument \"%s\"\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }

    try {
        if (useTcp) std::printf("%u\n", static_cast<unsigned>(sim.StartTcp(static_cast<uint16_t>(tcpPort))));
        else std::printf("%s\n", sim.StartPty().c_str());
        // Flushed at once, so a program reading this output through a pipe gets the path or port
        // before the simulator starts waiting on standard input.
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // A failure to start exits with 1, apart from the argument errors' 2.
        return 1;
    }

    std::string line;
    // End of input or "quit"/"q" ends the loop; any other line is ignored.
    while (std::getline(std::cin, line)) {
        if (line == "discharge" || line == "d") sim.Discharge();
        else if (line == "quit" || line == "q") break;
    }
    sim.Stop();
    return 0;
}

// analyzer-sim: the analyzer simulator as a program. Prints the device path (or the TCP port)
// on its first line, then answers until it is killed or its standard input closes. Lines typed
// on standard input control it: "discharge" (or "d") discharges the defibrillator.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "analyzer-sim/Protocol.h"
#include "analyzer-sim/Simulator.h"

using namespace analyzer_sim;

namespace {

void Usage(std::FILE* to) {
    std::fputs(
        "usage: analyzer-sim [--pty | --tcp PORT] [--model K40DP|K30D] [--serial S] [--firmware F]\n"
        "                    [--energy J] [--biphasic] [--option key=value ...]\n"
        "Prints the pseudo-terminal's device path (or the TCP port) on its first line and answers\n"
        "until killed or until standard input closes. Typing \"discharge\" discharges at once.\n"
        "Options (--option key=value):\n"
        "  type=1|2|3            pulse type of the discharge report (1 monophasic, 2 biphasic, 3 pulsed biphasic)\n"
        "  voltage, current, pw50, pw10          monophasic peak voltage/current, pulse widths 50%/10%\n"
        "  p1pv p1av p1pc p1ac p1pw, p2pv ...    biphasic per-phase peak/average voltage and current, width\n"
        "  energy-out-of-range=1 energy field reads XXX.X\n"
        "  discharge-polls=N     the discharge happens by itself after N DREADY polls (-1: only on \"discharge\")\n"
        "  discharge-delay=MS    ... this long after the last poll\n"
        "  paced, sensed, sensitivity, reading, reading-interval   pacer replies\n"
        "  silent=CMD  error=CMD:CODE  delay=CMD:MS  reply=CMD:TEXT  split=CMD:N  noend=CMD   faults\n",
        to);
}

bool ToNumber(const std::string& text, double& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ToInt(const std::string& text, int& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "CMD:VALUE" -> command and value ("ESC" stands for the escape character).
std::pair<std::string, std::string> CommandAndValue(const std::string& text) {
    auto colon = text.find(':');
    std::string command = text.substr(0, colon);
    if (command == "ESC") command = "\x1b";
    return {command, colon == std::string::npos ? std::string() : text.substr(colon + 1)};
}

struct Options {
    DischargeReport Report;
    PacerValues Pacer;
    int DischargePolls = 1;
    int DischargeDelayMs = 3000;  // the operator discharges a few seconds after the prompt
    std::vector<std::function<void(Simulator&)>> Faults;
};

// Every --option key and what it sets.
bool ApplyOption(Options& o, const std::string& key, const std::string& value) {
    using Setter = std::function<bool(Options&, const std::string&)>;
    auto number = [](double DischargeReport::*field) {
        return Setter([field](Options& o, const std::string& v) { return ToNumber(v, o.Report.*field); });
    };
    auto phase = [](Phase DischargeReport::*which, double Phase::*field) {
        return Setter([which, field](Options& o, const std::string& v) { return ToNumber(v, (o.Report.*which).*field); });
    };
    auto text = [](std::string PacerValues::*field) {
        return Setter([field](Options& o, const std::string& v) { o.Pacer.*field = v; return true; });
    };
    auto fault = [](std::function<bool(Simulator&, const std::string&, const std::string&)> apply) {
        return Setter([apply](Options& o, const std::string& v) {
            auto [command, argument] = CommandAndValue(v);
            o.Faults.push_back([apply, command, argument](Simulator& s) { apply(s, command, argument); });
            return true;
        });
    };
    static const std::map<std::string, Setter> setters = {
        {"type", [](Options& o, const std::string& v) {
             int t = 0;
             if (!ToInt(v, t) || t < 1 || t > 3) return false;
             o.Report.Type = static_cast<PulseType>(t);
             return true;
         }},
        {"energy", number(&DischargeReport::Energy)},
        {"voltage", number(&DischargeReport::PeakVoltage)},
        {"current", number(&DischargeReport::PeakCurrent)},
        {"pw50", number(&DischargeReport::PulseWidth50)},
        {"pw10", number(&DischargeReport::PulseWidth10)},
        {"p1pv", phase(&DischargeReport::Phase1, &Phase::PeakVoltage)},
        {"p1av", phase(&DischargeReport::Phase1, &Phase::AverageVoltage)},
        {"p1pc", phase(&DischargeReport::Phase1, &Phase::PeakCurrent)},
        {"p1ac", phase(&DischargeReport::Phase1, &Phase::AverageCurrent)},
        {"p1pw", phase(&DischargeReport::Phase1, &Phase::PulseWidth)},
        {"p2pv", phase(&DischargeReport::Phase2, &Phase::PeakVoltage)},
        {"p2av", phase(&DischargeReport::Phase2, &Phase::AverageVoltage)},
        {"p2pc", phase(&DischargeReport::Phase2, &Phase::PeakCurrent)},
        {"p2ac", phase(&DischargeReport::Phase2, &Phase::AverageCurrent)},
        {"p2pw", phase(&DischargeReport::Phase2, &Phase::PulseWidth)},
        {"energy-out-of-range", [](Options& o, const std::string& v) {
             o.Report.EnergyOutOfRange = v == "1" || v == "true";
             return true;
         }},
        {"discharge-polls", [](Options& o, const std::string& v) { return ToInt(v, o.DischargePolls); }},
        {"discharge-delay", [](Options& o, const std::string& v) { return ToInt(v, o.DischargeDelayMs); }},
        {"paced", text(&PacerValues::Paced)},
        {"sensed", text(&PacerValues::Sensed)},
        {"sensitivity", text(&PacerValues::Sensitivity)},
        {"reading", text(&PacerValues::Reading)},
        {"reading-interval", [](Options& o, const std::string& v) { return ToInt(v, o.Pacer.StreamIntervalMs); }},
        {"silent", fault([](Simulator& s, const std::string& c, const std::string&) { s.Silence(c); return true; })},
        {"error", fault([](Simulator& s, const std::string& c, const std::string& a) {
             s.ReplyError(c, std::atoi(a.c_str()));
             return true;
         })},
        {"delay", fault([](Simulator& s, const std::string& c, const std::string& a) {
             s.DelayReply(c, std::atoi(a.c_str()));
             return true;
         })},
        {"reply", fault([](Simulator& s, const std::string& c, const std::string& a) { s.SetReply(c, a); return true; })},
        {"split", fault([](Simulator& s, const std::string& c, const std::string& a) {
             s.SplitReply(c, std::atoi(a.c_str()));
             return true;
         })},
        {"noend", fault([](Simulator& s, const std::string& c, const std::string&) { s.OmitLineEnd(c); return true; })},
    };
    auto it = setters.find(key);
    return it != setters.end() && it->second(o, value);
}

}  // namespace

int main(int argc, char** argv) {
    bool useTcp = false;
    int tcpPort = 0;
    Options options;
    Simulator sim;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string {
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
            useTcp = false;
        } else if (arg == "--tcp") {
            useTcp = true;
            if (!ToInt(next(), tcpPort) || tcpPort < 0 || tcpPort > 65535) {
                std::fprintf(stderr, "analyzer-sim: bad port\n");
                return 2;
            }
        } else if (arg == "--model") {
            std::string model = next();
            if (model == "K40DP") sim.SetModel(AnalyzerModel::K40DP);
            else if (model == "K30D") sim.SetModel(AnalyzerModel::K30D);
            else {
                std::fprintf(stderr, "analyzer-sim: model is K40DP or K30D\n");
                return 2;
            }
        } else if (arg == "--serial") {
            sim.SetSerialNumber(next());
        } else if (arg == "--firmware") {
            sim.SetFirmwareVersion(next());
        } else if (arg == "--energy") {
            if (!ApplyOption(options, "energy", next())) {
                std::fprintf(stderr, "analyzer-sim: bad energy\n");
                return 2;
            }
        } else if (arg == "--biphasic") {
            options.Report.Type = PulseType::Biphasic;
        } else if (arg == "--option") {
            // One or more key=value pairs.
            std::vector<std::string> pairs{next()};
            while (i + 1 < argc && argv[i + 1][0] != '-' && std::strchr(argv[i + 1], '=')) pairs.push_back(argv[++i]);
            for (const auto& kv : pairs) {
                auto eq = kv.find('=');
                if (eq == std::string::npos || !ApplyOption(options, kv.substr(0, eq), kv.substr(eq + 1))) {
                    std::fprintf(stderr, "analyzer-sim: bad option \"%s\"\n", kv.c_str());
                    return 2;
                }
            }
        } else {
            std::fprintf(stderr, "analyzer-sim: unknown argument \"%s\"\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }
    sim.SetReport(options.Report);
    sim.SetPacer(options.Pacer);
    sim.SetAutoDischarge(options.DischargePolls, options.DischargeDelayMs);
    for (auto& apply : options.Faults) apply(sim);

    try {
        if (useTcp) std::printf("%u\n", static_cast<unsigned>(sim.StartTcp(static_cast<uint16_t>(tcpPort))));
        else std::printf("%s\n", sim.StartPty().c_str());
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "discharge" || line == "d") sim.Discharge();
        else if (line == "quit" || line == "q") break;
    }
    sim.Stop();
    return 0;
}

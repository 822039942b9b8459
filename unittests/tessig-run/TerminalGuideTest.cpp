// The guide in a terminal (--interactive) under a pseudo-terminal, as a technician sees it:
// one screen redrawn in place, the result rows with their values, units and verdicts as soon
// as the discharge is measured, and the terminal given back as it was, also when interrupted.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <fstream>
#include <cctype>
#include <functional>
#include <vector>
#include <string>
#include <thread>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

class TerminalGuide : public TessigRun {
protected:
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (terminal >= 0) close(terminal);
        if (master >= 0) close(master);
        TessigRun::TearDown();
    }

    void StartOnTerminal(const std::string& arguments, const std::string& environment = "", int columns = 160,
                         int rows = 50) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        std::string command = "cd " + Quote(dir.string()) + " && exec env TESSIG_REGISTRY=" +
                              Quote((dir / "registry.xml").string()) + " TESSIG_LOG_DIR=" + Quote(dir.string()) + " " +
                              environment + " " + Quote((binDir / "tessig-run").string()) + " " + arguments + " 2>" +
                              Quote((dir / "err.txt").string());
        // The terminal's settings are taken before the program can change them. The test holds
        // the program's side of the terminal open too: closed by the program alone it would be
        // released as the program ends, and with it the settings that Restored() looks at.
        ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, &size), 0);
        ASSERT_EQ(tcgetattr(terminal, &before), 0);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(master);
            if (login_tty(terminal) != 0) _exit(127);
            for (int fd = 3; fd < 1024; ++fd) close(fd);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Reads what the program draws until the condition holds on all that was drawn (or the
    // program ended, or the limit passed).
    bool ReadUntil(const std::function<bool(const std::string&)>& condition, int limitMs = 60000) {
        for (int waited = 0; waited < limitMs; waited += 20) {
            if (condition(screen)) return true;
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, 20) > 0) {
                char buffer[4096];
                ssize_t n = read(master, buffer, sizeof buffer);
                if (n <= 0) return condition(screen);
                screen.append(buffer, static_cast<size_t>(n));
            }
        }
        return condition(screen);
    }
    // Takes what the program drew within 20 ms; false when the terminal is closed.
    bool ReadMore() {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 20) <= 0) return true;
        char buffer[4096];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) return false;
        screen.append(buffer, static_cast<size_t>(n));
        return true;
    }
    bool Shows(const std::string& text, int limitMs = 60000) {
        return ReadUntil([&](const std::string& s) { return s.find(text) != std::string::npos; }, limitMs);
    }
    void Type(const std::string& keys) { ASSERT_EQ(write(master, keys.data(), keys.size()), ssize_t(keys.size())); }

    // Waits for the program's end (a minute at most), reading what it draws meanwhile. Once the
    // program has let go of the terminal a read returns at once, so the wait is counted in
    // time, not in reads: the program may still be ending then.
    int Finish() {
        ReadUntil([](const std::string&) { return false; }, 200);
        int status = 0;
        bool ended = false;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && std::chrono::steady_clock::now() < until) {
            ReadUntil([](const std::string&) { return false; }, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The line of the last drawing that holds the text.
    std::string LastLineWith(const std::string& text) const {
        size_t at = screen.rfind(text);
        if (at == std::string::npos) return "";
        size_t begin = screen.rfind('\n', at);
        size_t end = screen.find('\n', at);
        return screen.substr(begin == std::string::npos ? 0 : begin + 1, end == std::string::npos ? end : end - begin - 1);
    }

    // The last drawing's lines, without the terminal's controls.
    std::vector<std::string> LastScreenLines() const {
        size_t at = screen.rfind("== ");
        std::string last = at == std::string::npos ? screen : screen.substr(at);
        std::vector<std::string> lines;
        std::string line;
        for (size_t i = 0; i < last.size(); ++i) {
            char c = last[i];
            if (c == '\x1b') {  // CSI: ESC [ parameters final
                ++i;
                while (i + 1 < last.size() && !std::isalpha(static_cast<unsigned char>(last[i + 1]))) ++i;
                ++i;
            } else if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else if (c != '\r') {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    bool Restored() {
        termios after{};
        if (tcgetattr(terminal, &after) != 0) return false;
        return (after.c_lflag & (ICANON | ECHO)) == (before.c_lflag & (ICANON | ECHO));
    }

    pid_t pid = -1;
    int master = -1;
    int terminal = -1;
    termios before{};
    std::string screen;
};

// After the discharge the rows show 150.2 J and the other values with their verdicts, before
// Next is pressed; the screen is redrawn in place; the instructions and the values follow the
// user's locale alike.
TEST_F(TerminalGuide, ShowsTheMeasuredRowsWithVerdictsBeforeNext) {
    std::ofstream(dir / "config.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>100.5</PresetEnergy>"
                                         "<ECGType>VFib1 Coarse</ECGType><PSWaveform>No Convert</PSWaveform>"
                                         "<Amplitude>1.5</Amplitude><LoadCheckValue>0</LoadCheckValue>"
                                         "<AutoAdvance>0</AutoAdvance></PlugInData>";
    StartOnTerminal("perform --test 100 --simulator --sim-option wave-trailer=* --config config.xml --interactive "
                    "--out out.xml",
                    "LC_ALL=de_DE.UTF-8 TESSIG_TRACE=1");
    ASSERT_TRUE(Shows("s start")) << screen;
    // The user's locale in the instruction: a decimal comma (where the machine has the locale).
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (german) {
        EXPECT_NE(screen.find("100,5J"), std::string::npos) << screen;
    }
    Type("s");
    const std::string point = german ? "," : ".";
    ASSERT_TRUE(ReadUntil([&](const std::string& s) {
        return s.find("150" + point + "2 J") != std::string::npos && s.find("n next") != std::string::npos;
    })) << screen;
    std::string energy = LastLineWith("150" + point + "2 J");
    EXPECT_NE(energy.find("Energy"), std::string::npos) << energy;
    EXPECT_NE(energy.find("passed"), std::string::npos) << energy;
    std::string voltage = LastLineWith("1812 V");
    EXPECT_NE(voltage.find("Peak Voltage"), std::string::npos) << screen;
    EXPECT_NE(voltage.find("passed"), std::string::npos) << voltage;
    EXPECT_NE(LastLineWith("6" + point + "85 ms").find("passed"), std::string::npos) << screen;
    // Redrawn in place: back up over the old screen, line by line cleared.
    EXPECT_NE(screen.find("\r\x1b["), std::string::npos);
    EXPECT_NE(screen.find("\x1b[K\r\n"), std::string::npos);

    Type("n");
    EXPECT_EQ(Finish(), 0) << screen;
    EXPECT_TRUE(Restored());
    // On the wire and in the stored document the numbers keep their point.
    std::string trace = ReadFile(dir / "err.txt");
    EXPECT_NE(trace.find("ECGAMPL=1.50"), std::string::npos) << trace;
    std::string document = ReadFile(dir / "out.xml");
    EXPECT_NE(document.find("<PresetEnergy>100.5</PresetEnergy>"), std::string::npos) << document;
    EXPECT_NE(document.find(">150.2</Value>"), std::string::npos);
}

// The normal-sinus view: digits typed after the run go to its rate box and show in the BPM
// column of the drawn grid, Backspace takes one back, and the verdict key judges that rate,
// which is stored with the result.
TEST_F(TerminalGuide, TypedRateShowsInTheGridAndIsStoredWithTheVerdict) {
    std::ofstream(dir / "nsw.xml") << "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration></PlugInData>";
    StartOnTerminal("perform --test 400 --simulator --config nsw.xml --interactive --out out.xml");
    ASSERT_TRUE(Shows("s start")) << screen;
    // Before the run the view takes no rate: a digit is ignored.
    Type("9s");
    ASSERT_TRUE(Shows("0-9/Backspace rate")) << screen;
    auto rowShows = [&](const std::string& rate) {
        return ReadUntil([&](const std::string&) { return LastLineWith("ECG Monitor").find(" " + rate + " ") != std::string::npos; });
    };
    Type("725");
    ASSERT_TRUE(rowShows("725")) << screen;
    Type("\x7f");
    ASSERT_TRUE(rowShows("72")) << screen;
    std::string row = LastLineWith("ECG Monitor");
    EXPECT_EQ(row.find("[x]"), std::string::npos) << row;
    EXPECT_EQ(row.find('9'), std::string::npos) << row;
    Type("P");
    ASSERT_TRUE(ReadUntil([&](const std::string&) { return LastLineWith("ECG Monitor").find("[x]") != std::string::npos; }))
        << screen;
    row = LastLineWith("ECG Monitor");
    EXPECT_NE(row.find(" 72 "), std::string::npos) << row;
    // PASS is the first check cell, after the rate.
    EXPECT_LT(row.find("[x]"), row.find("[ ]")) << row;
    Type("n");
    EXPECT_EQ(Finish(), 0) << screen;
    EXPECT_TRUE(Restored());
    std::string document = ReadFile(dir / "out.xml");
    EXPECT_NE(document.find("Key=\"ECGM\""), std::string::npos) << document;
    EXPECT_NE(document.find(">72</Value>"), std::string::npos) << document;
}

// A rate the view cannot read takes no verdict: the guide says so, naming the rate, until the
// next key; the rate edited, the verdict key is taken.
TEST_F(TerminalGuide, AVerdictKeyForARateTheViewCannotReadSaysWhy) {
    std::ofstream(dir / "nsw.xml") << "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration></PlugInData>";
    StartOnTerminal("perform --test 400 --simulator --config nsw.xml --interactive --out out.xml");
    ASSERT_TRUE(Shows("s start")) << screen;
    Type("s");
    // The run has ended once Start is offered again, with the verdict keys.
    ASSERT_TRUE(ReadUntil([&](const std::string&) {
        std::string keys = LastLineWith("Keys:");
        return keys.find("s start") != std::string::npos && keys.find("P pass") != std::string::npos;
    })) << screen;
    Type("999999999999");
    ASSERT_TRUE(ReadUntil([&](const std::string&) {
        return LastLineWith("ECG Monitor").find("999999999999") != std::string::npos;
    })) << screen;
    Type("P");
    const std::string notice =
        "!!! No verdict taken: the rate typed, \"999999999999\", could not be read (type the rate the monitor shows, "
        "in beats per minute)";
    ASSERT_TRUE(Shows(notice)) << screen;
    EXPECT_EQ(LastLineWith("ECG Monitor").find("[x]"), std::string::npos) << screen;

    Type(std::string(12, '\x7f') + "72");
    ASSERT_TRUE(ReadUntil([&](const std::string&) { return LastLineWith("ECG Monitor").find(" 72 ") != std::string::npos; }))
        << screen;
    Type("P");
    ASSERT_TRUE(ReadUntil([&](const std::string&) { return LastLineWith("ECG Monitor").find("[x]") != std::string::npos; }))
        << screen;
    auto lines = LastScreenLines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("!!!") != std::string::npos; }))
        << screen;
    Type("n");
    EXPECT_EQ(Finish(), 0) << screen;
    EXPECT_NE(ReadFile(dir / "out.xml").find(">72</Value>"), std::string::npos);
}

// An interrupt while the run waits for the discharge: the run is stopped, the terminal given
// back as it was, and the program ends with 128 + SIGINT.
TEST_F(TerminalGuide, AnInterruptStopsTheRunAndRestoresTheTerminal) {
    StartOnTerminal("perform --test 100 --simulator --sim-option discharge-polls=-1 "
                    "--interactive --out out.xml");
    ASSERT_TRUE(Shows("s start")) << screen;
    Type("s");
    ASSERT_TRUE(Shows("Defibrillate Now")) << screen;
    kill(pid, SIGINT);
    EXPECT_EQ(Finish(), 130) << screen;
    EXPECT_TRUE(Restored());
    EXPECT_NE(ReadFile(dir / "err.txt").find("interrupted by SIGINT"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.xml"));
}

// A second interrupt does not wait for the run to stop: the program ends at once, and still
// gives the terminal back.
TEST_F(TerminalGuide, ASecondInterruptEndsAtOnceAndRestoresTheTerminal) {
    // The analyzer takes its time with "EXIT" and "LOCAL": the stop is slow.
    StartOnTerminal("perform --test 100 --simulator --sim-option discharge-polls=-1 --sim-option silent=EXIT "
                    "--sim-option silent=LOCAL --interactive --out out.xml");
    ASSERT_TRUE(Shows("s start")) << screen;
    Type("s");
    ASSERT_TRUE(Shows("Defibrillate Now")) << screen;
    kill(pid, SIGTERM);
    for (int i = 0; i < 500 && ReadFile(dir / "err.txt").find("stopping the run") == std::string::npos; ++i)
        ReadUntil([](const std::string&) { return false; }, 20);
    kill(pid, SIGTERM);
    EXPECT_EQ(Finish(), 143) << screen;
    EXPECT_TRUE(Restored());
    EXPECT_NE(ReadFile(dir / "err.txt").find("interrupted again: ending at once"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.xml"));
}

// At 80 columns every text is shown whole: the long instruction is wrapped at its blanks, no
// line is wider than the terminal. During the run the keys line offers only what works (Stop,
// not Start).
TEST_F(TerminalGuide, WrapsEveryTextAtTheTerminalsWidth) {
    StartOnTerminal("perform --test 100 --simulator --sim-option discharge-polls=-1 "
                    "--interactive",
                    "", 80);
    ASSERT_TRUE(Shows("s start")) << screen;
    ReadUntil([](const std::string&) { return false; }, 200);
    std::string joined;
    for (const std::string& line : LastScreenLines()) {
        EXPECT_LE(line.size(), 79u) << line;
        size_t begin = line.find_first_not_of(' ');
        if (begin != std::string::npos) joined += " " + line.substr(begin);
    }
    EXPECT_NE(joined.find("Disconnect the K41 External Load Box (if in use) from the VANDRELK40 for this test."),
              std::string::npos)
        << joined;
    Type("s");
    ASSERT_TRUE(Shows("t stop")) << screen;
    std::string keys = LastLineWith("Keys:");
    EXPECT_NE(keys.find("t stop"), std::string::npos) << keys;
    EXPECT_EQ(keys.find("s start"), std::string::npos) << keys;
    Type("t");
    ASSERT_TRUE(ReadUntil([&](const std::string&) { return LastLineWith("Keys:").find("s start") != std::string::npos; }))
        << screen;
    Type("x");
    ASSERT_TRUE(Shows("abort the test?")) << screen;
    Type("y");
    int code = Finish();
    EXPECT_EQ(code, 8) << screen;  // a stopped run completed nothing, whenever the Stop came
    EXPECT_TRUE(Restored());
}

// On a terminal of 24 lines the battery test's guide (eight steps, sixteen rows) keeps within
// its height: the rows give way, counted in one line, and the status and keys stay in view, so
// that the screen is redrawn in place instead of scrolling.
TEST_F(TerminalGuide, KeepsWithinTheTerminalsHeight) {
    StartOnTerminal("perform --test 1500 --simulator --interactive", "", 80, 24);
    ASSERT_TRUE(Shows("s start")) << screen;
    ReadUntil([](const std::string&) { return false; }, 200);
    std::vector<std::string> lines = LastScreenLines();
    EXPECT_LE(lines.size(), 23u) << screen;
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    EXPECT_NE(joined.find("== Test Guide - Battery Capacity Test =="), std::string::npos) << joined;
    EXPECT_NE(joined.find("Status: ready"), std::string::npos) << joined;
    EXPECT_NE(joined.find("more rows (a taller terminal shows them)"), std::string::npos) << joined;
    EXPECT_NE(joined.find("Keys:  s start"), std::string::npos) << joined;
    Type("x");
    ASSERT_TRUE(Shows("abort the test?")) << screen;
    Type("y");
    EXPECT_EQ(Finish(), 8) << screen;
    EXPECT_TRUE(Restored());
}

struct ResultCase {
    const char* name;
    const char* config;  // empty: the catalogue's default standard, every limit off
    const char* simOptions;
    const char* result;   // the guide's result line, as the reports tell the status
    const char* energy;   // the energy row's value
    const char* verdict;  // the energy row's verdict
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class TerminalGuideResult : public TerminalGuide, public testing::WithParamInterface<ResultCase> {};

// Once the run has ended the guide's result area tells the element's status as the reports do:
// a pass that held nothing against an enabled limit says so, a pass against a limit does not,
// and a reading without a number is "not measured" in its row. The pulse type, told in its
// row's label, is no measurement and has no verdict.
TEST_P(TerminalGuideResult, TellsTheStatusAsTheReportsDo) {
    const ResultCase& c = GetParam();
    std::string arguments = std::string("perform --test 100 --simulator --sim-option wave-trailer=* ") + c.simOptions +
                            " --interactive";
    if (*c.config) {
        std::ofstream(dir / "config.xml") << c.config;
        arguments += " --config config.xml";
    }
    StartOnTerminal(arguments, "", 80);
    ASSERT_TRUE(Shows("s start")) << screen;
    EXPECT_EQ(screen.find("Result:"), std::string::npos) << "nothing is judged before a run";
    EXPECT_EQ(screen.find("not measured"), std::string::npos) << "nor called not measured";
    Type("s");
    // The analyzer's complaint about a reading without a number is answered first.
    ASSERT_TRUE(ReadUntil([](const std::string& s) {
        return s.find("Result:") != std::string::npos || s.find("(Enter)") != std::string::npos;
    })) << screen;
    if (screen.find("(Enter)") != std::string::npos) Type("\r");
    ASSERT_TRUE(Shows("Result:")) << screen;
    ReadUntil([](const std::string&) { return false; }, 200);
    std::string result, energy, type;
    for (const std::string& line : LastScreenLines()) {
        if (line.rfind("  Result: ", 0) == 0) result = line.substr(10);
        if (line.rfind("  Energy ", 0) == 0) energy = line;
        if (line.rfind("  Type = ", 0) == 0) type = line;
    }
    EXPECT_EQ(result, c.result) << screen;
    EXPECT_NE(energy.find(c.energy), std::string::npos) << energy;
    EXPECT_EQ(energy.substr(energy.size() - std::min(energy.size(), std::strlen(c.verdict))), c.verdict) << energy;
    EXPECT_EQ(type.find("measured"), std::string::npos) << type;
    EXPECT_EQ(type.find("passed"), std::string::npos) << type;
    Type("n");
    Finish();
    EXPECT_TRUE(Restored());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalGuideResult,
    testing::Values(ResultCase{"DefaultStandard", "", "", "passed \u2014 no limits enabled", "150.2 J", "passed"},
                    ResultCase{"EnabledEnergyLimit", kEnergyLimit, "", "passed", "200.5 J", "passed"},
                    ResultCase{"EnergyWithoutANumber", "", "--sim-option energy-out-of-range=1", "failed", "Energy",
                               "not measured"}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// A verdict test offers the verdict keys once its run has ended, not while it simulates (the
// view takes none then); the verdict given is the element's status.
TEST_F(TerminalGuide, OffersTheVerdictKeysOnceTheRunHasEnded) {
    std::ofstream(dir / "pacing.xml") << "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration></PlugInData>";
    StartOnTerminal("perform --test 800 --simulator --config pacing.xml --interactive", "", 80);
    ASSERT_TRUE(Shows("s start")) << screen;
    Type("s");
    ASSERT_TRUE(ReadUntil([&](const std::string&) { return LastLineWith("Keys:").find("t stop") != std::string::npos; }))
        << screen;
    EXPECT_EQ(LastLineWith("Keys:").find("P pass"), std::string::npos) << LastLineWith("Keys:");
    ASSERT_TRUE(ReadUntil([&](const std::string&) { return LastLineWith("Keys:").find("s start") != std::string::npos; }))
        << screen;
    EXPECT_NE(LastLineWith("Keys:").find("P pass  F fail"), std::string::npos) << LastLineWith("Keys:");
    Type("F");
    ASSERT_TRUE(Shows("Result: failed")) << screen;
    Type("n");
    EXPECT_EQ(Finish(), 1) << screen;
}

class TerminalGuideBeforeARun : public TerminalGuide, public testing::WithParamInterface<int> {};

// Before a run nothing takes a verdict: the keys line does not offer one (the normal-sinus
// view and the noise test show their verdict grid from the start).
TEST_P(TerminalGuideBeforeARun, OffersNoVerdictKeys) {
    StartOnTerminal("perform --test " + std::to_string(GetParam()) + " --simulator --interactive", "", 120);
    ASSERT_TRUE(ReadUntil([&](const std::string&) { return LastLineWith("Keys:").find("s start") != std::string::npos; }))
        << screen;
    EXPECT_EQ(LastLineWith("Keys:").find("P pass"), std::string::npos) << LastLineWith("Keys:");
    EXPECT_EQ(LastLineWith("Keys:").find("F fail"), std::string::npos) << LastLineWith("Keys:");
    EXPECT_NE(screen.find("Test Passed"), std::string::npos) << "the verdict grid is shown: " << screen;
    Type("x");
    ASSERT_TRUE(Shows("abort the test?")) << screen;
    Type("y");
    EXPECT_EQ(Finish(), 8) << screen;
}

INSTANTIATE_TEST_SUITE_P(VerdictViews, TerminalGuideBeforeARun, testing::Values(400, 1200),
                         [](const testing::TestParamInfo<int>& info) { return "TestType" + std::to_string(info.param); });

// The terminal made narrower while the guide waits for a key: the guide is drawn again at once,
// every line within the new width, without waiting for anything else to change.
TEST_F(TerminalGuide, IsDrawnAgainAtTheNewSizeWhenTheTerminalIsResized) {
    StartOnTerminal("perform --test 100 --simulator --interactive", "", 160, 50);
    ASSERT_TRUE(ReadUntil([&](const std::string&) { return LastLineWith("Keys:").find("s start") != std::string::npos; }))
        << screen;
    ReadUntil([](const std::string&) { return false; }, 300);
    bool wide = false;
    for (const std::string& line : LastScreenLines()) wide |= line.size() > 60;
    ASSERT_TRUE(wide) << "a line wider than the new terminal is shown first: " << screen;
    screen.clear();
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 60;
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
    ASSERT_TRUE(Shows("Keys:", 10000)) << "nothing was drawn after the resize: " << screen;
    ReadUntil([](const std::string&) { return false; }, 300);
    for (const std::string& line : LastScreenLines()) {
        size_t width = 0;
        for (unsigned char c : line) width += (c & 0xC0) != 0x80;
        EXPECT_LT(width, 60u) << line;
    }
    Type("x");
    ASSERT_TRUE(Shows("abort the test?")) << screen;
    Type("y");
    EXPECT_EQ(Finish(), 8) << screen;
    EXPECT_TRUE(Restored());
}

// A run that ends at once because no analyzer answers says so in the guide when it happens,
// while the guide is still shown, not only after the program has ended.
TEST_F(TerminalGuide, NoAnalyzerIsShownInTheGuideWhenItHappens) {
    StartOnTerminal("perform --test 100 --port 5 --interactive", "TESSIG_SERIAL_PORTS=5=/dev/null", 80);
    ASSERT_TRUE(Shows("s start")) << screen;
    Type("s");
    ASSERT_TRUE(Shows("no analyzer answered")) << screen;
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the guide is still shown";
    Type("x");
    ASSERT_TRUE(Shows("abort the test?")) << screen;
    // While the box is open its answers are the keys: the toolbar's are not offered.
    ASSERT_TRUE(ReadUntil([&](const std::string&) {
        for (const std::string& line : LastScreenLines())
            if (line.rfind("Answer:", 0) == 0) return true;
        return false;
    })) << screen;
    for (const std::string& line : LastScreenLines()) EXPECT_EQ(line.rfind("Keys:", 0), std::string::npos) << line;
    Type("y");
    EXPECT_EQ(Finish(), 6) << screen;
    EXPECT_TRUE(Restored());
}

// An interrupt while no run goes on closes the guide, and says so.
TEST_F(TerminalGuide, AnInterruptWithNoRunClosesTheGuide) {
    StartOnTerminal("perform --test 100 --simulator --interactive --out out.xml");
    ASSERT_TRUE(Shows("s start")) << screen;
    kill(pid, SIGINT);
    EXPECT_EQ(Finish(), 130) << screen;
    EXPECT_TRUE(Restored());
    std::string err = ReadFile(dir / "err.txt");
    EXPECT_NE(err.find("interrupted by SIGINT: closing the guide"), std::string::npos) << err;
    EXPECT_NE(err.find("the guide was closed before a run; nothing was run"), std::string::npos) << err;
    EXPECT_EQ(err.find("stopping the run"), std::string::npos) << err;
    EXPECT_EQ(err.find("the run was stopped"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "out.xml"));
}

// Each tone the plug-in plays (the pulse-repetition prompts) rings the terminal's bell.
TEST_F(TerminalGuide, ThePlugInsTonesRingTheBell) {
    std::ofstream(dir / "pulses.xml") << "<PlugInData PlugIn=\"VandrelK40\"><PresetEnergy>150</PresetEnergy>"
                                         "<PulseCount>3</PulseCount><Minutes>1</Minutes>"
                                         "<LoadCheckValue>0</LoadCheckValue></PlugInData>";
    StartOnTerminal("perform --test 1600 --simulator --config pulses.xml --sim-option discharge-schedule=50,50,50");
    EXPECT_EQ(Finish(), 0) << screen;
    EXPECT_NE(screen.find('\a'), std::string::npos) << screen;
    EXPECT_EQ(screen.find("[tone]"), std::string::npos) << "a bell, not a line, on a terminal";
}

}  // namespace
}  // namespace tessig_run_test

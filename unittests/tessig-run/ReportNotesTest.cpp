// What the printed report and the closing lines must not let a reader mistake: a pass that held
// nothing against a limit, a measurement that has no value, a document measured by the analyzer
// simulator, an element that did not load whole, and numbers in another locale than the rest.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <string>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

constexpr const char* kNote = "passed \u2014 no limits enabled";

struct Shown {
    std::string Out, Html, Text, LoadOut;
};

class ReportNotes : public TessigRun {
protected:
    // Performs the energy test into a document and its HTML report, then loads the document
    // again into the text report.
    Shown EnergyRun(const std::string& extra, const std::string& environment = "") {
        Outcome performed = Run("perform --test 100 --simulator --sim-option wave-trailer=* " + extra +
                                    " --out e.xml --report e.html",
                                environment, 60s);
        EXPECT_EQ(performed.Exit, 0) << performed.Out << performed.Err;
        Outcome loaded = Run("load e.xml --report e.txt", environment, 60s);
        EXPECT_EQ(loaded.Exit, 0) << loaded.Out << loaded.Err;
        return {performed.Out, ReadFile(dir / "e.html"), ReadFile(dir / "e.txt"), loaded.Out};
    }
};

TEST_F(ReportNotes, AnEnergyRunUnderTheDefaultStandardSaysNoLimitWasEnabled) {
    Shown shown = EnergyRun("");
    EXPECT_NE(shown.Out.find(std::string("  status: ") + kNote + "\n"), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Html.find("<span class=\"status passed\">passed</span> <span class=\"status-note no-limits\">"
                              "\u2014 no limits enabled</span></h2>"),
              std::string::npos) << shown.Html;
    EXPECT_NE(shown.Html.find("Summary: 1 element: 1 passed, 1 of them against no limits, 0 failed"), std::string::npos);
    // The loaded document shows the same as the run did.
    EXPECT_NE(shown.LoadOut.find(std::string("  status: ") + kNote + "\n"), std::string::npos) << shown.LoadOut;
    EXPECT_NE(shown.Text.find(std::string("Status:     ") + kNote + "\n"), std::string::npos) << shown.Text;
    EXPECT_NE(shown.Text.find("Summary: 1 element: 1 passed, 1 of them against no limits, 0 failed\n"),
              std::string::npos);
    // The stored status is the element's own pass.
    std::string stored = ReadFile(dir / "e.xml");
    EXPECT_EQ(stored.find("no limits"), std::string::npos);
}

TEST_F(ReportNotes, WithAnEnabledEnergyLimitThePassHasNoNote) {
    std::ofstream(dir / "config.xml") << kEnergyLimit;
    Shown shown = EnergyRun("--config config.xml");
    for (const std::string* text : {&shown.Out, &shown.Html, &shown.LoadOut, &shown.Text})
        EXPECT_EQ(text->find("no limits"), std::string::npos) << *text;
    EXPECT_NE(shown.Out.find("  status: passed\n"), std::string::npos) << shown.Out;
    EXPECT_NE(shown.LoadOut.find("  status: passed\n"), std::string::npos) << shown.LoadOut;
    EXPECT_NE(shown.Html.find("<span class=\"status passed\">passed</span></h2>"), std::string::npos);
}

// A document made against the built-in simulator says so wherever it is shown; one made against
// an analyzer with a serial number of its own is shown as before.
TEST_F(ReportNotes, TheSimulatorsWorkIsNeverTakenForARealAnalyzers) {
    Shown shown = EnergyRun("");
    std::string stored = ReadFile(dir / "e.xml");
    EXPECT_NE(stored.find("SerialNo=\"SIMULATOR\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("Simulated=\"1\""), std::string::npos);
    EXPECT_NE(shown.Out.find("analyzer 1: VANDREL K40DP, serial SIMULATOR, firmware 1.02A\n"), std::string::npos);
    for (const std::string* text : {&shown.Out, &shown.LoadOut})
        EXPECT_NE(text->find("  measured by the analyzer simulator: no real analyzer measured\n"), std::string::npos)
            << *text;
    EXPECT_NE(shown.Html.find("<p class=\"warning simulated\">Measured by the analyzer simulator"), std::string::npos);
    EXPECT_NE(shown.Text.find("Analyzer:   VANDREL K40DP, serial SIMULATOR, firmware 1.02A (analyzer simulator: no "
                              "real analyzer measured)\n"),
              std::string::npos) << shown.Text;

    // The element alone, copied out of its document without the analyzer list, keeps its mark.
    size_t begin = stored.find("<TestElement"), end = stored.rfind("</TestElement>");
    ASSERT_NE(end, std::string::npos);
    std::ofstream(dir / "alone.xml") << "<TessigDocument>" << stored.substr(begin, end + 14 - begin) << "</TessigDocument>";
    ASSERT_EQ(Run("load alone.xml --report alone.txt", "", 60s).Exit, 0);
    EXPECT_NE(ReadFile(dir / "alone.txt").find("Analyzer:   the analyzer simulator: no real analyzer measured\n"),
              std::string::npos) << ReadFile(dir / "alone.txt");

    ASSERT_EQ(Run("perform --test 100 --simulator --sim-option wave-trailer=* --sim-option serial=4711 --out r.xml "
                  "--report r.txt", "", 60s).Exit, 0);
    EXPECT_EQ(ReadFile(dir / "r.xml").find("Simulated"), std::string::npos);
    std::string real = ReadFile(dir / "r.txt");
    EXPECT_EQ(real.find("analyzer simulator"), std::string::npos) << real;
    EXPECT_EQ(real.find("Measured by"), std::string::npos) << real;
    EXPECT_NE(real.find("Analyzer:   VANDREL K40DP, serial 4711, firmware 1.02A\n"), std::string::npos) << real;
}

// A damaged element: the report's heading says that the document loaded with errors and which.
TEST_F(ReportNotes, AReportOfADocumentThatLoadedWithErrorsSaysSoByElement) {
    EnergyRun("--sim-option serial=4711");
    std::string stored = ReadFile(dir / "e.xml");
    std::string damaged = stored;
    size_t flags = damaged.find("<TestGuideSettings Flags=\"");
    ASSERT_NE(flags, std::string::npos) << stored;
    damaged.replace(flags, std::string("<TestGuideSettings Flags=\"").size(), "<TestGuideSettings Flags=\"x");
    size_t end = stored.rfind("</TestElement>") + 14;
    // The sound element first, the damaged one second.
    std::string both = stored.substr(0, end) + damaged.substr(damaged.find("<TestElement"),
                                                               damaged.rfind("</TestElement>") + 14 - damaged.find("<TestElement")) +
                       stored.substr(end);
    std::ofstream(dir / "both.xml") << both;
    Outcome load = Run("load both.xml --report both.txt", "", 60s);
    EXPECT_EQ(load.Exit, 5) << load.Out << load.Err;
    std::string text = ReadFile(dir / "both.txt");
    size_t heading = text.find("Loaded with errors:");
    ASSERT_NE(heading, std::string::npos) << text;
    EXPECT_LT(heading, text.find("== "));
    EXPECT_NE(text.find("  Element 2, Energy Test (test type 100): ", heading), std::string::npos) << text;
    EXPECT_EQ(text.find("  Element 1,", heading), std::string::npos) << text;
    EXPECT_NE(text.find("Flags=\"x"), std::string::npos);
    EXPECT_NE(text.find("loaded with errors ==\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Load errors: "), std::string::npos);
    EXPECT_EQ(Run("load both.xml --report both.html", "", 60s).Exit, 5);
    EXPECT_NE(ReadFile(dir / "both.html").find("<ul class=\"load-errors\">\n<li>Element 2, Energy Test"),
              std::string::npos);
}

// Under a decimal comma every number the user reads has it: configuration rows, results, limits
// and the closing lines; the stored document keeps the point.
TEST_F(ReportNotes, NumbersFollowTheUsersLocaleAlike) {
    std::ofstream(dir / "config.xml") << kEnergyLimit;
    std::string saved = std::setlocale(LC_ALL, nullptr);
    bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_ALL, saved.c_str());
    if (!german) GTEST_SKIP() << "no German locale on this machine";
    Shown shown = EnergyRun("--config config.xml", "LC_ALL=de_DE.UTF-8");
    EXPECT_NE(shown.Out.find("150,2 J"), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Text.find("200,5"), std::string::npos) << shown.Text;
    EXPECT_NE(shown.Text.find("0,0         150,2"), std::string::npos) << shown.Text;  // the preset cell
    EXPECT_EQ(shown.Text.find("150.2"), std::string::npos) << shown.Text;
    EXPECT_NE(shown.Html.find(">150,2<"), std::string::npos);
    std::string stored = ReadFile(dir / "e.xml");
    EXPECT_EQ(stored.find("150,2"), std::string::npos);
    EXPECT_NE(stored.find("150.2"), std::string::npos) << stored;
}

}  // namespace
}  // namespace tessig_run_test

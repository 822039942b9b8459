// The printed report as the host frames it: each element under a heading of its name, test
// type, status, time and analyzer; the document under a heading with its summary line; both in
// the HTML page and in the plain text.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "TessigRunFixture.h"

namespace tessig_run_test {
namespace {

using ReportHeadings = TessigRun;

constexpr const char* kSimulator = "--simulator --sim-option wave-trailer=* --sim-option serial=4711 "
                                   "--sim-option firmware=1.02A";

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    size_t begin = text.find(from);
    size_t end = text.rfind(to);
    return begin == std::string::npos || end == std::string::npos ? "" : text.substr(begin, end + to.size() - begin);
}

TEST_F(ReportHeadings, BothFormsNameTheElementItsStatusTimeAndAnalyzer) {
    Outcome run = Run(std::string("perform --test 100 ") + kSimulator + " --out e.xml --report e.html", "", 60s);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    Outcome load = Run("load e.xml --report e.txt", "", 60s);
    ASSERT_EQ(load.Exit, 0) << load.Out << load.Err;

    std::string html = ReadFile(dir / "e.html");
    EXPECT_NE(html.find("<h1>Test report</h1>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"subject\">tessig-run perform --test 100 --simulator"), std::string::npos) << html;
    // The default standard enables no limit: the pass is told apart.
    EXPECT_NE(html.find("Summary: 1 element: 1 passed, 1 of them against no limits, 0 failed"), std::string::npos);
    EXPECT_NE(html.find("<h2>Energy Test (test type 100) <span class=\"status passed\">passed</span> "
                        "<span class=\"status-note no-limits\">\u2014 no limits enabled</span></h2>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>Analyzer</th><td>VANDREL K40DP, serial 4711, firmware 1.02A</td></tr>"),
              std::string::npos);
    std::smatch performed;
    ASSERT_TRUE(std::regex_search(html, performed,
                                  std::regex("<tr><th>Performed</th><td>(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d [+-]\\d{4})</td>")))
        << html;
    // The heading stands above the element's own tables, and the curve is one path.
    EXPECT_LT(html.find("<h2>"), html.find("Configuration"));
    EXPECT_EQ(html.find("<line"), std::string::npos);
    EXPECT_NE(html.find("<path d=\"M"), std::string::npos);

    // The saved document keeps the time and the analyzer: the text report of the loaded
    // document shows the same heading.
    std::string text = ReadFile(dir / "e.txt");
    EXPECT_EQ(text.rfind("Test report\ntessig-run load e.xml --report e.txt\nDate: ", 0), 0u) << text;
    EXPECT_NE(text.find("Summary: 1 element: 1 passed, 1 of them against no limits, 0 failed\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("== Energy Test (test type 100): PASSED \u2014 no limits enabled ==\n"
                        "Status:     passed \u2014 no limits enabled\nPerformed:  " +
                        performed[1].str() + "\nAnalyzer:   VANDREL K40DP, serial 4711, firmware 1.02A\n"),
              std::string::npos)
        << text;
}

// One passed, one failed and one element not tested, in one document and one report page,
// with the summary line counting them.
TEST_F(ReportHeadings, ADocumentOfSeveralElementsIsSummedUp) {
    ASSERT_EQ(Run(std::string("perform --test 100 ") + kSimulator + " --out passed.xml", "", 60s).Exit, 0);
    ASSERT_EQ(Run(std::string("perform --test 100 ") + kSimulator +
                      " --sim-option energy-out-of-range=1 --out failed.xml", "", 60s).Exit, 1);
    // An aborted run writes nothing: the element not tested is the passed one without its
    // result and time.
    std::string passed = ReadFile(dir / "passed.xml");
    std::string untested = Between(passed, "<TestElement", "</TestElement>");
    size_t result = untested.find("<ResultItem"), resultEnd = untested.find("</ResultItem>");
    ASSERT_NE(resultEnd, std::string::npos) << untested;
    untested.erase(result, resultEnd + std::string("</ResultItem>").size() - result);
    size_t performedAt = untested.find(" Performed=\"");
    ASSERT_NE(performedAt, std::string::npos) << untested;
    untested.erase(performedAt, untested.find('"', performedAt + 12) + 1 - performedAt);
    std::ofstream(dir / "untested.xml") << "<TessigDocument>" << untested << "</TessigDocument>";
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TessigDocument>\n" +
                           Between(passed, "<Analyzers>", "</Analyzers>") + "\n" +
                           Between(passed, "<TestElement", "</TestElement>") + "\n" +
                           Between(ReadFile(dir / "failed.xml"), "<TestElement", "</TestElement>") + "\n" +
                           Between(ReadFile(dir / "untested.xml"), "<TestElement", "</TestElement>") +
                           "\n</TessigDocument>\n";
    std::ofstream(dir / "all.xml") << document;

    Outcome load = Run("load all.xml --report all.html", "", 60s);
    ASSERT_EQ(load.Exit, 0) << load.Out << load.Err;
    std::string html = ReadFile(dir / "all.html");
    EXPECT_NE(html.find("<p class=\"summary\">Summary: 3 elements: 1 passed, 1 of them against no limits, 1 failed, "
                        "1 not tested</p>"),
              std::string::npos) << html;
    size_t first = html.find("<span class=\"status passed\">passed</span>");
    size_t second = html.find("<span class=\"status failed\">failed</span>");
    size_t third = html.find("<span class=\"status not-tested\">not tested</span>");
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // The element that was not tested has no time and no analyzer.
    EXPECT_NE(html.find("<tr><th>Performed</th><td>not known</td></tr>\n<tr><th>Analyzer</th><td>none</td></tr>", third),
              std::string::npos);
    // Nothing breaks inside a row or a chart when printed.
    EXPECT_NE(html.find("tr,svg,.element-head{break-inside:avoid"), std::string::npos);

    Outcome text = Run("load all.xml --report all.txt", "", 60s);
    ASSERT_EQ(text.Exit, 0);
    std::string plain = ReadFile(dir / "all.txt");
    EXPECT_NE(plain.find("Summary: 3 elements: 1 passed, 1 of them against no limits, 1 failed, 1 not tested"),
              std::string::npos) << plain;
    EXPECT_NE(plain.find(": FAILED =="), std::string::npos);
    EXPECT_NE(plain.find(": NOT TESTED =="), std::string::npos);
}

}  // namespace
}  // namespace tessig_run_test

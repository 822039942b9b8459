// The command-line host performing the normal-sinus test: the operator's script types the
// heart rate that the monitor shows and gives the verdict in the result view.
#include "TessigRunFixture.h"

namespace {

using namespace tessig_run_test;

class NormalSinusTessigRun : public TessigRun {
protected:
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(NormalSinusTessigRun, TheTypedRateIsStoredWithThePassVerdict) {
    Write("nsw.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><Rate>72</Rate></PlugInData>");
    Write("pass.txt", "press start\nwait-result\ntype 72\nverdict pass\npress next\n");
    Outcome run =
        Run("perform --test 400 --simulator --config nsw.xml --operator pass.txt --out nsw-out.xml --report nsw.txt");
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    std::string document = ReadFile(dir / "nsw-out.xml");
    EXPECT_NE(document.find("Key=\"ECGM\""), std::string::npos) << document;
    EXPECT_NE(document.find("<Unit>BPM</Unit>"), std::string::npos) << document;
    EXPECT_NE(document.find(">72</Value>"), std::string::npos) << document;
    EXPECT_NE(document.find("<Rate>72</Rate>"), std::string::npos) << document;
    std::string report = ReadFile(dir / "nsw.txt");
    EXPECT_NE(report.find("ECG Monitor"), std::string::npos) << report;
    EXPECT_NE(report.find("BPM"), std::string::npos) << report;
}

TEST_F(NormalSinusTessigRun, AFailVerdictFailsTheRun) {
    Write("nsw.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration></PlugInData>");
    Write("fail.txt", "press start\nwait-result\ntype 31\nverdict fail\npress next\n");
    Outcome run = Run("perform --test 400 --simulator --config nsw.xml --operator fail.txt --out out.xml");
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
    EXPECT_NE(ReadFile(dir / "out.xml").find(">31</Value>"), std::string::npos);
}

// The monitor read 59 against limits of 60 to 100: the operator's Pass click is judged FAIL by
// the view. The scripted verdict is done once the view has taken it, whichever column it
// judged it into, and the run stores and ends with what the view stored, as by keys.
TEST_F(NormalSinusTessigRun, APassForAReadingOutsideTheLimitsStoresTheFailTheViewJudged) {
    Write("nsw.xml",
          "<Configuration><PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><Rate>72</Rate></PlugInData>"
          "<ExpectedResult><Standard AlphaName=\"VK40\" CompleteName=\"Bench limits\" Flags=\"1\">"
          "<Limit Key=\"ECGM\" Unit=\"BPM\"><High Enabled=\"1\" Value=\"100\"/><Low Enabled=\"1\" Value=\"60\"/>"
          "</Limit></Standard></ExpectedResult></Configuration>");
    Write("pass.txt", "press start\nwait-result\ntype 59\nverdict pass\npress next\n");
    Outcome run = Run("perform --test 400 --simulator --config nsw.xml --operator pass.txt --out out.xml");
    ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
    EXPECT_EQ(run.Exit, 1) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("status: failed"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find("script line 4: verdict pass: the view judged it FAIL"), std::string::npos) << run.Err;
    std::string document = ReadFile(dir / "out.xml");
    EXPECT_NE(document.find(">59</Value>"), std::string::npos) << document;
    EXPECT_NE(document.find("<Status Value=\"2\" />"), std::string::npos) << document;
}

// The analyzer does not answer the identity questions that close the run (silent, later than
// the reply time, its line gone): the rhythm was simulated and the operator's reading and
// verdict stand; the result only names no analyzer.
TEST_F(NormalSinusTessigRun, AnUnansweredIdentityReadKeepsTheVerdict) {
    Write("nsw.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><Rate>72</Rate></PlugInData>");
    Write("pass.txt", "press start\nwait-result\ntype 72\nverdict pass\npress next\n");
    for (const char* fault : {"silent=EXIT", "delay=EXIT:5000", "close=EXIT"}) {
        fs::remove(dir / "out.xml");
        Outcome run = Run(std::string("perform --test 400 --simulator --sim-option ") + fault +
                          " --config nsw.xml --operator pass.txt --out out.xml");
        ASSERT_FALSE(run.TimedOut) << fault << "\n" << run.Out << run.Err;
        EXPECT_EQ(run.Exit, 0) << fault << "\n" << run.Out << run.Err;
        EXPECT_EQ(run.Out.find("communication error"), std::string::npos) << fault << "\n" << run.Out;
        EXPECT_NE(run.Out.find("status: passed"), std::string::npos) << fault << "\n" << run.Out;
        EXPECT_NE(run.Out.find("test done: yes"), std::string::npos) << fault << "\n" << run.Out;
        std::string document = ReadFile(dir / "out.xml");
        EXPECT_NE(document.find(">72</Value>"), std::string::npos) << fault << "\n" << document;
        EXPECT_EQ(document.find("MTI="), std::string::npos) << fault << "\n" << document;
    }
}

// A rate edited after the verdict withdraws it: Next waits for a new verdict (a script that goes
// on with Next then leaves the guide unjudged and stores nothing), and the new verdict completes
// the element with the rate shown.
TEST_F(NormalSinusTessigRun, ARateEditedAfterTheVerdictNeedsANewVerdictBeforeNext) {
    Write("nsw.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><Rate>72</Rate></PlugInData>");
    Write("edited.txt", "press start\nwait-result\ntype 72\nverdict pass\ntype 80\npress next\n");
    Outcome left = Run("perform --test 400 --simulator --config nsw.xml --operator edited.txt --out left.xml");
    ASSERT_FALSE(left.TimedOut) << left.Out << left.Err;
    EXPECT_NE(left.Exit, 0) << left.Out << left.Err;
    EXPECT_NE(left.Err.find("script line 6: press next: next is not enabled"), std::string::npos) << left.Err;
    EXPECT_EQ(left.Out.find("test done: yes"), std::string::npos) << left.Out;
    EXPECT_FALSE(fs::exists(dir / "left.xml"));

    Write("judged.txt", "press start\nwait-result\ntype 72\nverdict pass\ntype 80\nverdict pass\npress next\n");
    Outcome judged = Run("perform --test 400 --simulator --config nsw.xml --operator judged.txt --out judged.xml");
    ASSERT_EQ(judged.Exit, 0) << judged.Out << judged.Err;
    EXPECT_NE(judged.Out.find("status: passed"), std::string::npos) << judged.Out;
    EXPECT_NE(judged.Out.find("test done: yes"), std::string::npos) << judged.Out;
    EXPECT_NE(ReadFile(dir / "judged.xml").find(">80</Value>"), std::string::npos) << ReadFile(dir / "judged.xml");
}

// A rate the view cannot read (more digits than any rate; none, against limits) takes no
// verdict whichever is clicked: the script ends at its verdict line saying so, naming the rate
// typed, and nothing is stored.
TEST_F(NormalSinusTessigRun, ARateTheViewCannotReadIsNamedAtTheVerdict) {
    Write("limits.xml",
          "<Configuration><PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><Rate>72</Rate></PlugInData>"
          "<ExpectedResult><Standard AlphaName=\"VK40\" CompleteName=\"Bench limits\" Flags=\"1\">"
          "<Limit Key=\"ECGM\" Unit=\"BPM\"><High Enabled=\"1\" Value=\"100\"/><Low Enabled=\"1\" Value=\"60\"/>"
          "</Limit></Standard></ExpectedResult></Configuration>");
    const struct {
        const char* Typed;
        const char* Says;
    } cases[] = {
        {"999999999999", "script line 4: verdict pass: the view took no verdict: the rate typed, \"999999999999\", "
                         "could not be read (type the rate the monitor shows, in beats per minute)"},
        {"\"\"", "script line 4: verdict pass: the view took no verdict: no rate was typed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Write("rate.txt", std::string("press start\nwait-result\ntype ") + c.Typed + "\nverdict pass\npress next\n");
        Outcome run = Run("perform --test 400 --simulator --config limits.xml --operator rate.txt --out out.xml");
        ASSERT_FALSE(run.TimedOut) << run.Out << run.Err;
        EXPECT_EQ(run.Exit, 5) << run.Out << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find("the run ended without taking one"), std::string::npos) << run.Err;
        EXPECT_FALSE(fs::exists(dir / "out.xml"));
    }
}

// A scripted `type` goes key by key through the rate box's filter, as the keyboard does: a key
// that is no digit is not typed, so no sign, letter or decimal point reaches the stored rate,
// and stderr says what the box took.
TEST_F(NormalSinusTessigRun, ScriptedTypingPassesTheRateBoxKeyFilter) {
    Write("nsw.xml", "<PlugInData PlugIn=\"VandrelK40\"><Duration>1</Duration><Rate>72</Rate></PlugInData>");
    const struct {
        const char* Typed;
        const char* Stored;
    } cases[] = {{"-5", "5"}, {"7x2", "72"}, {"72.5", "725"}};
    for (const auto& c : cases) {
        Write("typed.txt", std::string("press start\nwait-result\ntype ") + c.Typed + "\nverdict pass\npress next\n");
        Outcome run = Run("perform --test 400 --simulator --config nsw.xml --operator typed.txt --out typed.xml");
        ASSERT_EQ(run.Exit, 0) << c.Typed << "\n" << run.Out << run.Err;
        std::string document = ReadFile(dir / "typed.xml");
        EXPECT_NE(document.find(std::string(">") + c.Stored + "</Value>"), std::string::npos) << c.Typed << "\n" << document;
        EXPECT_EQ(document.find(std::string(">") + c.Typed + "</Value>"), std::string::npos) << c.Typed;
        EXPECT_NE(run.Err.find(std::string("type ") + c.Typed + ": the box took \"" + c.Stored + "\""), std::string::npos)
            << run.Err;
    }
}

}  // namespace

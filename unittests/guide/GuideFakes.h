/*
 * Provides minimal implementations of host, connector and guide interfaces whose methods mostly
 * return empty strings, null or false. Public fields, which a test sets directly, steer the few
 * methods that matter. FakeElement joins the pieces: it hands out its own FakeResult and whatever
 * limits and configuration a test assigns. FakeConnector keeps its switch and counters static, so
 * a test reaches them without holding the instance the guide created. Recorder appends each event
 * name to mEvents, then runs the optional handler for that event.
 */
#pragma once
// Small stand-ins for the objects around the guide: a test element with its result, a run
// context, a translator that marks what it translated, a connector utility whose answers a test
// sets, and the listener that records the guide's events.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "guide/FVandrelK40TestGuide.h"
#include "host/IConfigData.h"
#include "host/ILimitData.h"
#include "host/IMeasurement.h"
#include "host/IResultData.h"
#include "host/ITestElement.h"
#include "model/IVandrelK40Test.h"
#include "support/StubTestElement.h"
#include "host/IResources.h"
#include "host/ITestGuideHelper.h"
#include "host/ITestSetup.h"
#include "host/ITranslator.h"
#include "platform/connector/IConnectorUtility.h"

namespace guidetest {

// Result whose status and measurements a test fills in directly; the comment round-trips through
// SetComment, and the other methods report no dialog or record and load or save nothing.
class FakeResult : public tessig::IResultData {
public:
    // Returned unchanged by Status(); stays 0 unless a test sets it.
    int32_t mStatus = 0;
    // Order matters: Measurement with a number n returns the n-th entry counting from 1, and
    // MeasurementCount is this vector's size.
    std::vector<std::shared_ptr<tessig::IMeasurement>> mMeasurements;
    std::string Comment() override { return mComment; }
    void SetComment(const std::string& c) override { mComment = c; }
    bool HasDialog() override { return false; }
    int32_t Status() override { return mStatus; }
    std::shared_ptr<tessig::IMeasurement> Measurement(const com::Variant& vKey) override;
    int32_t MeasurementCount() override { return static_cast<int32_t>(mMeasurements.size()); }
    std::shared_ptr<tessig::IServiceRecord> ServiceRecord() override { return nullptr; }
    int32_t MTIID() override { return 0; }
    std::shared_ptr<tessig::IDialog> CreateDialog() override { return nullptr; }
    void Load(const std::shared_ptr<tessig::IXmlElement>&, const std::shared_ptr<tessig::IProtocol>&) override {}
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>&) override { return nullptr; }
    void PrintReport(const std::shared_ptr<tessig::IReport>&, const std::shared_ptr<tessig::ITestSetup>&) override {}

private:
    std::string mComment;
};

// Limit data that only holds standards.
class FakeLimits : public tessig::ILimitData {
public:
    // Null until a test assigns a collection; Standards() hands back this same pointer.
    std::shared_ptr<tessig::IStandardCollection> mStandards;
    std::string Description() override { return {}; }
    void SetDescription(const std::string&) override {}
    bool HasDialog() override { return false; }
    std::shared_ptr<tessig::IStandardCollection> Standards() override { return mStandards; }
    std::shared_ptr<tessig::ITestElement> Owner() override { return nullptr; }
    std::shared_ptr<tessig::ILimitData> Clone() override { return nullptr; }
    std::shared_ptr<tessig::IDialog> CreateDialog() override { return nullptr; }
    std::shared_ptr<tessig::IStandard> CreateStandard(const std::string&, const std::string&) override { return nullptr; }
    void Load(const std::shared_ptr<tessig::IXmlElement>&, const std::shared_ptr<tessig::IProtocol>&) override {}
    std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>&) override { return nullptr; }
    void PrintReport(const std::shared_ptr<tessig::IReport>&, const std::shared_ptr<tessig::ITestSetup>&) override {}
    void UpdateLimits(const std::shared_ptr<tessig::IProtocol>&) override {}
    std::shared_ptr<tessig::IStandardCollection> FindFailedStandards(
        const std::shared_ptr<tessig::IMeasurement>&, const std::shared_ptr<tessig::IStandardCollection>&) override {
        return nullptr;
    }
};

// A test element of this library as the guide sees it: its result view and waveform tab are
// what a test sets (ShowTest picks the view of the variant its test id belongs to).
class FakeElement : public ::test::StubTestElement, public vandrel::IVandrelK40Test {
public:
    // Returned by TestID(); 100 unless a test changes it.
    int32_t mTestID = 100;
    // Returned as ResultViewProgId(); a test replaces it to give the element a different result
    // view.
    std::string mResultView = "TessigVandrelK40Test.XChargeResult";
    bool mWaveformTab = false;
    std::string ResultViewProgId() override { return mResultView; }
    bool HasWaveformTab() override { return mWaveformTab; }
    // Each element gets its own FakeResult, but the field's type is IResultData, so reaching
    // mStatus or mMeasurements needs a cast back to FakeResult or a FakeResult assigned here.
    std::shared_ptr<tessig::IResultData> mResult = std::make_shared<FakeResult>();
    // Configuration and limits start null; Configuration() and Limits() return null until a test
    // assigns them.
    std::shared_ptr<tessig::IConfigData> mConfiguration;
    std::shared_ptr<tessig::ILimitData> mLimits;

    int32_t TestID() override { return mTestID; }
    std::shared_ptr<tessig::IResultData> Result() override { return mResult; }
    std::shared_ptr<tessig::ILimitData> Limits() override { return mLimits; }
    std::shared_ptr<tessig::IConfigData> Configuration() override { return mConfiguration; }
};

class FakeSetup : public tessig::ITestSetup {
public:
    // Null by default; SelectedStandards() returns it as set, CanPerform always answers true, and
    // navigation and TestDone do nothing.
    std::shared_ptr<tessig::IStandardCollection> mSelected;
    bool CanPerform(const std::shared_ptr<tessig::ITestElement>&) override { return true; }
    void Navigate(int32_t) override {}
    std::shared_ptr<tessig::IStandardCollection> SelectedStandards() override { return mSelected; }
    std::shared_ptr<tessig::IMtiList> MtiList() override { return nullptr; }
    void TestDone(const std::shared_ptr<tessig::ITestElement>&) override {}
};

// Marks every translated text "<...>" (numbered texts lose their number), and knows a few
// foreign texts, so a test sees what was translated and what not.
class MarkingTranslator : public tessig::ITranslator {
public:
    // Each Translate call appends "section|text" here in call order, so a test can check which
    // texts went through the translator.
    std::vector<std::string> mCalls;
    std::string Translate(const std::string& section, const std::string& text,
                          const com::VariantArray& arguments = {}) override;
    void TranslateControls(const std::string&, ui::ControlCollection&) override {}
};

// Connector utility whose only working parts are IsDWaveOn and DisconnectWireless; connecting,
// scanning and command calls report false or empty strings.
class FakeConnector : public connector::IConnectorUtility {
public:
    // 1 True, 0 False, -1 the call fails.
    static int sDWaveOn;
    // Counts DisconnectWireless calls across all instances.
    static int sDisconnects;
    // Counts IsDWaveOn calls, including those that throw because sDWaveOn is negative.
    static int sDWaveQuestions;

    void SetLogPath(const std::string&) override {}
    const std::string& LogPath() const override { return mPath; }
    void SetMonitorData(bool) override {}
    bool MonitorData() const override { return false; }
    com::Variant ScanUSBPorts(const std::string&) override { return com::Variant(false); }
    com::Variant ConnectWireless() override { return com::Variant(false); }
    com::Variant ScanPort(const std::string&, const std::string&, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return com::Variant(false);
    }
    std::string SendCommand(std::string&, int32_t) override { return {}; }
    std::string ReceivePacerData(int32_t) override { return {}; }
    std::string WaitCommand(int32_t&) override { return {}; }
    std::string ReceiveFlushData(int32_t, const std::string&) override { return {}; }
    void AbortTest() override {}
    void WriteLog(const std::string&) override {}
    // Raises sDWaveQuestions before reading sDWaveOn; any negative value throws a com::Error, 1
    // returns true and any other value false.
    bool IsDWaveOn() override;
    bool LinkLost() override { return false; }
    void DisconnectWireless() override { ++sDisconnects; }

private:
    std::string mPath;
};

// Resources that hold no picture at all, as a host that lacks the library's pictures.
class NoPictures : public tessig::IResources {
public:
    // Throws a com::Error with the resource-missing code for every index, naming the index in the
    // message.
    std::shared_ptr<tessig::IPicture> Picture(const com::Variant& index) override;
};

// Helper that always captions an element "Energy Test" and answers an abort confirmation with
// mAnswer, or throws when mFail is set.
class FakeGuideHelper : public tessig::ITestGuideHelper {
public:
    bool mFail = false;
    bool mAnswer = true;
    // Incremented by each ConfirmAbort call before mFail is checked, so failed confirmations count
    // too.
    int mQuestions = 0;
    std::string Caption(const std::shared_ptr<tessig::ITestElement>&) override { return "Energy Test"; }
    bool ConfirmAbort() override;
};

// Records the guide's events; a handler may be given per event.
class Recorder : public vandrel::ITestGuideEvents {
public:
    std::vector<std::string> mEvents;
    // mOnNavigate is shared by AbortTest, NA, NextTest, Previous and Skip; any handler may be left
    // empty, and ItemClicked runs none.
    std::function<void()> mOnStart, mOnStop, mOnNavigate;

    void StartTest() override { Note("StartTest", mOnStart); }
    void StopTest() override { Note("StopTest", mOnStop); }
    void AbortTest() override { Note("AbortTest", mOnNavigate); }
    void NA() override { Note("NA", mOnNavigate); }
    void NextTest() override { Note("NextTest", mOnNavigate); }
    void Previous() override { Note("Previous", mOnNavigate); }
    void Skip() override { Note("Skip", mOnNavigate); }
    // Records the flag in the event name, giving "ItemClicked(True)" or "ItemClicked(False)".
    void ItemClicked(bool fCurrentItem) override {
        mEvents.push_back(fCurrentItem ? "ItemClicked(True)" : "ItemClicked(False)");
    }

private:
    // The name is recorded before the handler runs, so a handler that inspects mEvents already
    // sees its own event as the last entry.
    void Note(const char* name, const std::function<void()>& handler) {
        mEvents.push_back(name);
        if (handler) handler();
    }
};

}  // namespace guidetest

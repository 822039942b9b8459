#include "guide/FVandrelK40TestGuide.h"

#include "model/PlugInIds.h"
#include "model/ReportErrors.h"

#include "guide/MGuideBitmaps.h"
#include "guide/XDischargeWaveform.h"
#include "guide/XMTIData.h"
#include "guide/XTestInstruction.h"
#include "host/IConfigData.h"
#include "host/IContentTab.h"
#include "host/IPicture.h"
#include "host/IResources.h"
#include "host/IResultData.h"
#include "host/ITestElement.h"
#include "host/ITestGuideConfig.h"
#include "host/ITestGuideHelper.h"
#include "host/ITestSetup.h"
#include "host/IToolbarItem.h"
#include "host/IToolbarStandard.h"
#include "host/IToolbarStatus.h"
#include "host/ITranslator.h"
#include "host/Services.h"
#include "host/XTestWizard.h"
#include "host/XTgContentPane.h"
#include "host/XTgToolbar.h"
#include "model/CMtiData2.h"
#include "model/IVandrelK40Result.h"
#include "model/IVandrelK40Test.h"
#include "model/MMiscUtils.h"
#include "model/TestLibraryState.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/connector/IConnectorUtility.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlExtender.h"
#include "platform/ui/Window.h"

namespace vandrel {
namespace {

constexpr const char* kSource = "TessigVandrelK40Test.FVandrelK40TestGuide";

// Background of the discharge-curve tab and of its view (red 214, green 223, blue 247).
constexpr int32_t kGraphTabColour = 0xF7DFD6;
// The colour of the tab pictures that shows as transparent: pure red.
constexpr int32_t kTabMaskColour = 255;

// Toolbar item ids of the host toolbar.
enum ToolbarItem : int32_t {
    tbAbort = 101,
    tbPrevious = 102,
    tbNext = 103,
    tbStop = 201,
    tbStartStop = 202,
    tbNA = 301,
    tbSkip = 302,
    tbDisconnectWireless = 500,
};

// The host test-guide settings of a configuration: every configuration class of the library
// holds one; any other object has none.
std::shared_ptr<tessig::ITestGuideConfig> GetTestGuideConfig(const std::shared_ptr<tessig::IConfigData>& configuration) {
    if (auto config = std::dynamic_pointer_cast<IVandrelK40Config>(configuration)) return config->TestGuideConfig();
    return nullptr;
}

// What the shown test asks of the guide; an element of another library asks for nothing.
std::shared_ptr<IVandrelK40Test> GuideTraits(const std::shared_ptr<tessig::ITestElement>& element) {
    return std::dynamic_pointer_cast<IVandrelK40Test>(element);
}

}  // namespace

// The window goes on with the next step when one fails. What the operator would miss (the
// test's own handling of an event, the result view and what it shows, the curve's tab, the
// preparation of the window) is reported to the host; the outside connector and the host's
// confirmation of an abort fall back to their defaults without a word.
struct FVandrelK40TestGuide::Impl : public ui::Window {
    std::weak_ptr<ITestGuideEvents> mListener;

    std::shared_ptr<XDischargeWaveform> xdwDischargeWaveform;
    std::shared_ptr<XTestInstruction> xtipopup;
    std::shared_ptr<tessig::XTgToolbar> xtbToolbar;
    std::shared_ptr<tessig::XTgContentPane> xtwWizard;
    std::shared_ptr<tessig::XTestWizard> xtwDetails;
    std::shared_ptr<XMTIData> xmdMtiData;

    std::shared_ptr<tessig::ITestElement> miteTest;
    std::shared_ptr<IVandrelK40Result> mirvResultView;
    std::shared_ptr<ui::ControlExtender> mEmbeddedControl;
    std::shared_ptr<connector::IConnectorUtility> mConnector;
    int32_t miGraphTab = 0;
    // The toolbar item EnableWirelessConnect governs; nothing assigns it.
    int32_t miWirelessItem = 0;

    int mRunDepth = 0;
    bool mfUnloadPending = false;

    Impl() {
        SetCaption("Tessig Test Guide");
        SetShowInTaskbar(false);
        Move(360, 345, 8910, 5625);
    }

    // ---- events raised to the test element ----

    template <class Handler>
    void Raise(Handler handler) {
        auto listener = mListener.lock();
        if (!listener) return;
        // The handler may hide and unload this window; it lives until the event has returned.
        auto self = shared_from_this();
        // A failure the test did not handle itself would end its work without a word.
        ReportErrors(kSource, [&] { handler(*listener); });
    }

    void RaiseStartTest() {
        ++mRunDepth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{mRunDepth};
        Raise([](ITestGuideEvents& events) { events.StartTest(); });
    }

    // ---- window events ----

    void CreateControls() override {
        auto& controls = Controls();
        xdwDischargeWaveform = controls.Create<XDischargeWaveform>("xdwDischargeWaveform");
        xdwDischargeWaveform->ui::Control::Move(4320, 480, 4215, 2055);
        xdwDischargeWaveform->ui::Control::SetVisible(false);

        xtipopup = controls.Create<XTestInstruction>("xtipopup");
        xtipopup->ui::Control::Move(1200, 3240, 7215, 1215);
        xtipopup->SetVisible(false);

        xtbToolbar = controls.Create<tessig::XTgToolbar>("xtbToolbar");
        xtbToolbar->Move(0, ScaleHeight() - 630, 8910, 630);

        xtwWizard = controls.Create<tessig::XTgContentPane>("xtwWizard");
        xtwWizard->Move(0, 0, 8895, 5175);
        xtwWizard->SetCaption("Test Results");

        xtwDetails = xtwWizard->Controls().Create<tessig::XTestWizard>("xtwDetails");
        xtwDetails->Move(1200, 480, 2775, 2055);

        xmdMtiData = controls.Create<XMTIData>("xmdMtiData");
        xmdMtiData->Move(3600, 360, 4695, 2775);

        std::weak_ptr<Impl> weak = std::static_pointer_cast<Impl>(shared_from_this());
        xtbToolbar->Events().Connect([weak](const std::string& name, com::VariantArray& arguments) {
            auto self = weak.lock();
            if (!self) return;
            if (name == "ItemClick") {
                self->OnItemClick(arguments);
            } else if (name == "Resized") {
                self->Relayout();
            } else if (name == "StandardChanged") {
                self->OnStandardChanged();
            }
        });
        xtwWizard->Events().Connect([weak](const std::string& name, com::VariantArray&) {
            auto self = weak.lock();
            if (self && name == "LayoutChanged") self->PlacePopup();
        });
    }

    void OnLoad() override {
        SetIcon(tessig::Resources()->Picture(com::Variant(int32_t{101}))->Key());
        tessig::Translator()->TranslateControls(kSection, Controls());
    }

    void OnResize() override { Relayout(); }

    void OnActivate() override {
        if (mEmbeddedControl) mEmbeddedControl->Control()->SetFocus();
    }

    void OnQueryUnload(bool& cancel, int16_t unloadMode) override {
        // Closing by the close box while a run is in progress would end the modal display under
        // the running test: refused.
        if (unloadMode == ui::vbFormControlMenu && mRunDepth > 0) {
            cancel = true;
            return;
        }
        // Never destroy the window under its own modal display: end the display, and unload once
        // it has returned.
        if (IsModal()) {
            cancel = true;
            mfUnloadPending = true;
            Hide();
        }
    }

    void OnUnload() override {
        xtwWizard->UnbindForm(std::static_pointer_cast<ui::Window>(shared_from_this()));
        xtwWizard->Clear();
        miteTest.reset();
        mEmbeddedControl.reset();
    }

    // ---- toolbar ----

    void OnItemClick(com::VariantArray& arguments) {
        int32_t id = 0;
        bool fFlag = false;
        // The toolbar passes the item and the flag; without an item the click does nothing,
        // whatever its flag.
        auto item = arguments.empty() ? nullptr : arguments[0].As<tessig::IToolbarItem>();
        if (item) {
            id = item->ID();
            fFlag = arguments.size() > 1 && arguments[1].ToBool();
        }
        HandleToolbarClick(id, fFlag);
    }

    // An id the toolbar has no item for is neither enabled nor on.
    bool ItemEnabled(int32_t id) {
        auto item = xtbToolbar->Item(id);
        return item && item->Enabled();
    }

    bool ItemState(int32_t id) {
        auto item = xtbToolbar->Item(id);
        return item && item->State();
    }

    void SaveAndRaiseNext() {
        // The analyzer records are kept even when the operator moves on without a run; a
        // failing save does not hold the operator back (the panel reports it itself).
        xmdMtiData->RegSave();
        Raise([](ITestGuideEvents& events) { events.NextTest(); });
    }

    void HandleToolbarClick(int32_t id, bool fFlag) {
        switch (id) {
        case tbAbort: {
            // While the analyzer sends a waveform over the wireless link an abort would cut it.
            // The outside connector may not answer: then the host is asked as if no waveform came.
            bool dwaveOn = false;
            com::IgnoreErrors([&] { dwaveOn = mConnector && mConnector->IsDWaveOn(); });
            if (dwaveOn) return;
            bool confirmed = true;  // a failing confirmation lets the abort go ahead
            com::IgnoreErrors([&] { confirmed = tessig::TestGuideHelper()->ConfirmAbort(); });
            if (confirmed) Raise([](ITestGuideEvents& events) { events.AbortTest(); });
            break;
        }
        case tbPrevious:
            Raise([](ITestGuideEvents& events) { events.Previous(); });
            break;
        case tbNext:
            SaveAndRaiseNext();
            break;
        case tbStop:
            Raise([](ITestGuideEvents& events) { events.StopTest(); });
            break;
        case tbStartStop:
            // One item for Start, Stop and Next: with its flag it is Next once a result may be
            // accepted, Stop while it is pressed; without its flag it always starts.
            if (fFlag && ItemEnabled(tbNext)) {
                SaveAndRaiseNext();
            } else if (fFlag && ItemState(tbStartStop)) {
                Raise([](ITestGuideEvents& events) { events.StopTest(); });
            } else {
                RaiseStartTest();
            }
            break;
        case tbNA:
            Raise([](ITestGuideEvents& events) { events.NA(); });
            break;
        case tbSkip:
            Raise([](ITestGuideEvents& events) { events.Skip(); });
            break;
        case tbDisconnectWireless:
            // A connector without a wireless link has nothing to cut.
            com::IgnoreErrors([&] {
                if (mConnector) mConnector->DisconnectWireless();
            });
            break;
        default:
            break;
        }
    }

    void OnStandardChanged() {
        if (!mirvResultView) return;
        auto standard = xtbToolbar->Standard();
        if (!standard) return;  // none selected for the run
        // A view that cannot show the standard's limits would show the operator other ones.
        ReportErrors(kSource, [&] {
            mirvResultView->SelectStandard(standard->AlphaName(), standard->CompleteName(), standard->CalcLimits());
        });
    }

    // ---- result view ----

    void OnResultViewEvent(const std::string& name, com::VariantArray& arguments) {
        // The views pass a number first (the button of "MouseDown"), or nothing at all.
        int32_t value = arguments.empty() ? 0 : arguments[0].ToLong();
        if (name == "ItemClicked") {
            TestLibraryState& state = TestLibrary();
            if (state.VerdictCleared) {
                // The normal-sinus view withdrew its verdict: the toolbar shows "not tested", and
                // Next waits for a new verdict, since going on now would complete the element
                // with none. The rate stays in the box for that verdict.
                state.VerdictCleared = false;
                xtbToolbar->Status()->SetStatus(0);
                xtbToolbar->Item(tbNext)->SetEnabled(false);
            } else {
                bool current = value != 0;
                Raise([current](ITestGuideEvents& events) { events.ItemClicked(current); });
            }
        } else if (name == "MouseDown" && value == ui::vbRightButton) {
            xtbToolbar->RightClick();
        }
    }

    // A view that cannot be added fails to the caller, which stops preparing the window.
    std::shared_ptr<IVandrelK40Result> CreateResultView(const std::string& progId) {
        auto extender = Controls().Add(progId, "irvResult");
        mEmbeddedControl = extender;
        std::weak_ptr<Impl> weak = std::static_pointer_cast<Impl>(shared_from_this());
        extender->Events().Connect([weak](const std::string& name, com::VariantArray& arguments) {
            if (auto self = weak.lock()) self->OnResultViewEvent(name, arguments);
        });
        extender->Move(330, 2310, 8550, 2895);
        extender->SetVisible(true);
        return com::QueryInterface<IVandrelK40Result>(extender->Object());
    }

    // ---- panes ----

    int16_t AddGraphTab(const std::string& caption, int32_t colour, const std::string& key1,
                        const std::string& key2, const std::shared_ptr<ui::Control>& control) {
        auto tab = tessig::CreateContentTab();
        tab->SetMaskColor(kTabMaskColour);
        tab->SetBackColor(colour);
        tab->SetPicture(LibraryPicture(key1));
        tab->SetPicture2(LibraryPicture(key2));
        tab->SetCaption(tessig::Translator()->Translate(kSection, caption, {}));
        return xtwWizard->AddTab(tab, control);
    }

    void SetupPanes(const std::shared_ptr<tessig::ITestElement>& iteTest,
                    const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
        xtwWizard->Attach(iteTest, itsSetup);
        xtwWizard->SetResultControl(mEmbeddedControl ? mEmbeddedControl->Control() : nullptr);
        xtwWizard->SetDetailsControl(xtwDetails);
        auto traits = GuideTraits(iteTest);
        if (traits && traits->HasWaveformTab()) {
            xdwDischargeWaveform->SetBackColor(kGraphTabColour);
            // The tab's pictures come from the host's resources; without the tab the guide still
            // shows the steps and the result, but the operator misses the curve, so the host hears why.
            ReportErrors(kSource, [&] {
                miGraphTab = AddGraphTab("20602::Peak I [A]", kGraphTabColour, "TAB_GRAPH_1", "TAB_GRAPH_2",
                                         xdwDischargeWaveform);
            });
        }
        xtwWizard->BindForm(std::static_pointer_cast<ui::Window>(shared_from_this()));
        Relayout();
    }

    void SetupToolbar(const std::shared_ptr<tessig::ITestElement>& iteTest,
                      const std::shared_ptr<tessig::ITestSetup>& itsSetup) {
        // Skip (1) and N/A (2) as the configuration's settings say; 4 is always on.
        int32_t flags = 7;
        if (auto settings = GetTestGuideConfig(iteTest->Configuration())) flags = settings->Flags() | 4;
        xtbToolbar->Configure(flags, 3);
        xtbToolbar->Attach(iteTest, itsSetup);
    }

    void Relayout() {
        float toolbarHeight = xtbToolbar->Height();
        xtbToolbar->Move(0, ScaleHeight() - toolbarHeight, ScaleWidth(), toolbarHeight);
        float height = ScaleHeight() - toolbarHeight;
        xtwWizard->Move(0, 0, ScaleWidth(), height < 0 ? 0 : height);
        TestLibraryState& state = TestLibrary();
        if (state.AutoStartState == asStartWhenShown) {
            state.AutoStartState = asIdle;
            RaiseStartTest();
        }
    }

    void PlacePopup() {
        if (!mEmbeddedControl) return;
        xtipopup->ui::Control::Move(mEmbeddedControl->Left(), mEmbeddedControl->Top(), mEmbeddedControl->Width(),
                                    mEmbeddedControl->Height());
        xtipopup->ZOrder(ui::vbBringToFront);
    }
};

FVandrelK40TestGuide::FVandrelK40TestGuide() : mImpl(std::make_shared<Impl>()) {}

FVandrelK40TestGuide::~FVandrelK40TestGuide() {
    // Unloading destroys the result view of the test's library; nothing may leave a destructor.
    com::IgnoreErrors([&] {
        if (mImpl->IsLoaded() && !mImpl->IsModal()) mImpl->ui::Window::Unload();
    });
}

bool FVandrelK40TestGuide::IsTextId(const std::string& sText) {
    size_t at = sText.find("::");
    return at != std::string::npos && at + 1 >= 1 && at + 1 <= 6;
}

void FVandrelK40TestGuide::Load() { mImpl->ui::Window::Load(); }

void FVandrelK40TestGuide::Advise(std::weak_ptr<ITestGuideEvents> listener) { mImpl->mListener = std::move(listener); }

void FVandrelK40TestGuide::Show() {
    auto impl = mImpl;
    impl->ui::Window::Show(ui::vbModal);
    // An unload asked for while the modal display ran happens now that it has returned.
    if (impl->mfUnloadPending) {
        impl->mfUnloadPending = false;
        impl->ui::Window::Unload();
    }
}

void FVandrelK40TestGuide::Hide() { mImpl->ui::Window::Hide(); }

void FVandrelK40TestGuide::Unload() { mImpl->ui::Window::Unload(); }

bool FVandrelK40TestGuide::Visible() const { return mImpl->ui::Window::Visible(); }

bool FVandrelK40TestGuide::RunInProgress() const { return mImpl->mRunDepth > 0; }

bool FVandrelK40TestGuide::CloseBox() {
    // Refused while a run is in progress; during the modal display the window is hidden and
    // unloaded once the display has returned.
    bool unloaded = mImpl->ui::Window::CloseBox();
    return unloaded || mImpl->mfUnloadPending;
}

void FVandrelK40TestGuide::ShowTest(const std::shared_ptr<tessig::ITestElement>& iteTest,
                                    const std::shared_ptr<tessig::ITestSetup>& itsSetup, const com::Variant& vSteps) {
    if (!iteTest) return;
    Impl& w = *mImpl;
    w.Load();
    // Set-up stops at the first step that fails; the window stays usable with what was done, and
    // the host hears why the operator sees no result (or no toolbar set up for the test).
    ReportErrors(kSource, [&] {
        w.miteTest = iteTest;
        w.SetCaption(tessig::TestGuideHelper()->Caption(iteTest));
        w.xtwDetails->SetItems(vSteps);
        auto result = iteTest->Result();
        if (!result || !itsSetup)
            throw com::Error(com::errors::eeInvalidArgument, kSource, "The test has no result or no run to show.");
        w.xmdMtiData->SetMtiData(LookupMtiData(itsSetup->MtiList(), result->MTIID()));
        auto traits = GuideTraits(iteTest);
        if (!traits)
            throw com::Error(com::errors::eeNoInterface, kSource, "The test is not one of this library's tests.");
        std::string progId = traits->ResultViewProgId();
        w.mirvResultView = w.CreateResultView(progId);
        if (!w.mirvResultView)
            throw com::Error(com::errors::eeNoInterface, kSource, "\"" + progId + "\" is no result view.");
        w.mirvResultView->ShowTestResult(iteTest->Result());
        // The limits are handed over after the first display.
        w.mirvResultView->SetLimits(iteTest->Limits());
        w.SetupPanes(iteTest, itsSetup);
        w.SetupToolbar(iteTest, itsSetup);
        // The view judges by the standard that the toolbar shows from the start, not only by
        // one the operator chooses later.
        w.OnStandardChanged();
        w.mConnector = com::CreateObjectAs<connector::IConnectorUtility>(connector::kProgId);
    });
}

void FVandrelK40TestGuide::SetToolbarState(int32_t lState, bool fTested) {
    auto& toolbar = mImpl->xtbToolbar;
    if (!toolbar) return;
    if (lState == 0) {
        toolbar->SetMode(fTested ? kToolbarIdleTested : kToolbarIdle);
        toolbar->SetRunning(com::Variant(), false, false);
    } else if (lState == 1) {
        toolbar->SetMode(kToolbarRunning);
        toolbar->SetRunning(com::Variant(), true, true);
    }
}

void FVandrelK40TestGuide::ShowStatusText(const std::string& sText) {
    std::string shown = IsTextId(sText) ? tessig::Translator()->Translate(kSection, sText, {}) : sText;
    mImpl->xtbToolbar->Status()->SetText(shown);
}

void FVandrelK40TestGuide::ShowResultStatus(const std::shared_ptr<tessig::IResultData>& irdResult) {
    if (!irdResult) return;
    mImpl->xtbToolbar->Status()->SetStatus(irdResult->Status());
}

void FVandrelK40TestGuide::ShowResult(const std::shared_ptr<tessig::IResultData>& irdResult) {
    if (!irdResult || !mImpl->mirvResultView) return;
    // A view that cannot show the run's result would leave the operator looking at the old one.
    ReportErrors(kSource, [&] { mImpl->mirvResultView->ShowTestResult(irdResult); });
}

void FVandrelK40TestGuide::HighlightSteps(const com::Variant& aiSteps) { mImpl->xtwDetails->HighlightItems(aiSteps); }

void FVandrelK40TestGuide::ShowInstruction(const std::string& sIconID, const std::string& sMsgLid, bool fFlash) {
    Impl& w = *mImpl;
    if (!w.mEmbeddedControl)
        throw com::Error(com::errors::eeNoInterface, "FVandrelK40TestGuide", "The guide has no result view.");
    auto& view = *w.mEmbeddedControl;
    w.xtipopup->ui::Control::Move(view.Left(), view.Top(), view.Width(), view.Height());
    w.xtipopup->ShowMsg(sIconID, sMsgLid);
    w.xtipopup->SetFlash(fFlash);
    w.xtipopup->SetVisible(true);
    w.xtipopup->ZOrder(ui::vbBringToFront);
}

void FVandrelK40TestGuide::HideInstruction() {
    mImpl->xtipopup->SetFlash(false);
    mImpl->xtipopup->SetVisible(false);
}

void FVandrelK40TestGuide::EnableNextButton(bool fEnable) {
    mImpl->xtbToolbar->Item(tbNext)->SetEnabled(fEnable);
}

void FVandrelK40TestGuide::EnableWirelessConnect(bool wEnable) {
    auto item = mImpl->xtbToolbar->Item(mImpl->miWirelessItem);
    if (!item)
        throw com::Error(com::errors::eeInvalidArgument, "FVandrelK40TestGuide",
                         "The toolbar has no item " + std::to_string(mImpl->miWirelessItem) + ".");
    item->SetEnabled(wEnable);
}

std::shared_ptr<CMtiData2> FVandrelK40TestGuide::CurrentMtiData() { return mImpl->xmdMtiData->GetMtiData(); }

void FVandrelK40TestGuide::ShowDischargeWaveform(const std::shared_ptr<IWaveform>& iwf) {
    if (!iwf) return;
    mImpl->xdwDischargeWaveform->ShowWaveform(iwf, false);
    mImpl->xtwWizard->SelectTab(mImpl->miGraphTab);
}

ui::Window& FVandrelK40TestGuide::Window() { return *mImpl; }
std::shared_ptr<tessig::XTgToolbar> FVandrelK40TestGuide::xtbToolbar() const { return mImpl->xtbToolbar; }
std::shared_ptr<tessig::XTgContentPane> FVandrelK40TestGuide::xtwWizard() const { return mImpl->xtwWizard; }
std::shared_ptr<XMTIData> FVandrelK40TestGuide::xmdMtiData() const { return mImpl->xmdMtiData; }
std::shared_ptr<XTestInstruction> FVandrelK40TestGuide::xtipopup() const { return mImpl->xtipopup; }
std::shared_ptr<tessig::XTestWizard> FVandrelK40TestGuide::xtwDetails() const { return mImpl->xtwDetails; }
std::shared_ptr<XDischargeWaveform> FVandrelK40TestGuide::xdwDischargeWaveform() const {
    return mImpl->xdwDischargeWaveform;
}
std::shared_ptr<IVandrelK40Result> FVandrelK40TestGuide::ResultView() const { return mImpl->mirvResultView; }
std::shared_ptr<ui::Control> FVandrelK40TestGuide::ResultViewControl() const {
    return mImpl->mEmbeddedControl ? mImpl->mEmbeddedControl->Control() : nullptr;
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.FVandrelK40TestGuide", vandrel::FVandrelK40TestGuide)

#include "model/CLimitData.h"

#include "model/PlugInIds.h"

#include "host/IErrorService.h"
#include "host/ILimit.h"
#include "host/IMeasurement.h"
#include "host/IStandard.h"
#include "host/IStandardCollection.h"
#include "host/ITestElement.h"
#include "host/ITranslator.h"
#include "host/IXLimitView.h"
#include "host/IXmlElement.h"
#include "host/Services.h"
#include "model/CMeasurement.h"
#include "model/DefaultLimitRows.h"
#include "model/IDialogContainer.h"
#include "model/MMiscUtils.h"
#include "model/ReportErrors.h"
#include "model/TestLibraryState.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {
namespace {

constexpr const char* kSource = "TessigVandrelK40Test.CLimitData";

// True when the standard has a limit for the key that can fail a value (a bound is enabled).
bool HasEnabledLimit(const std::shared_ptr<tessig::IStandard>& standard, const std::string& key4) {
    for (const auto& limit : standard->Limits())
        if (limit && limit->Key() == key4 &&
            (limit->BoundEnabled(tessig::ILimit::lbHigh) || limit->BoundEnabled(tessig::ILimit::lbLow)))
            return true;
    return false;
}

}  // namespace

CLimitData::CLimitData() { TestLibrary().ReportStandards.clear(); }

CLimitData::~CLimitData() {
    mOwner.reset();
    if (mStandards) mStandards->Clear();
    mStandards.reset();
}

void CLimitData::AttachOwner(const std::shared_ptr<tessig::ITestElement>& owner, bool fDialogEnabled) {
    mOwner = owner;
    mDialogEnabled = fDialogEnabled;
}

void CLimitData::CopyStandardsFrom(const std::shared_ptr<tessig::ILimitData>& other) {
    if (!other) return;
    mStandards.reset();
    if (auto standards = other->Standards()) mStandards = standards->Clone();
}

void CLimitData::StartWithEmptyStandards() { mStandards = tessig::CreateStandardCollection(); }

void CLimitData::AddLimit(const std::shared_ptr<tessig::IStandard>& standard, const std::string& key,
                          const std::string& unit, const std::string& formula) {
    if (!standard) throw com::Error(com::errors::eeInvalidArgument, kSource, "No standard was given");
    auto limit = tessig::CreateLimit();
    limit->Initialize(key, unit, "", "");
    if (!formula.empty()) limit->SetFormula(0, formula);
    standard->AppendLimit(limit);
}

// ---- Default rows --------------------------------------------------------------------------

void CLimitData::CreateTestLimits(const std::shared_ptr<tessig::IStandard>& istStd, int32_t iTestID) {
    for (const auto& row : DefaultLimitRows(iTestID)) {
        // A row that cannot be made is passed over and reported; the standard keeps the others.
        ReportErrors(kSource, [&] {
            std::string unit = tessig::Translator()->Translate(kSection, row.Unit, {});
            AddLimit(istStd, row.Key, unit, row.Formula ? kDefaultLimitFormula : "");
        });
    }
}

void CLimitData::ParseLimitsToDialog(const com::ObjectPtr& xlv, int32_t iTestID) {
    const std::string operators = DefaultLimitOperators();
    const auto& rows = DefaultLimitRows(iTestID);
    if (rows.empty()) return;
    auto view = com::RequireInterface<tessig::IXLimitView>(xlv, "TessigView.XLimitView");
    for (const auto& row : rows) {
        auto translator = tessig::Translator();
        std::string name = translator->Translate(kSection, row.Name, {});
        std::string unit = translator->Translate(kSection, row.Unit, {});
        view->AddRow(row.Key, name, unit, row.Formula ? operators : "");
    }
}

// ---- ILimitData ----------------------------------------------------------------------------

std::shared_ptr<tessig::ILimitData> CLimitData::Clone() {
    auto copy = std::make_shared<CLimitData>();
    copy->CopyStandardsFrom(shared_from_this());
    copy->SetDialogEnabled(mDialogEnabled);
    return copy;
}

std::shared_ptr<tessig::IDialog> CLimitData::CreateDialog() {
    if (!mDialogEnabled) return nullptr;
    std::shared_ptr<IDialogContainer> wrapper;
    try {
        wrapper = NewDialogContainer();
        auto control = wrapper->CreateSetupCtrl("TessigView.XLimitView");
        if (!control) {
            wrapper->Unload();
            return nullptr;
        }
        auto owner = mOwner.lock();
        ParseLimitsToDialog(control->Object(), owner ? owner->TestID() : 0);
        wrapper->Initialize(com::Variant(std::static_pointer_cast<tessig::ILimitData>(shared_from_this())));
        return wrapper;
    } catch (const com::Error& error) {
        // The limits dialog does not open: the user is told why.
        if (wrapper) wrapper->Unload();
        tessig::ErrorService()->Report(error, kSource);
        return nullptr;
    }
}

std::shared_ptr<tessig::IStandard> CLimitData::CreateStandard(const std::string& sAlphaName,
                                                              const std::string& sCompleteName) {
    try {
        auto owner = mOwner.lock();
        if (!owner) return nullptr;
        int32_t testId = owner->TestID();
        std::string alphaName = sAlphaName, completeName = sCompleteName;
        auto standard = LoadPlugInStandard(testId, alphaName, completeName);
        if (!standard) {
            standard = tessig::CreateStandard();
            standard->Initialize(sAlphaName, sCompleteName, 1);
            CreateTestLimits(standard, testId);
        }
        if (!mStandards) mStandards = tessig::CreateStandardCollection();
        mStandards->Add(standard);
        return standard;
    } catch (const com::Error& error) {
        if (error.Number() == com::errors::eeStandardCreate) tessig::ErrorService()->Raise("", 0, "", 1);
        tessig::ErrorService()->Report(error, "CLimitData");
        return nullptr;
    }
}

void CLimitData::Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                      const std::shared_ptr<tessig::IProtocol>& iprLog) {
    try {
        if (!ixeIn || ixeIn->Name() != "ExpectedResult")
            tessig::ErrorService()->Raise("", com::errors::eeNotExpectedResult, kSource, 1);
        // Loaded aside first: a collection that fails half-way does not replace the standards.
        auto standards = tessig::CreateStandardCollection();
        standards->Load(ixeIn, iprLog);
        mStandards = standards->Count() > 0 ? standards : nullptr;
    } catch (const com::Error& error) {
        if (error.Number() == com::errors::eeNotExpectedResult) tessig::ErrorService()->Raise("", 0, "", 1);
        tessig::ErrorService()->Report(error, kSource);
    }
}

std::shared_ptr<tessig::IXmlElement> CLimitData::Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) {
    // An empty collection (a new element's, whose standards were cleared) stores nothing, as
    // loading an "ExpectedResult" without a standard gives none: a document read and written
    // again stays the same.
    if (!mStandards || mStandards->Count() == 0) return nullptr;
    auto element = mStandards->Save(ixdOwner);
    if (element) element->SetName("ExpectedResult");
    return element;
}

void CLimitData::PrintReport(const std::shared_ptr<tessig::IReport>&, const std::shared_ptr<tessig::ITestSetup>&) {
    auto& reported = TestLibrary().ReportStandards;
    // Without standards of its own the element reports no limits, not those of the element
    // printed before it.
    reported.clear();
    if (!mStandards) return;
    const int32_t count = mStandards->Count();
    for (int32_t i = 1; i <= count; ++i) {
        auto standard = mStandards->Item(i);
        if (!standard) continue;
        if (auto found = mStandards->Item(0, standard->AlphaName(), standard->CompleteName()))
            reported.push_back(found);
    }
}

std::shared_ptr<tessig::IStandardCollection> CLimitData::FindFailedStandards(
    const std::shared_ptr<tessig::IMeasurement>& imeMeas, const std::shared_ptr<tessig::IStandardCollection>& iscSelected) {
    if (!mStandards || !imeMeas || !iscSelected) return nullptr;
    if (mStandards->Count() <= 0) return nullptr;

    const std::string key = imeMeas->Key();
    const std::string key4 = key.substr(0, 4);
    const com::Variant value = imeMeas->Value();
    float v = 0.0f, p = 0.0f;
    // A value or preset that is no number ("NO SYNC", a text) reads as 0; the value is judged
    // as no number below.
    com::IgnoreErrors([&] { v = value.ToSingle(); });
    com::IgnoreErrors([&] { p = imeMeas->PresetValue().ToSingle(); });
    // No value (a field the report did not carry) is no number either.
    const bool notANumber = IsNotANumber(value);
    // A battery-capacity discharge ("CHTI" and its number) whose charge time is missing.
    const bool missingChargeTime =
        key.rfind("CHTI", 0) == 0 && key.size() >= 5 && (value.IsEmpty() || (v == 0.0f && !notANumber));

    std::shared_ptr<tessig::IStandardCollection> failed;
    const int32_t selected = iscSelected->Count();
    for (int32_t i = 1; i <= selected; ++i) {
        auto chosen = iscSelected->Item(i);
        if (!chosen) continue;
        auto standard = mStandards->Item(0, chosen->AlphaName(), chosen->CompleteName());
        if (!standard) continue;
        bool fails;
        if (notANumber) {
            // A value that is no number ("NO SYNC") cannot meet a limit of its key.
            fails = HasEnabledLimit(standard, key4) || missingChargeTime;
        } else {
            int32_t code = 2;  // a standard that cannot judge the value does not pass it
            com::IgnoreErrors([&] { code = standard->Evaluate(key4, v, com::Variant(p)); });
            fails = code == 2 || missingChargeTime;
        }
        if (!fails) continue;
        if (!failed) failed = tessig::CreateStandardCollection();
        failed->Add(standard);
    }
    return failed;
}

}  // namespace vandrel

/*
 * Keeps a test element's identity, its info texts, its filter flags and three optional parts:
 * configuration, limits and result. Load takes either a whole "TestElement" or a single part
 * element. For a whole element it checks the plug-in and the test type, reads the header, then
 * loads each part in document order. Save writes the header, "Info", "Filter", then whichever
 * parts exist. PrintReport uses a fixed order, and Terminate drops the parts and the parent.
 */
#include "host/CTestElementBase.h"

#include "platform/com/Text.h"

#include <cctype>

#include "host/CFilter.h"
#include "host/CTestElementInfo.h"
#include "host/HostErrors.h"
#include "host/IConfigData.h"
#include "host/ILimitData.h"
#include "host/IResultData.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/StoredForms.h"
#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.TestElementBase";

using com::EqualsNoCase;

// The order matters: Load and Save index the text arrays with it, and the first two are the type
// and parameter that SetType takes together.
const char* kInfoNames[] = {"Type", "Parameter", "Name", "Description"};
}  // namespace

// Info and filter always exist, so the code uses them unchecked; the three parts start empty.
CTestElementBase::CTestElementBase()
    : mInfo(std::make_shared<CTestElementInfo>()), mFilter(std::make_shared<CFilter>()) {}

void CTestElementBase::Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) {
    mPlugInID = sPlugInID;
    mTestID = lTestID;
    mID = lID;
}

std::shared_ptr<ITestElementBase> CTestElementBase::Clone() {
    auto copy = std::make_shared<CTestElementBase>();
    copy->Initialize(mPlugInID, mTestID, mID);
    copy->mInfo->SetType(mInfo->Type(), mInfo->Parameter());
    copy->mInfo->SetName(mInfo->Name());
    copy->mInfo->SetDescription(mInfo->Description());
    // Info texts and filter flags are copied into the copy's own objects, while configuration and
    // limits are cloned.
    copy->mFilter->SetFlags(mFilter->Flags());
    if (mConfiguration) copy->mConfiguration = mConfiguration->Clone();
    if (mLimits) copy->mLimits = mLimits->Clone();
    // A result is not copied: a copy is a new element that has not been performed.
    copy->mParent = mParent;
    return copy;
}

void CTestElementBase::LoadPart(const std::shared_ptr<IXmlElement>& part, const std::shared_ptr<IProtocol>& log) {
    std::string name = part->Name();
    // The lambda throws, so the call after each check runs only when that part exists.
    auto missing = [&](const char* what) {
        throw com::Error(errors::eeBaseNoPart, kSource,
                         "The test element has no " + std::string(what) + " to load \"" + name + "\" into");
    };
    if (name == "PlugInData") {
        if (!mConfiguration) missing("configuration");
        mConfiguration->Load(part, log);
    } else if (name == "ExpectedResult") {
        if (!mLimits) missing("limits");
        mLimits->Load(part, log);
    } else if (name == "ResultItem") {
        if (!mResult) missing("result");
        mResult->Load(part, log);
    } else {
        // Any name other than the three part names is refused.
        throw com::Error(errors::eeBaseWrongElement, kSource, "\"" + name + "\" is not a stored test element");
    }
}

void CTestElementBase::Load(const std::shared_ptr<IXmlElement>& ixeIn, const std::shared_ptr<IProtocol>& iprLog) {
    if (!ixeIn) throw com::Error(errors::eeBaseWrongElement, kSource, "No element was given");
    // For example, an "ExpectedResult" element loads only into the limits and leaves the ID, texts
    // and flags untouched.
    if (ixeIn->Name() != "TestElement") {
        LoadPart(ixeIn, iprLog);
        return;
    }
    std::string plugIn = ixeIn->GetAttribute("PlugIn");
    // The plug-in names are compared without case, and the check is skipped when either name is
    // empty.
    if (!plugIn.empty() && !mPlugInID.empty() && !EqualsNoCase(plugIn, mPlugInID))
        throw com::Error(errors::eeBaseWrongPlugIn, kSource,
                         "The element was stored by the plug-in \"" + plugIn + "\", not \"" + mPlugInID + "\"");
    // A missing TestID falls back to the current one and so passes; an element whose own test ID
    // is 0 accepts any.
    int32_t testID = stored::WholeAttribute(ixeIn, "TestID", mTestID, kSource);
    if (mTestID != 0 && testID != mTestID)
        throw com::Error(errors::eeBaseWrongTestType, kSource,
                         "The element was stored for test type " + std::to_string(testID) + ", not " +
                             std::to_string(mTestID));
    int32_t id = stored::WholeAttribute(ixeIn, "ID", mID, kSource);
    int32_t filterFlags = mFilter->Flags();
    // Without an "Info" child the current texts stay; with one, each missing text becomes empty,
    // so an "Info" holding only a name clears the other three.
    std::string texts[4] = {mInfo->Type(), mInfo->Parameter(), mInfo->Name(), mInfo->Description()};
    if (auto info = ixeIn->FindChild("Info", 0)) {
        for (int i = 0; i < 4; ++i) {
            auto text = info->FindChild(kInfoNames[i], 0);
            texts[i] = text ? text->Text() : "";
        }
    }
    // A "Filter" without a Flags attribute reads as 1, while no "Filter" at all keeps the current
    // flags.
    if (auto filter = ixeIn->FindChild("Filter", 0)) filterFlags = stored::WholeAttribute(filter, "Flags", 1, kSource);

    // The header is assigned only after every check and read above, but a part that fails to load
    // below leaves the new header in place.
    mID = id;
    mInfo->SetType(texts[0], texts[1]);
    mInfo->SetName(texts[2]);
    mInfo->SetDescription(texts[3]);
    mFilter->SetFlags(filterFlags);
    auto children = ixeIn->Children();
    for (int32_t i = 0; i < children->Count(); ++i) {
        auto child = children->Item(i);
        std::string name = child->Name();
        // Info, Filter and unknown children are skipped here; each part is loaded in document
        // order.
        if (name == "PlugInData" || name == "ExpectedResult" || name == "ResultItem") LoadPart(child, iprLog);
    }
}

std::shared_ptr<IXmlElement> CTestElementBase::Save(const std::shared_ptr<IXmlDocument>& ixdOwner, int32_t) {
    // A null document, or one that gives no element, throws instead of returning null.
    std::shared_ptr<IXmlElement> element = ixdOwner ? ixdOwner->CreateElement("TestElement") : nullptr;
    if (!element) throw com::Error(errors::eeBaseSave, kSource, "The document gives no element for the test element");
    element->SetAttribute("PlugIn", mPlugInID);
    element->SetAttribute("TestID", std::to_string(mTestID));
    element->SetAttribute("ID", std::to_string(mID));
    // Written even when every text is empty: left out, a later load would keep the element's
    // own texts instead of the empty ones that were saved.
    std::string texts[4] = {mInfo->Type(), mInfo->Parameter(), mInfo->Name(), mInfo->Description()};
    auto info = ixdOwner->CreateElement("Info");
    for (int i = 0; i < 4; ++i)
        if (!texts[i].empty()) info->AddTextElement(kInfoNames[i], texts[i]);
    element->AppendChild(info);
    auto filter = ixdOwner->CreateElement("Filter");
    filter->SetAttribute("Flags", std::to_string(mFilter->Flags()));
    element->AppendChild(filter);
    if (mConfiguration)
        if (auto part = mConfiguration->Save(ixdOwner)) element->AppendChild(part);
    if (mLimits)
        if (auto part = mLimits->Save(ixdOwner)) element->AppendChild(part);
    if (mResult)
        if (auto part = mResult->Save(ixdOwner)) element->AppendChild(part);
    return element;
}

void CTestElementBase::PrintReport(const std::shared_ptr<IReport>& iarReport, const std::shared_ptr<ITestSetup>& itsSetup) {
    if (!iarReport) return;
    // The limits go before the result: they tell the result's rows which standards are reported.
    if (mConfiguration) mConfiguration->PrintReport(iarReport);
    if (mLimits) mLimits->PrintReport(iarReport, itsSetup);
    if (mResult) mResult->PrintReport(iarReport, itsSetup);
}

void CTestElementBase::Terminate() {
    // The parts and the parent are released; info and filter stay.
    mConfiguration.reset();
    mLimits.reset();
    mResult.reset();
    mParent.reset();
}

TESSIG_REGISTER_CLASS("Tessig.TestElementBase", CTestElementBase)

}  // namespace tessig

/*
 * Keeps a standard's names, flags and limits in order, and judges a value against them. Evaluate
 * checks every limit with the asked key; a formula limit computes its edges from a preset. Save
 * writes a "Standard" element with one child per limit, converting limits of other kinds to CLimit
 * first. Load reads into a temporary and takes it over only when every limit loaded. Clone copies
 * each limit as well.
 */
#include "host/CStandard.h"

#include "host/CLimit.h"
#include "host/IFormulaLimit.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/StoredForms.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.Standard";

// An empty, null or non-numeric preset becomes 0.
float PresetOf(const com::Variant& preset) {
    if (preset.IsEmpty() || preset.IsNull()) return 0;
    try {
        return preset.ToSingle();
    } catch (const com::Error&) {
        return 0;  // a preset that is no number computes the formula from 0
    }
}
}  // namespace

void CStandard::Initialize(const std::string& alphaName, const std::string& completeName, int32_t flags) {
    // Only the short name is required; the complete name may be empty.
    if (alphaName.empty())
        throw com::Error(com::errors::eeStandardCreate, kSource, "A standard needs a short name");
    mAlphaName = alphaName;
    mCompleteName = completeName;
    mFlags = flags;
}

void CStandard::AppendLimit(const std::shared_ptr<ILimit>& limit) {
    // Refusing null lets Evaluate, Clone and Save use each limit without checking it.
    if (!limit) throw com::Error(com::errors::eeInvalidArgument, kSource, "No limit was given");
    mLimits.push_back(limit);
}

// Returns 0 when no limit has the key, 2 when any enabled bound is crossed, and 1 otherwise. With
// high 10 and low 2, a value of 10 gives 1 and 10.5 gives 2.
int32_t CStandard::Evaluate(const std::string& key, float value, const com::Variant& presetValue) {
    float preset = PresetOf(presetValue);
    bool limited = false;
    bool failed = false;
    for (const auto& limit : mLimits) {
        // The key must match exactly; several limits may share a key, and a failure in any of them
        // fails the value.
        if (limit->Key() != key) continue;
        limited = true;
        auto formula = std::dynamic_pointer_cast<IFormulaLimit>(limit);
        for (int32_t bound : {ILimit::lbHigh, ILimit::lbLow}) {
            if (!limit->BoundEnabled(bound)) continue;
            // A formula limit computes each edge from the preset, while any other limit uses its
            // stored bound.
            float edge = formula ? formula->Calculate(preset, bound) : limit->BoundValue(bound);
            // A value equal to a bound passes.
            if (bound == ILimit::lbHigh ? value > edge : value < edge) failed = true;
        }
    }
    // A limit with the key but no enabled bound still counts as limited, so it yields 1, not 0.
    if (!limited) return 0;
    return failed ? 2 : 1;
}

std::shared_ptr<IStandard> CStandard::Clone() {
    auto copy = std::make_shared<CStandard>();
    copy->mAlphaName = mAlphaName;
    copy->mCompleteName = mCompleteName;
    copy->mFlags = mFlags;
    // Each limit is cloned, so the copy and this standard share no limit objects.
    for (const auto& limit : mLimits) copy->mLimits.push_back(limit->Clone());
    return copy;
}

std::shared_ptr<IXmlElement> CStandard::Save(const std::shared_ptr<IXmlDocument>& document) {
    auto element = document->CreateElement("Standard");
    if (!element) return nullptr;
    element->SetAttribute("AlphaName", mAlphaName);
    element->SetAttribute("CompleteName", mCompleteName);
    element->SetAttribute("Flags", std::to_string(mFlags));
    for (const auto& limit : mLimits) {
        auto own = std::dynamic_pointer_cast<CLimit>(limit);
        if (!own) {
            // A limit of another kind is stored through a copy in the host's own form.
            own = std::make_shared<CLimit>();
            // The copy carries the key, the unit and, per bound, its enabled state, value and
            // formula; the other two texts are left empty.
            own->Initialize(limit->Key(), limit->Unit(), "", "");
            for (int32_t bound : {ILimit::lbHigh, ILimit::lbLow}) {
                own->SetBoundEnabled(bound, limit->BoundEnabled(bound));
                own->SetBoundValue(bound, limit->BoundValue(bound));
                own->SetFormula(bound, limit->Formula(bound));
            }
        }
        // A limit whose Save gives null is left out of the stored standard.
        if (auto child = own->Save(document)) element->AppendChild(child);
    }
    return element;
}

void CStandard::Load(const std::shared_ptr<IXmlElement>& element) {
    stored::RequireName(element, "Standard", kSource);
    // Everything is read into a temporary and assigned at the end, so a failing limit leaves this
    // standard unchanged.
    CStandard read;
    read.mAlphaName = element->GetAttribute("AlphaName");
    read.mCompleteName = element->GetAttribute("CompleteName");
    read.mFlags = stored::WholeAttribute(element, "Flags", 0, kSource);
    auto children = element->Children();
    // Children are read from 0, and any child not named "Limit" is skipped.
    for (int32_t i = 0; i < children->Count(); ++i) {
        auto child = children->Item(i);
        if (child->Name() != "Limit") continue;
        auto limit = std::make_shared<CLimit>();
        try {
            limit->Load(child);
        } catch (const com::Error& error) {
            // Which limit of which standard: a document holds dozens of bounds named alike.
            throw com::Error(error.Number(), error.Source(),
                             "the limit \"" + child->GetAttribute("Key") + "\" of the standard \"" +
                                 read.mAlphaName + "\": " + error.Description());
        }
        read.mLimits.push_back(limit);
    }
    *this = read;
}

TESSIG_REGISTER_CLASS("Tessig.Standard", CStandard)

}  // namespace tessig

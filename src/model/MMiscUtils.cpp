/*
 * Shared helpers for all test types. RegisterMti and LookupMtiData search the host's analyzer
 * list, and RegisterMti records the last added id and type in the library state; LookupMtiData
 * falls back on that id when asked for 0. The firmware version and the plug-in entry object live
 * in the same state. LoadPlugInStandard reads the pointer that StorePlugInPointer wrote, so it
 * yields none until the plug-in has been handed over. The text helpers split separated lines and
 * normalise decimal separators.
 */
#include "model/MMiscUtils.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "host/IMtiList.h"
#include "host/IMtiRecord.h"
#include "host/IPlugIn.h"
#include "host/Services.h"
#include "model/CMtiData2.h"
#include "model/IVandrelK40PlugIn.h"
#include "model/ReportErrors.h"
#include "model/TestLibraryState.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/Variant.h"

namespace vandrel {
namespace {

// Reads a number written with either decimal separator; false when the text is no number.
bool ReadLocaleNumber(std::string text, double& value) {
    // Every comma becomes a period, so "1,5" and "1.5" both read as 1.5.
    for (char& c : text)
        if (c == ',') c = '.';
    return com::TryParseNumber(text, value);
}

}  // namespace

std::string_view StripLineEnd(std::string_view sText) {
    while (!sText.empty() && (sText.back() == '\r' || sText.back() == '\n')) sText.remove_suffix(1);
    return sText;
}

std::vector<std::string> SplitFields(std::string_view sText, char separator) {
    std::vector<std::string> fields;
    if (sText.empty()) return fields;
    size_t start = 0;
    // Each separator closes the field before it, and the rest after the last separator is the
    // final field. "a,,b" gives "a", "" and "b"; "a," gives "a" and "".
    for (size_t at = sText.find(separator); at != std::string_view::npos; at = sText.find(separator, start)) {
        fields.emplace_back(sText.substr(start, at - start));
        start = at + 1;
    }
    fields.emplace_back(sText.substr(start));
    return fields;
}

// ---- Analyzer list --------------------------------------------------------------------------

int32_t RegisterMti(const std::shared_ptr<tessig::IMtiList>& list, const std::shared_ptr<CMtiData2>& mti) {
    // A record without a serial number names no analyzer (an element marked N/A before any
    // analyzer was read): it must not collide with a real analyzer's id.
    if (!list || !mti || mti->SerialNo().empty()) return 0;
    // Records are compared by type alone, whatever their owner. A record with the same serial
    // number gives its id. Otherwise the new id is one above the highest id of that type, in any
    // order: ids 3 then 1 give 4.
    int32_t id = 1;
    bool isNew = true;
    const int32_t count = list->Count();
    for (int32_t i = 1; i <= count && isNew; ++i) {
        auto record = list->Item(i);
        if (!record || record->MtiType() != mti->MtiType()) continue;
        if (record->SerialNo() == mti->SerialNo()) {
            id = record->ID();
            isNew = false;
        } else if (record->ID() >= id) {
            id = record->ID() + 1;
        }
    }
    if (!isNew) return id;
    // Only a new analyzer is added and remembered as the last one; a known analyzer leaves
    // LastMtiId and LastMtiType unchanged.
    auto record = tessig::CreateMtiRecord();
    record->Initialize(kMtiOwner, id);
    record->SetData(mti->MtiType(), mti->SerialNo(), mti->FWVersion());
    list->Add(record);
    TestLibrary().LastMtiId = id;
    TestLibrary().LastMtiType = mti->MtiType();
    return id;
}

std::shared_ptr<CMtiData2> LookupMtiData(const std::shared_ptr<tessig::IMtiList>& list, int32_t lMtiId) {
    // Unlike RegisterMti, only records of this owner match, and by id alone, not by type. A
    // resulting id of zero or less, or no list, gives none.
    int32_t id = lMtiId != 0 ? lMtiId : TestLibrary().LastMtiId;
    if (id <= 0 || !list) return nullptr;
    std::shared_ptr<CMtiData2> result;
    const int32_t count = list->Count();
    for (int32_t i = 1; i <= count && !result; ++i) {
        auto record = list->Item(i);
        if (!record || record->Owner() != kMtiOwner || record->ID() != id) continue;
        auto mti = std::make_shared<CMtiData2>();
        mti->SetMtiType(record->MtiType());
        mti->SetSerialNo(record->SerialNo());
        mti->SetFWVersion(record->FWVersion());
        result = mti;
    }
    return result;
}

void SetFirmwareVersion(const std::string& sVersion) { TestLibrary().FirmwareVersion = sVersion; }

std::string GetFirmwareVersion() { return TestLibrary().FirmwareVersion; }

// ---- Plug-in link --------------------------------------------------------------------------

void StorePlugInPointer(std::shared_ptr<tessig::IPlugIn> ipi) {
    // An exception from RequireInterface leaves the earlier pointer in place, because the
    // assignment comes after it.
    TestLibrary().PlugInPointer = com::RequireInterface<IVandrelK40PlugIn>(ipi, "IVandrelK40PlugIn");
}

std::shared_ptr<tessig::IStandard> LoadPlugInStandard(int32_t iTestID, std::string& sAlphaName,
                                                      std::string& sCompleteName) {
    // The local copy keeps the plug-in alive for the call even if the stored pointer is replaced
    // meanwhile.
    auto plugIn = TestLibrary().PlugInPointer;
    if (!plugIn) return nullptr;
    std::shared_ptr<tessig::IStandard> standard;
    // A catalogue that fails counts as none (the standard gets the default rows), but not unseen.
    ReportErrors("TessigVandrelK40Test.MMiscUtils",
                 [&] { standard = plugIn->LoadStandard(iTestID, sAlphaName, sCompleteName); });
    return standard;
}

// ---- Text helpers --------------------------------------------------------------------------

std::string ToPeriodDecimal(const std::string& sNumber, bool fTwoDigits) {
    // A text that already has a period is returned unchanged, even if it also has commas.
    if (sNumber.find('.') != std::string::npos) return sNumber;
    std::string whole;
    double value = 0.0;
    if (ReadLocaleNumber(sNumber, value)) {
        // trunc drops the fraction toward zero, so "-2,5" gives the whole part "-2".
        double truncated = std::trunc(value);
        char buffer[400];
        // "%.0f" keeps the sign of a negative fraction ("-0,5" has the whole part "-0").
        if (fTwoDigits && !std::signbit(truncated)) std::snprintf(buffer, sizeof buffer, "%02.0f", truncated);
        else if (fTwoDigits) std::snprintf(buffer, sizeof buffer, "-%02.0f", -truncated);
        else std::snprintf(buffer, sizeof buffer, "%.0f", truncated);
        whole = buffer;
    }
    // The fraction is the text after the whole part's length plus one separator. "5,25" gives the
    // whole part "5", a tail of 2 and "5.25".
    long tail = static_cast<long>(sNumber.size()) - static_cast<long>(whole.size()) - 1;
    return whole + "." + (tail > 0 ? sNumber.substr(sNumber.size() - tail) : std::string());
}

}  // namespace vandrel

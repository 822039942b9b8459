/*
 * Turns error numbers into descriptions and throws them as com::Error. It keeps a record of each
 * raised error and each reported error in two lists, and Clear empties both. Raise gets the
 * description through Describe, appends an entry to the raised list and then throws, so the entry
 * exists even though the call never returns. Report appends to the reported list and hands a copy
 * to the listener when one is set. It also echoes the error to standard error when TESSIG_TRACE is
 * "1".
 */
#include "host/CErrorService.h"

#include <exception>
#include <iostream>

#include "host/HostErrors.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace tessig {

namespace {
// One row of the fixed table: an error number and the text Describe returns for it.
struct Known {
    int32_t number;
    const char* text;
};

// The error texts of the plug-in's section and of the host's own errors.
const Known kKnown[] = {
    {com::errors::eePlugInNotInitialized, "The plug-in is not initialised or has no catalogue"},
    {com::errors::eeCatalogueMissing, "The catalogue file is missing"},
    {com::errors::eeCatalogueInvalid, "The catalogue is invalid"},
    {com::errors::eeNoTemplate, "There is no template for this test type"},
    {com::errors::eeSettingsKeyMissing, "The settings key is missing"},
    {com::errors::eeCatalogueFile, "The catalogue file cannot be read"},
    {com::errors::eeNotConfiguration, "The element is not a configuration element"},
    {com::errors::eeConfigurationCreate, "The configuration element cannot be created"},
    {com::errors::eeNotResult, "The element is not a result element"},
    {com::errors::eeResultCreate, "The result element cannot be created"},
    {com::errors::eeMeasurementLoad, "The measurement cannot be loaded"},
    {com::errors::eeMeasurementCreate, "The measurement element cannot be created"},
    {com::errors::eeVTI_Error, "The analyzer does not answer or reported an error"},
    {com::errors::eeNotExpectedResult, "The element is not an expected-result element"},
    {com::errors::eeStandardCreate, "The standard cannot be created"},
    {errors::eeBaseWrongElement, "The element is not a stored test element"},
    {errors::eeBaseWrongPlugIn, "The element was stored by another plug-in"},
    {errors::eeBaseWrongTestType, "The element was stored for another test type"},
    {errors::eeBaseNoPart, "The test element has no part to load this element into"},
    {errors::eeBaseSave, "The test element cannot be stored"},
};
}  // namespace

// The table is searched first and wins whatever the section. Only an unlisted number gets the
// generic form: for section "Limit" that is "Error ", then the number's hex text, then " (Limit)".
std::string CErrorService::Describe(const std::string& section, int32_t number) {
    for (const Known& known : kKnown)
        if (known.number == number) return known.text;
    std::string text = "Error " + com::HexNumber(number);
    if (!section.empty()) text += " (" + section + ")";
    return text;
}

void CErrorService::Raise(const std::string& section, int32_t number, const std::string& source, int32_t severity) {
    // Pass-on needs all three identifying arguments empty. A number of 0 that comes with a section
    // or a source still takes the normal path.
    if (section.empty() && number == 0 && source.empty()) {
        // The pass-on form: the error being handled goes on unchanged.
        std::exception_ptr inHand = std::current_exception();
        // Rethrows without adding an entry to the raised list, so only the code that first raised
        // it has it recorded.
        if (inHand) std::rethrow_exception(inHand);
        // Called outside any handler, the pass-on itself fails, and that failure is recorded and
        // thrown like any raised error.
        com::Error error(errors::eeNoErrorInHand, "Tessig.ErrorService", "There is no error to pass on");
        mRaised.push_back({section, error.Number(), error.Source(), error.Description(), severity, ""});
        throw error;
    }
    com::Error error(number, source, Describe(section, number));
    mRaised.push_back({section, number, source, error.Description(), severity, ""});
    throw error;
}

void CErrorService::Report(const com::Error& error, const std::string& source) {
    mReported.push_back({"", error.Number(), error.Source(), error.Description(), 0, source});
    if (mListener) {
        auto listener = mListener;  // it may replace itself
        // The entry is copied because the listener may call Report again. That push into mReported
        // could move the element that back() refers to.
        Entry entry = mReported.back();
        listener(entry);
    }
    // Trace output appears only for the exact value "1"; the entry is recorded whatever the
    // variable holds.
    if (const char* trace = std::getenv("TESSIG_TRACE"); trace && std::string(trace) == "1")
        std::cerr << "reported by " << source << ": " << com::HexNumber(error.Number()) << " " << error.Description()
                  << "\n";
}

// Empties both lists; the listener stays set.
void CErrorService::Clear() {
    mRaised.clear();
    mReported.clear();
}

TESSIG_REGISTER_CLASS("Tessig.ErrorService", CErrorService)

}  // namespace tessig

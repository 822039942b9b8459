/*
 * Defines fake test elements, registered by ProgID, that delegate to a host test-element base with
 * Vandrel limit data. They record what Initialize was given. The subclasses make reading
 * information or initialization throw.
 */
#include "FakeTestElements.h"

#include "host/Services.h"
#include "model/CLimitData.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace fake {

// The base is set up with a plug-in ID and limit data at construction, so Limits() already works
// before the host calls Initialize.
CFakeTest::CFakeTest() : mBase(tessig::CreateTestElementBase()) {
    mBase->Initialize("VandrelK40", 0, 0);
    mBase->SetLimits(std::make_shared<vandrel::CLimitData>());
}

void CFakeTest::Initialize(const std::string& sPlugInID, int32_t lTestID, int32_t lID) {
    ++InitializeCount;
    InitPlugInID = sPlugInID;
    InitTestID = lTestID;
    InitID = lID;
    mBase->Initialize(sPlugInID, lTestID, lID);
    // Initialize makes the limit data's owner this element. shared_from_this needs the element to
    // be held by a shared_ptr when Initialize runs.
    if (auto limits = std::dynamic_pointer_cast<vandrel::CLimitData>(mBase->Limits()))
        limits->AttachOwner(shared_from_this(), true);
}

std::shared_ptr<tessig::ITestElement> CFakeTest::Clone() {
    auto copy = std::make_shared<CFakeTest>();
    // The copy gets a clone of the base, and its limit data is re-owned by the copy. The copy's
    // Init fields keep their defaults.
    copy->mBase = mBase->Clone();
    if (auto limits = std::dynamic_pointer_cast<vandrel::CLimitData>(copy->mBase->Limits()))
        limits->AttachOwner(copy, true);
    return copy;
}

std::shared_ptr<tessig::ITestElementInfo> CBrokenInfoTest::Info() {
    throw com::Error(com::errors::eeInvalidArgument, kBrokenInfoTest, "no information");
}

void CHostErrorTest::Initialize(const std::string&, int32_t, int32_t) {
    throw com::Error(kHostElementError, kHostErrorTest, "the host refuses the element");
}

// Registration lets a catalogue's ClassName attribute create these classes by ProgID.
TESSIG_REGISTER_CLASS("TessigPlugInTest.CFakeTest", CFakeTest)
TESSIG_REGISTER_CLASS("TessigPlugInTest.CHostErrorTest", CHostErrorTest)
TESSIG_REGISTER_CLASS("TessigPlugInTest.CBrokenInfoTest", CBrokenInfoTest)
TESSIG_REGISTER_CLASS("TessigPlugInTest.CNotATest", CNotATest)

}  // namespace fake

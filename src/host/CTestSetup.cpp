/*
 * Creates the run context with an empty standards collection and analyzer list, and answers each
 * run question.
 */
#include "host/CTestSetup.h"

#include "host/CMtiList.h"
#include "host/CStandardCollection.h"
#include "platform/com/ClassTable.h"

namespace tessig {

CTestSetup::CTestSetup()
    : mSelected(std::make_shared<CStandardCollection>()), mMtiList(std::make_shared<CMtiList>()) {}

bool CTestSetup::CanPerform(const std::shared_ptr<ITestElement>&) {
    // Counts every question; the answer depends only on the flag from SetCanPerform, whatever the
    // element.
    ++mAsked;
    return mAllowed;
}

TESSIG_REGISTER_CLASS("Tessig.TestSetup", CTestSetup)

}  // namespace tessig

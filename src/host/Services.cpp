/*
 * Holds the host's global services, each made lazily from a default class and replaceable through
 * a setter, plus factory functions that build new host objects. A getter returns whatever its slot
 * holds, so a replacement set before use is the one every caller sees; ResetServices empties every
 * slot, and the next getter call builds a fresh default. The class registrations at the end expose
 * a few classes by name.
 */
#include "host/Services.h"

#include "host/CCallBack.h"
#include "host/CContentTab.h"
#include "host/CErrorService.h"
#include "host/CFilter.h"
#include "host/CInstrumentService.h"
#include "host/CLimit.h"
#include "host/CMtiList.h"
#include "host/CMtiRecord.h"
#include "host/CProtocol.h"
#include "host/CRegistry.h"
#include "host/CResources.h"
#include "host/CServiceRecord.h"
#include "host/CStandard.h"
#include "host/CStandardCollection.h"
#include "host/CTestElementBase.h"
#include "host/CTestElementInfo.h"
#include "host/CTestGroup.h"
#include "host/CTestGuideConfig.h"
#include "host/CTestGuideHelper.h"
#include "host/CTranslator.h"
#include "host/CUtility.h"
#include "host/CXmlDocument.h"
#include "host/CXmlHelper.h"
#include "platform/com/ClassTable.h"

namespace tessig {

namespace {
// One slot per global service: the object in use, made on first use.
template <class I, class Reference>
class Slot {
public:
    // An empty slot, whether never filled or cleared by Set(nullptr), gets a new Reference object
    // here, so Get never returns null.
    std::shared_ptr<I> Get() {
        if (!mService) mService = std::make_shared<Reference>();
        return mService;
    }
    void Set(std::shared_ptr<I> service) { mService = std::move(service); }

private:
    std::shared_ptr<I> mService;
};

// Each slot's template pair ties the interface the getter returns to the concrete default class it
// builds.
Slot<IErrorService, CErrorService> gErrorService;
Slot<ITranslator, CTranslator> gTranslator;
Slot<IUtility, CUtility> gUtility;
Slot<IXmlHelper, CXmlHelper> gXmlHelper;
Slot<IResources, CResources> gResources;
Slot<IInstrumentService, CInstrumentService> gInstrumentService;
Slot<ITestGuideHelper, CTestGuideHelper> gTestGuideHelper;
}  // namespace

std::shared_ptr<IErrorService> ErrorService() { return gErrorService.Get(); }
std::shared_ptr<ITranslator> Translator() { return gTranslator.Get(); }
std::shared_ptr<IUtility> Utility() { return gUtility.Get(); }
std::shared_ptr<IXmlHelper> XmlHelper() { return gXmlHelper.Get(); }
std::shared_ptr<IResources> Resources() { return gResources.Get(); }
std::shared_ptr<IInstrumentService> InstrumentService() { return gInstrumentService.Get(); }
std::shared_ptr<ITestGuideHelper> TestGuideHelper() { return gTestGuideHelper.Get(); }

// Setting a service affects only later getter calls; callers already holding the old object keep
// it alive through their shared_ptr.
void SetErrorService(std::shared_ptr<IErrorService> service) { gErrorService.Set(std::move(service)); }
void SetTranslator(std::shared_ptr<ITranslator> service) { gTranslator.Set(std::move(service)); }
void SetUtility(std::shared_ptr<IUtility> service) { gUtility.Set(std::move(service)); }
void SetXmlHelper(std::shared_ptr<IXmlHelper> service) { gXmlHelper.Set(std::move(service)); }
void SetResources(std::shared_ptr<IResources> service) { gResources.Set(std::move(service)); }
void SetInstrumentService(std::shared_ptr<IInstrumentService> service) { gInstrumentService.Set(std::move(service)); }
void SetTestGuideHelper(std::shared_ptr<ITestGuideHelper> service) { gTestGuideHelper.Set(std::move(service)); }

// Clears the slots only; pictures in the process-wide picture table stay registered, and objects
// handed out earlier live on while referenced.
void ResetServices() {
    SetErrorService(nullptr);
    SetTranslator(nullptr);
    SetUtility(nullptr);
    SetXmlHelper(nullptr);
    SetResources(nullptr);
    SetInstrumentService(nullptr);
    SetTestGuideHelper(nullptr);
}

// Apart from CreateXmlDocument, each factory builds a new object of a fixed class per call,
// independent of the slots.
std::shared_ptr<IRegistry> CreateRegistry() { return std::make_shared<CRegistry>(); }
// Goes through the current XML helper, so a replaced helper decides what document comes back.
std::shared_ptr<IXmlDocument> CreateXmlDocument() { return XmlHelper()->CreateDocument(); }
std::shared_ptr<ITestElementBase> CreateTestElementBase() { return std::make_shared<CTestElementBase>(); }
std::shared_ptr<ITestGuideConfig> CreateTestGuideConfig() { return std::make_shared<CTestGuideConfig>(); }
std::shared_ptr<IServiceRecord> CreateServiceRecord() { return std::make_shared<CServiceRecord>(); }
std::shared_ptr<IStandardCollection> CreateStandardCollection() { return std::make_shared<CStandardCollection>(); }
std::shared_ptr<IStandard> CreateStandard() { return std::make_shared<CStandard>(); }
std::shared_ptr<ILimit> CreateLimit() { return std::make_shared<CLimit>(); }
std::shared_ptr<IMtiRecord> CreateMtiRecord() { return std::make_shared<CMtiRecord>(); }
std::shared_ptr<IMtiList> CreateMtiList() { return std::make_shared<CMtiList>(); }
std::shared_ptr<ITestGroup> CreateTestGroup() { return std::make_shared<CTestGroup>(); }
std::shared_ptr<ICallBack> CreateCallBack() { return std::make_shared<CCallBack>(); }
std::shared_ptr<IContentTab> CreateContentTab() { return std::make_shared<CContentTab>(); }
std::shared_ptr<IProtocol> CreateProtocol() { return std::make_shared<CProtocol>(); }

// Only these five classes are registered by name; the rest are reached through the Create
// functions above.
TESSIG_REGISTER_CLASS("Tessig.MtiRecord", CMtiRecord)
TESSIG_REGISTER_CLASS("Tessig.MtiList", CMtiList)
TESSIG_REGISTER_CLASS("Tessig.ContentTab", CContentTab)
TESSIG_REGISTER_CLASS("Tessig.Filter", CFilter)
TESSIG_REGISTER_CLASS("Tessig.TestElementInfo", CTestElementInfo)

}  // namespace tessig

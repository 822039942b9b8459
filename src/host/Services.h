#pragma once
// The host's global services and the creation of new host objects. Each accessor gives the
// service in use: the reference object of this library unless a test or the command-line
// host has put another in its place with the matching Set... call (none restores the
// reference object).
#include <memory>

namespace tessig {

class ICallBack;
class IContentTab;
class IErrorService;
class IFilter;
class IInstrumentService;
class ILimit;
class IMtiList;
class IMtiRecord;
class IProtocol;
class IRegistry;
class IResources;
class IServiceRecord;
class IStandard;
class IStandardCollection;
class ITestElementBase;
class ITestElementInfo;
class ITestGroup;
class ITestGuideConfig;
class ITestGuideHelper;
class ITranslator;
class IUtility;
class IXmlDocument;
class IXmlHelper;

// Global services.
std::shared_ptr<IErrorService> ErrorService();
std::shared_ptr<ITranslator> Translator();
std::shared_ptr<IUtility> Utility();
std::shared_ptr<IXmlHelper> XmlHelper();
std::shared_ptr<IResources> Resources();
std::shared_ptr<IInstrumentService> InstrumentService();
std::shared_ptr<ITestGuideHelper> TestGuideHelper();

void SetErrorService(std::shared_ptr<IErrorService> service);
void SetTranslator(std::shared_ptr<ITranslator> service);
void SetUtility(std::shared_ptr<IUtility> service);
void SetXmlHelper(std::shared_ptr<IXmlHelper> service);
void SetResources(std::shared_ptr<IResources> service);
void SetInstrumentService(std::shared_ptr<IInstrumentService> service);
void SetTestGuideHelper(std::shared_ptr<ITestGuideHelper> service);
// Fresh reference objects for every service (what a test fixture starts from).
void ResetServices();

// New host objects (the host's creatable classes; also registered by ProgID "Tessig.<Class>").
std::shared_ptr<IRegistry> CreateRegistry();
std::shared_ptr<IXmlDocument> CreateXmlDocument();
std::shared_ptr<ITestElementBase> CreateTestElementBase();
std::shared_ptr<ITestGuideConfig> CreateTestGuideConfig();
std::shared_ptr<IServiceRecord> CreateServiceRecord();
std::shared_ptr<IStandardCollection> CreateStandardCollection();
std::shared_ptr<IStandard> CreateStandard();
std::shared_ptr<ILimit> CreateLimit();
std::shared_ptr<IMtiRecord> CreateMtiRecord();
std::shared_ptr<IMtiList> CreateMtiList();
std::shared_ptr<ITestGroup> CreateTestGroup();
std::shared_ptr<ICallBack> CreateCallBack();
std::shared_ptr<IContentTab> CreateContentTab();
std::shared_ptr<IProtocol> CreateProtocol();

}  // namespace tessig

#pragma once
// The stored configuration that `perform --config` applies to a new element: the first
// "PlugInData" element of the file (its settings) and the first "ExpectedResult" element (its
// expected results), wherever they stand in the file; in a saved document, those of the first
// test element that holds settings.
#include <memory>
#include <string>

namespace tessig {
class IProtocol;
class ITestElement;
class IXmlElement;
}  // namespace tessig

namespace tessig_run {

// The first element of that name in document order: the element itself or one below it.
std::shared_ptr<tessig::IXmlElement> FindElement(const std::shared_ptr<tessig::IXmlElement>& element,
                                                 const std::string& name);

// Loads the settings and expected results stored under root into the element. Refused
// (CommandError with exitBadDocument, naming origin): a file without "PlugInData", settings
// that stand in a stored test element of another test type, a load that fails, and a load that
// reported an error through the host's error service, since the element would then run on
// values nobody chose.
void ApplyConfiguration(const std::shared_ptr<tessig::IXmlElement>& root, const std::string& origin,
                        const std::shared_ptr<tessig::ITestElement>& element,
                        const std::shared_ptr<tessig::IProtocol>& log);

}  // namespace tessig_run

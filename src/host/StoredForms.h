#pragma once
// Small helpers shared by the reference objects that store themselves: the name check and
// the reading of numbers and flags from the host's own stored elements.
#include <memory>
#include <string>

namespace tessig {

class IXmlElement;

namespace stored {

// Fails (errors::eeXmlForm, naming the element) unless the element is there and has that name.
void RequireName(const std::shared_ptr<IXmlElement>& element, const std::string& name, const std::string& source);
// An attribute read as a whole number; `fallback` when absent; a wrong text fails.
int32_t WholeAttribute(const std::shared_ptr<IXmlElement>& element, const std::string& name, int32_t fallback,
                       const std::string& source);
// An attribute read as a number; `fallback` when absent; a wrong text fails.
float NumberAttribute(const std::shared_ptr<IXmlElement>& element, const std::string& name, float fallback,
                      const std::string& source);
// "1"/"0" (also "True"/"False"); `fallback` when absent; a wrong text fails.
bool FlagAttribute(const std::shared_ptr<IXmlElement>& element, const std::string& name, bool fallback,
                   const std::string& source);

}  // namespace stored
}  // namespace tessig

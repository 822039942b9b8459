#pragma once
// Object creation by ProgID ("Library.Class"). Each library registers its factories when it
// is loaded; CreateObject loads lib<Library>.so from the plug-in directory when no factory
// of that library is registered yet.
#include <functional>
#include <string>

#include "platform/com/Object.h"

namespace com {

using Factory = std::function<ObjectPtr()>;

void RegisterClass(const std::string& progId, Factory factory);
bool IsRegistered(const std::string& progId);

// Creates an object by ProgID; an unknown ProgID or a missing library is a com::Error.
ObjectPtr CreateObject(const std::string& progId);

template <class I>
std::shared_ptr<I> CreateObjectAs(const std::string& progId) {
    return RequireInterface<I>(CreateObject(progId), progId.c_str());
}

// The folder the plug-in libraries are loaded from: TESSIG_PLUGIN_DIR, else ../lib beside
// the running program.
std::string PlugInDirectory();

// Registers a class at load time of the library that holds this line:
//   TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CTestEnergy", CTestEnergy)
#define TESSIG_CONCAT_INNER(a, b) a##b
#define TESSIG_CONCAT(a, b) TESSIG_CONCAT_INNER(a, b)
#define TESSIG_REGISTER_CLASS(progId, Class)                                                 \
    namespace {                                                                              \
    const bool TESSIG_CONCAT(tessigRegistered_, __LINE__) = [] {                            \
        ::com::RegisterClass(progId, [] { return std::static_pointer_cast<::com::Object>(  \
                                              std::make_shared<Class>()); });              \
        return true;                                                                         \
    }();                                                                                     \
    }

}  // namespace com

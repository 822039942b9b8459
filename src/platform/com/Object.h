#pragma once
// The root of every object handed across the libraries. Interfaces derive from it
// virtually, so that one object can offer several interfaces and a caller can ask for
// another one with QueryInterface (a dynamic_pointer_cast).
#include <memory>
#include <string>

#include "platform/com/Error.h"

namespace com {

class Object {
public:
    virtual ~Object() = default;
};

using ObjectPtr = std::shared_ptr<Object>;

// Asks an object for another interface; empty when it does not offer it.
template <class I, class T>
std::shared_ptr<I> QueryInterface(const std::shared_ptr<T>& object) {
    return std::dynamic_pointer_cast<I>(object);
}

// Asks an object for another interface and fails with "no such interface" when it lacks it.
[[noreturn]] void ThrowNoInterface(const std::string& what);

template <class I, class T>
std::shared_ptr<I> RequireInterface(const std::shared_ptr<T>& object, const char* what) {
    auto result = std::dynamic_pointer_cast<I>(object);
    if (!result) ThrowNoInterface(what);
    return result;
}

}  // namespace com

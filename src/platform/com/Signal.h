#pragma once
// Events: a signal with typed arguments (connect, disconnect, emit), and events that travel
// by name with a list of variants (a control's "ItemClicked").
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/Variant.h"

namespace com {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Connection = uint64_t;

    Connection Connect(Handler handler) {
        Connection id = ++mState->nextId;
        mState->handlers.emplace(id, std::make_shared<Handler>(std::move(handler)));
        return id;
    }
    void Disconnect(Connection id) { mState->handlers.erase(id); }

    // Handlers may connect or disconnect while the signal is emitted; a handler removed
    // during the emission is not called any more, one added is called from the next one on.
    void Emit(Args... args) const {
        auto state = mState;  // the owner may die inside a handler
        std::vector<Connection> ids;
        ids.reserve(state->handlers.size());
        for (auto& entry : state->handlers) ids.push_back(entry.first);
        for (Connection id : ids) {
            auto it = state->handlers.find(id);
            if (it == state->handlers.end()) continue;
            auto handler = it->second;
            (*handler)(args...);
        }
    }

private:
    struct State {
        Connection nextId = 0;
        std::map<Connection, std::shared_ptr<Handler>> handlers;
    };
    std::shared_ptr<State> mState = std::make_shared<State>();
};

// Events that travel by name: a name and its arguments. Arguments are passed by reference so
// that a handler can answer through them (a ByRef parameter).
class EventSource {
public:
    using Handler = std::function<void(const std::string& name, VariantArray& arguments)>;
    Signal<const std::string&, VariantArray&>::Connection Connect(Handler handler) {
        return mEvents.Connect(std::move(handler));
    }
    void Disconnect(Signal<const std::string&, VariantArray&>::Connection id) { mEvents.Disconnect(id); }
    void RaiseEvent(const std::string& name, VariantArray arguments = {}) const { mEvents.Emit(name, arguments); }
    void RaiseEventRef(const std::string& name, VariantArray& arguments) const { mEvents.Emit(name, arguments); }

private:
    Signal<const std::string&, VariantArray&> mEvents;
};

}  // namespace com

#pragma once
// The host's instrument service.
#include <memory>

#include "host/IInstrumentConnection.h"

namespace tessig {

class IInstrumentService : public virtual com::Object {
public:
    virtual std::shared_ptr<IInstrumentConnection> Connection() = 0;
};

}  // namespace tessig

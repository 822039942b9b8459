/*
 * A reference instrument connection and the service that owns it. The service makes one connection
 * when it is built and hands out that same shared object on every Connection call. Calls made
 * through any holder of it therefore show up in the service's Calls.
 */
#pragma once
// The reference instrument service: its connection records every call it gets.
#include <vector>

#include "host/IInstrumentService.h"

namespace tessig {

class CInstrumentConnection : public IInstrumentConnection {
public:
    struct Call {
        std::string PlugInID;
        std::string Text;
        int32_t Value = 0;
    };
    // The value argument is recorded as passed and is left unchanged.
    com::Variant Connect(const std::string& plugInID, const std::string& text, int32_t& value) override;
    const std::vector<Call>& Calls() const { return mCalls; }

private:
    std::vector<Call> mCalls;
};

class CInstrumentService : public IInstrumentService {
public:
    std::shared_ptr<IInstrumentConnection> Connection() override { return mConnection; }
    const std::vector<CInstrumentConnection::Call>& Calls() const { return mConnection->Calls(); }

private:
    std::shared_ptr<CInstrumentConnection> mConnection = std::make_shared<CInstrumentConnection>();
};

}  // namespace tessig

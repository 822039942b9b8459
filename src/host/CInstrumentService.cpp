/*
 * Records each Connect call on the reference instrument connection and answers it with an empty
 * Variant.
 */
#include "host/CInstrumentService.h"

#include "platform/com/ClassTable.h"

namespace tessig {

com::Variant CInstrumentConnection::Connect(const std::string& plugInID, const std::string& text, int32_t& value) {
    mCalls.push_back({plugInID, text, value});
    return com::Variant();
}

TESSIG_REGISTER_CLASS("Tessig.InstrumentService", CInstrumentService)

}  // namespace tessig

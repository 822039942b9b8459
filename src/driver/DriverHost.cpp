/*
 * Routes the driver's errors, its warning box and its no-analyzer notice through the host's
 * services. RaiseVtiError and PassOnError never return: each one ends in a throw after the
 * service's raise, and PassOnError's bare rethrow needs an exception in hand.
 */
#include "driver/DriverHost.h"

#include "driver/IVandrelK40VTi.h"
#include "host/IErrorService.h"
#include "host/IInstrumentService.h"
#include "host/Services.h"
#include "platform/ui/MessageBoxes.h"

namespace vandrel {

void RaiseVtiError() {
    tessig::ErrorService()->Raise(kDriverSection, eeVTI_Error, kDriverSource, 1);
    throw com::Error(eeVTI_Error, kDriverSource, "");  // the service always throws; this only satisfies the compiler
}

void PassOnError() {
    tessig::ErrorService()->Raise("", 0, "", 1);
    throw;  // the service always throws; this only satisfies the compiler
}

void ReportError(const com::Error& error, const std::string& source) { tessig::ErrorService()->Report(error, source); }

void ShowErrorBox(const com::Error& error) {
    ui::MsgBox("Error #" + std::to_string(error.Number()) + "\r\n" + error.Description(), ui::vbExclamation | ui::vbOKOnly,
               kDriverTitle);
}

void NotifyNoAnalyzer() {
    auto service = tessig::InstrumentService();
    // When the instrument service or its connection is absent, the notice is dropped silently and
    // nothing is raised.
    if (!service) return;
    auto connection = service->Connection();
    if (!connection) return;
    int32_t value = 0;
    // The value passed by reference is not read after the call.
    connection->Connect(kPlugInId, "", value);
}

}  // namespace vandrel

#pragma once
// The analyzer's identity exchange at the end of a run: who the analyzer is, for the result's
// analyzer record and the report.
#include <memory>

namespace vandrel {

class CMtiData2;
class IVandrelK40VTi;

// Reads model, firmware and serial number of the analyzer into `mti` over an open channel and
// sets the firmware version. An analyzer that does not answer or refuses "EXIT", or names
// another product, leaves no record (none: the result names no analyzer) and the firmware
// version as it was. So does the program's interruption, before or during the exchange: from
// then on the analyzer is asked nothing more. Never fails; returns whether the analyzer
// answered the "EXIT" at all (a line that vanished or fell silent does not).
bool ReadAnalyzerIdentity(std::shared_ptr<CMtiData2>& mti, const std::shared_ptr<IVandrelK40VTi>& vti);

}  // namespace vandrel

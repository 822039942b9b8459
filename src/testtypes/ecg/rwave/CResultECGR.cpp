#include "testtypes/ecg/rwave/CResultECGR.h"

#include "testtypes/ecg/rwave/CConfigECGR.h"
#include "testtypes/frame/CConfigFrame.h"

namespace vandrel {

// Both verdict results of the wave tests load under the performance-wave title.
CResultECGR::CResultECGR() : CResultVerdict("CResultECGR", "20264::Loading Performance Wave Test result data") {}

void CResultECGR::Initialize(const std::shared_ptr<CConfigECGR>&) {
    InitializeVerdict(kKey, TranslateText("20135::ECG R Wave Detection"));
}

}  // namespace vandrel

#include "testtypes/ecg/noise/CResultNoise.h"

#include "platform/com/ClassTable.h"
#include "testtypes/ecg/noise/CConfigNoise.h"

namespace vandrel {

CResultNoise::CResultNoise()
    : CResultVerdict("CResultNoise", "20259::Loading ECG Noise Immunity Test result data") {}

void CResultNoise::Initialize(const std::shared_ptr<CConfigNoise>&) {
    InitializeVerdict(kKey, TranslateText("20136::Noise Immunity"));
}

}  // namespace vandrel

TESSIG_REGISTER_CLASS("TessigVandrelK40Test.CResultNoise", vandrel::CResultNoise)

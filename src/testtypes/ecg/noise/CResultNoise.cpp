/*
 * Makes the noise-immunity result and gives it one verdict entry under kKey, named in the language
 * in force when it is initialized.
 */
#include "testtypes/ecg/noise/CResultNoise.h"

#include "testtypes/ecg/noise/CConfigNoise.h"

namespace vandrel {

CResultNoise::CResultNoise()
    : CResultVerdict("CResultNoise", "20259::Loading ECG Noise Immunity Test result data") {}

void CResultNoise::Initialize(const std::shared_ptr<CConfigNoise>&) {
    InitializeVerdict(kKey, TranslateText("20136::Noise Immunity"));
}

}  // namespace vandrel

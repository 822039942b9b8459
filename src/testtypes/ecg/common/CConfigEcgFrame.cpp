#include "testtypes/ecg/common/CConfigEcgFrame.h"

#include "host/IXmlElement.h"
#include "model/ValueFormat.h"
#include "platform/com/Variant.h"

namespace vandrel {

double ReadStoredReal(const std::string& text) {
    if (text.find('.') == std::string::npos) {
        auto comma = text.find(',');
        if (comma != std::string::npos) {
            std::string pointed = text;
            pointed[comma] = '.';
            return com::Val(pointed);
        }
    }
    return com::Val(text);
}

std::string CConfigEcgFrame::AmplitudeCommand(float amplitude) { return "ECGAMPL=" + FormatNumber(amplitude, "0.00"); }

CConfigEcgFrame::CConfigEcgFrame(const std::string& className, const std::string& editorName)
    : CConfigFrame({"TessigVandrelK40Test." + className, "TessigVandrelK40Test." + editorName, true, false}) {}

bool CConfigEcgFrame::ReadReal(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name,
                               float& value) {
    std::string text;
    if (!ReadChild(element, name, text)) return false;
    value = static_cast<float>(ReadStoredReal(text));
    return true;
}

bool CConfigEcgFrame::ReadWhole(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name,
                                int32_t& value) {
    std::string text;
    if (!ReadChild(element, name, text)) return false;
    value = com::ToLongRounded(com::Val(text));
    return true;
}

bool CConfigEcgFrame::ReadFlag(const std::shared_ptr<tessig::IXmlElement>& element, const std::string& name,
                               bool& value) {
    std::string text;
    if (!ReadChild(element, name, text)) return false;
    value = com::Variant(text).ToBool();
    return true;
}

}  // namespace vandrel

// libFuzzer target: the operator's script of the command-line host. Any text parses into
// actions or fails with a message naming its line; every action it gives is one the host can
// apply (a known toolbar item, a verdict of pass or fail, a non-negative sleep).
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tessig-run/OperatorScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<tessig_run::Action> actions;
    try {
        actions = tessig_run::ParseScript(text, "fuzz");
    } catch (const std::runtime_error& error) {
        if (std::string(error.what()).rfind("fuzz:", 0) != 0) std::abort();
        return 0;
    }
    int lastLine = 0;
    for (const auto& action : actions) {
        if (action.Line <= lastLine) std::abort();
        lastLine = action.Line;
        switch (action.What) {
            case tessig_run::Action::Press:
                if (action.Item <= 0) std::abort();
                break;
            case tessig_run::Action::Verdict:
                if (action.Text != "pass" && action.Text != "fail") std::abort();
                break;
            case tessig_run::Action::Sleep:
                if (action.Number < 0) std::abort();
                break;
            default:
                break;
        }
    }
    return 0;
}

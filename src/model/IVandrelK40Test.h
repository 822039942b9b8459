#pragma once
// What the test guide asks of the test element it shows, so that it needs to know no test type:
// the result view to embed and whether the discharge-curve tab belongs to the test.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {
class ITestGuideConfig;
}

namespace vandrel {

class IWaveform;

class IVandrelK40Test : public virtual com::Object {
public:
    // ProgID of the result view that the guide embeds ("TessigVandrelK40Test.XChargeResult").
    virtual std::string ResultViewProgId() = 0;
    // The guide shows the discharge curve on a tab of its own.
    virtual bool HasWaveformTab() = 0;
};

// A configuration of this library: it owns the host's test-guide settings (Skip and N/A).
class IVandrelK40Config : public virtual com::Object {
public:
    virtual std::shared_ptr<tessig::ITestGuideConfig> TestGuideConfig() = 0;
};

// A result that keeps a discharge curve (shown by the waveform view and the guide's tab).
class IVandrelK40WaveformResult : public virtual com::Object {
public:
    virtual std::shared_ptr<IWaveform> Waveform() const = 0;
};

}  // namespace vandrel

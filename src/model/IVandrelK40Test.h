#pragma once
// What the test guide asks of the test element it shows, so that it needs to know no test type:
// the result view to embed and whether the discharge-curve tab belongs to the test.
#include <memory>
#include <string>

#include "platform/com/Object.h"

namespace tessig {
class ITestElement;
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

// A catalogue template of this library. The plug-in hands out a new element of the template's
// type for every test that is created or loaded: it starts as a copy of the template would (the
// template's identity, texts, filter and parent, the default configuration, no standards) but
// is made without copying the template's configuration and standards.
class IVandrelK40Template : public virtual com::Object {
public:
    virtual std::shared_ptr<tessig::ITestElement> NewElement() = 0;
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

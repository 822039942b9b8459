#pragma once
// A sampled discharge curve: the peak current samples that the analyzer sends after an
// energy measurement, as the energy result stores, shows and prints them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/com/Object.h"
#include "platform/com/Variant.h"

namespace tessig {
class IXmlElement;
class IXmlDocument;
class IProtocol;
class IReport;
}  // namespace tessig

namespace vandrel {

class IWaveform : public virtual com::Object {
public:
    // Samples per millisecond of the analyzer's sampling (250); analyzers with firmware
    // "1.02A" or later send 200 fewer, see the view and the printer.
    virtual int32_t Resolution() const = 0;
    virtual bool IncludeInReport() const = 0;
    virtual void SetIncludeInReport(bool fIncludeInReport) = 0;
    // Index of the last sample: one less than the number of samples; 0 for an empty curve,
    // below 0 after a reply with fewer than two fields.
    virtual int32_t ValueCount() const = 0;
    // A copy of the samples, in amperes, in time order.
    virtual std::vector<float> Values() const = 0;
    // Reads the analyzer's reply to "DWAVEDATA".
    virtual void Initialize(const com::Variant& vWaveData) = 0;
    // Reads a stored "Waveform" element; failures are reported, never raised.
    virtual void Load(const std::shared_ptr<tessig::IXmlElement>& ixeIn,
                      const std::shared_ptr<tessig::IProtocol>& iprLog) = 0;
    // Builds the "Waveform" element (none when the curve holds no samples); the caller appends it.
    virtual std::shared_ptr<tessig::IXmlElement> Save(const std::shared_ptr<tessig::IXmlDocument>& ixdOwner) = 0;
    // Draws the curve on the report when it is to be included.
    virtual void PrintReport(const std::shared_ptr<tessig::IReport>& iarReport) = 0;
};

}  // namespace vandrel

#pragma once
// The host's instrument scan asks through this object whether the analyzer sits on a serial
// port. It works apart from the driver: its own serial control, its own time-out.
#include <cstdint>
#include <memory>

#include "host/ITessigZKVQuery.h"
#include "platform/serial/CommControl.h"

namespace vandrel {

class CVandrelK40Query : public tessig::ITessigZKVQuery {
public:
    CVandrelK40Query();
    ~CVandrelK40Query() override;

    std::string FWVersion() override { return {}; }
    std::string MtiType() override { return {}; }
    std::string SerialNo() override { return {}; }
    tessig::MtiQueryResult QueryMTI(int32_t lPort) override;

    int32_t Timeout() const { return mlTimeout; }

    // Identification time-out when the settings give none.
    static constexpr int32_t kDefaultTimeout = 600;
    // Pause that lets the analyzer settle after the port opened.
    static constexpr int32_t kSettleTime = 300;

private:
    void OpenQueryPort(int32_t lPort);
    void CloseQueryPort();
    tessig::MtiQueryResult IdentifyAnalyzer();

    std::shared_ptr<serial::CommControl> moPort;
    int32_t mlTimeout = 0;
};

}  // namespace vandrel

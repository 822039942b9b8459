#pragma once
// The serial control: one serial port with the operations the driver and the instrument query
// use (port number, line settings, open/close, status text, output, waiting count, input).
// Raw termios, non-blocking; the descriptor is watched by the message loop, so received
// characters land in the control's own input buffer and a wait wakes as soon as they arrive.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "platform/com/Object.h"
#include "platform/ui/MessageLoop.h"

namespace serial {

// Status texts of the control after an opening.
inline constexpr const char* kConnected = "Connected";
inline constexpr const char* kPortNotFound = "Port not found";
inline constexpr const char* kPortUnavailable = "Port unavailable";
inline constexpr const char* kNotOpen = "Not open";

// Error source of the control's errors.
inline constexpr const char* kSource = "Tessig.SerialControl";

// Why the device of a port could not be opened, as its last opening found: the device and the
// reason ("No such file or directory", "it is in use by another program").
struct OpenFailure {
    std::string Device;
    std::string Reason;
};

// The ports whose device stands in the port map but failed at its last opening, by any serial
// control of the process; a port leaves the list when it opens. For the message of a program
// that found no analyzer: a device that cannot be opened is not a silent analyzer.
std::map<int32_t, OpenFailure> OpenFailures();

class CommControl : public virtual com::Object {
public:
    // Characters the control holds for its reader; more arriving while it is full are lost.
    static constexpr size_t kInBufferSize = 1024 * 1024;

    CommControl();
    ~CommControl() override;
    CommControl(const CommControl&) = delete;
    CommControl& operator=(const CommControl&) = delete;

    void SetCommPort(int32_t port);  // fails while open
    const std::string& Settings() const { return mSettings; }
    void SetSettings(const std::string& settings);  // "115200,N,8,1"; a bad text fails

    // Opening never raises for a missing or busy device: the status text tells.
    bool PortOpen() const { return mFd >= 0 || mLost; }
    void SetPortOpen(bool open);
    const std::string& Status() const { return mStatus; }

    // Writes the whole text. Fails with 68 (device unavailable) when the device is gone.
    void Output(const std::string& text);
    // Characters received and not yet read. When the device has vanished and nothing is left
    // to read, fails with 68, so that no wait for input can go on forever.
    int32_t InBufferCount();
    // Setting the count to 0 discards everything received, in the buffer and in the driver.
    void SetInBufferCount(int32_t count);
    // Everything received and not yet read.
    std::string Input();

    // The device vanished while open (the other side of a pseudo-terminal closed, an adapter
    // was pulled). Noticed as the hang-up arrives on the message loop, not only at the next
    // read or write, so a wait can end on it at once.
    bool Lost() const { return mLost; }
    // Fails with 68 (device unavailable), as a read or write would, when the device vanished.
    void CheckLine() const;
    const std::string& Device() const { return mDevice; }

private:
    void ReadAvailable();
    void Refuse(const char* status, const std::string& reason);
    void MarkLost();
    void CloseDevice();
    [[noreturn]] void ThrowLost() const;

    int32_t mPort = 1;
    std::string mSettings = "9600,N,8,1";
    std::string mStatus = kNotOpen;
    std::string mDevice;
    std::string mChannel;  // name in the trace
    int mFd = -1;
    bool mLost = false;
    ui::MessageLoop::Id mWatch = 0;
    std::string mBuffer;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace serial

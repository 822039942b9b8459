/*
 * Builds and clears each driver test's surroundings on top of the simulator fixture. SetUp resets
 * the message loop, makes a temporary folder, and points the registry and log folder at it through
 * environment variables. It then writes a short CommTimeOut, installs fresh error and instrument
 * services, clears scripted message boxes and closes the process-wide serial link. TearDown undoes
 * this and ends with the base fixture. The helpers make drivers through the class table, post
 * delayed actions on the message loop, read the connector log from the folder and start a second,
 * silent simulator.
 */
#include "DriverFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/MComm.h"
#include "platform/com/ClassTable.h"
#include "host/IRegistry.h"
#include "host/Services.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/MessageLoop.h"

namespace vandrel {

void DriverFixture::SetUp() {
    SimulatorFixture::SetUp();
    ui::MessageLoop::Current().Reset();
    ui::MessageLoop::Current().SetTimeSource(nullptr);
    char pattern[] = "/tmp/tessig-driver-XXXXXX";
    // mkdtemp fills in the X's of the writable array in place; the registry file and log folder
    // set below both live in this folder.
    mTempDir = ::mkdtemp(pattern);
    ::setenv("TESSIG_REGISTRY", (mTempDir + "/registry.xml").c_str(), 1);
    ::setenv("TESSIG_LOG_DIR", mTempDir.c_str(), 1);
    // Written only after TESSIG_REGISTRY is set, so the value goes into this test's own registry
    // file.
    SetCommTimeOut(kTestCommTimeOut);
    mErrors = std::make_shared<tessig::CErrorService>();
    mInstruments = std::make_shared<tessig::CInstrumentService>();
    // The fixture keeps its own pointers to both services so tests can read what they recorded, as
    // mInstruments->Calls() does.
    tessig::SetErrorService(mErrors);
    tessig::SetInstrumentService(mInstruments);
    ui::MessageBoxes::Instance().SetResponder(nullptr);
    ui::MessageBoxes::Instance().ClearRecord();
    // The link is process-wide: every test starts from a closed one.
    ClosePort();
    SerialLink().LinkTimeOut = 0;
    SerialLink().ReplyTimeOut = kReplyTimeOut;
}

void DriverFixture::TearDown() {
    ClosePort();
    SerialLink().ReplyTimeOut = kReplyTimeOut;
    // mSilent exists only if the test called StartSilentAnalyzer.
    if (mSilent) mSilent->Stop();
    ui::MessageLoop::Current().Reset();
    tessig::ResetServices();
    ::unsetenv("TESSIG_REGISTRY");
    ::unsetenv("TESSIG_LOG_DIR");
    std::error_code ignored;
    // The error_code overload keeps a missing folder from throwing during teardown.
    std::filesystem::remove_all(mTempDir, ignored);
    SimulatorFixture::TearDown();
}

void DriverFixture::SetCommTimeOut(int32_t milliseconds) {
    auto registry = tessig::CreateRegistry();
    const std::string key = "Software\\Marrick\\tessig\\VANDRELK40";
    // CreateKey comes first so that OpenKey finds the key even in a fresh registry file.
    registry->CreateKey(tessig::HKEY_LOCAL_MACHINE, key);
    registry->OpenKey(tessig::HKEY_LOCAL_MACHINE, key);
    registry->SetValue("CommTimeOut", milliseconds);
}

void DriverFixture::After(int milliseconds, std::function<void()> action) {
    ui::MessageLoop::Current().PostDelayed(ui::Milliseconds(milliseconds), std::move(action));
}

std::shared_ptr<CVandrelK40VTi> DriverFixture::NewDriver() {
    // dynamic_pointer_cast gives null if the created object is not a CVandrelK40VTi.
    return std::dynamic_pointer_cast<CVandrelK40VTi>(com::CreateObject(kVandrelK40VTiProgId));
}

std::shared_ptr<CVandrelK40VTi> DriverFixture::OpenedDriver() {
    auto driver = NewDriver();
    driver->OpenChannel();
    EXPECT_EQ(driver->State(), evtiIdle);
    // Cleared after opening, so a test's command log holds only its own commands and not those
    // sent while the channel opened.
    Sim().ClearLog();
    return driver;
}

std::string DriverFixture::ConnectorLog() const {
    // A log that has not been written yet gives an empty string.
    std::ifstream log(mTempDir + "/VandrelK40_WIFI_Connector.txt");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

std::string DriverFixture::StartSilentAnalyzer() {
    mSilent = std::make_unique<analyzer_sim::Simulator>();
    std::string path = mSilent->StartPty();
    // Silenced only after StartPty, so the port exists but answers nothing.
    mSilent->Silence();
    return path;
}

}  // namespace vandrel

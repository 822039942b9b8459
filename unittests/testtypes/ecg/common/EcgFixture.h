#pragma once
// Common set-up of the ECG unit tests: fresh host services and library state, scripted
// message boxes, documents, and the German locale whose decimal separator is the comma.
#include <clocale>
#include <string>

#include "host/CErrorService.h"
#include "host/Services.h"
#include "testtypes/TestTypeFixture.h"

namespace vandrel::testing {

class EcgFixture : public TestTypeFixture {
protected:
    void SetUp() override {
        TestTypeFixture::SetUp();
        tessig::SetErrorService(mErrors);
    }
    // Every error raised or reported through the host's error service.
    tessig::CErrorService& Errors() { return *mErrors; }

private:
    std::shared_ptr<tessig::CErrorService> mErrors = std::make_shared<tessig::CErrorService>();
};

// Sets LC_NUMERIC to German (decimal comma) for the life of the object; Active() is false when
// the machine has no such locale.
class CommaLocale {
public:
    CommaLocale() : mSaved(std::setlocale(LC_NUMERIC, nullptr)) {
        mActive = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE");
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, mSaved.c_str()); }
    bool Active() const { return mActive; }

private:
    std::string mSaved;
    bool mActive = false;
};

}  // namespace vandrel::testing

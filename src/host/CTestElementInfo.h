/*
 * Keeps an element's four information texts as plain strings that start empty; each getter returns
 * a copy.
 */
#pragma once
// The reference element information texts.
#include "host/ITestElementInfo.h"

namespace tessig {

class CTestElementInfo : public ITestElementInfo {
public:
    std::string Type() override { return mType; }
    std::string Parameter() override { return mParameter; }
    std::string Name() override { return mName; }
    std::string Description() override { return mDescription; }
    // The type and its parameter are always set together, so one cannot be changed without the
    // other.
    void SetType(const std::string& type, const std::string& parameter) override {
        mType = type;
        mParameter = parameter;
    }
    void SetName(const std::string& name) override { mName = name; }
    void SetDescription(const std::string& description) override { mDescription = description; }

private:
    std::string mType;
    std::string mParameter;
    std::string mName;
    std::string mDescription;
};

}  // namespace tessig

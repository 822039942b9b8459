/*
 * A report font that keeps its name, size, bold and italic flags as set. It starts as Arial at
 * size 10, neither bold nor italic, and the setters store any value without checks.
 */
#pragma once
// The reference report font.
#include "host/IFont.h"

namespace tessig {

class CFont : public IFont {
public:
    std::string Name() override { return mName; }
    void SetName(const std::string& name) override { mName = name; }
    float Size() override { return mSize; }
    void SetSize(float size) override { mSize = size; }
    bool Bold() override { return mBold; }
    void SetBold(bool bold) override { mBold = bold; }
    bool Italic() override { return mItalic; }
    void SetItalic(bool italic) override { mItalic = italic; }

private:
    std::string mName = "Arial";
    float mSize = 10;
    bool mBold = false;
    bool mItalic = false;
};

}  // namespace tessig

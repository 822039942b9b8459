#pragma once
// The host's report: translated texts, page metrics in twips, tables from the table-text
// form, and text and lines at the current position. Its drawing surface is IReportCanvas.
#include <memory>
#include <string>

#include "platform/com/Variant.h"

namespace tessig {

class IFont;

class IReport : public virtual com::Object {
public:
    static constexpr int32_t roLimits = 2;        // limit columns
    static constexpr int32_t roWaveform = 8;      // print waveforms
    static constexpr int32_t roFailedOnly = 16;   // rows of failed measurements only

    virtual std::string Translate(const std::string& section, const std::string& text,
                                  const com::VariantArray& arguments = {}) = 0;
    virtual int32_t Options() = 0;
    virtual void SetOptions(int32_t options) = 0;
    virtual int32_t Mode() = 0;
    virtual void SetMode(int32_t mode) = 0;
    // 7: the printable width, 10: the table width, in twips.
    virtual int32_t Metric(int32_t code) = 0;

    // The three table settings made before every table, then the table itself:
    // layout "<+560|<2240|>+950...;", header "|{\i\b caption}...;", rows "|cell|cell;...".
    virtual void SetTableStyle(int32_t style) = 0;
    virtual void SetTableIndent(int16_t indent) = 0;
    virtual void SetTableFlag(int32_t flag) = 0;
    virtual void PrintTable(const std::string& layout, const std::string& header, const std::string& rows,
                            int32_t a, int32_t b, int32_t c) = 0;

    // Page geometry in twips (page -1: the current page) and the current vertical position.
    virtual int32_t PageLeft(int32_t page) = 0;
    virtual int32_t PageRight(int32_t page) = 0;
    virtual int32_t PageBottom(int32_t page) = 0;
    virtual int32_t CurrentY() = 0;
    virtual void SetCurrentY(int32_t y) = 0;
    virtual void NewPage() = 0;
    virtual std::shared_ptr<IFont> Font() = 0;
    // 0 left, 1 centre, 2 right.
    virtual int32_t TextAlign() = 0;
    virtual void SetTextAlign(int32_t align) = 0;
    virtual int32_t TextWidth(const std::string& text) = 0;
    virtual int32_t TextHeight(const std::string& text) = 0;
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
};

}  // namespace tessig

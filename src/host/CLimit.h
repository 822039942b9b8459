#pragma once
// The reference limit: key, unit, two bounds (0 high, 1 low) each with its enabled flag,
// value and formula; it computes formula bounds from a preset value.
#include <array>

#include "host/IFormulaLimit.h"
#include "host/ILimit.h"

namespace tessig {

class IXmlDocument;
class IXmlElement;

class CLimit : public ILimit, public IFormulaLimit {
public:
    void Initialize(const std::string& key, const std::string& unit, const std::string& highText,
                    const std::string& lowText) override;
    std::string Key() override { return mKey; }
    std::string Unit() override { return mUnit; }
    bool BoundEnabled(int32_t bound) override;
    void SetBoundEnabled(int32_t bound, bool enabled) override;
    float BoundValue(int32_t bound) override;
    void SetBoundValue(int32_t bound, float value) override;
    std::string Formula(int32_t index) override;
    void SetFormula(int32_t index, const std::string& formula) override;
    std::shared_ptr<ILimit> Clone() override;
    float Calculate(float presetValue, int32_t bound) override;

    // The stored "Limit" element (src/host/README.md).
    std::shared_ptr<IXmlElement> Save(const std::shared_ptr<IXmlDocument>& document);
    void Load(const std::shared_ptr<IXmlElement>& element);

    // Computes a formula of X (the preset value) and Y (the bound value): numbers, X, Y,
    // + - * /, parentheses and a trailing % (hundredths). Empty is Y. A formula that cannot
    // be read or computed fails with a com::Error naming it.
    static double Evaluate(const std::string& formula, double x, double y);

private:
    struct Bound {
        bool Enabled = false;
        float Value = 0;
        std::string Formula;
        std::string Text;
    };
    Bound& At(int32_t bound);

    std::string mKey;
    std::string mUnit;
    std::array<Bound, 2> mBounds;
};

}  // namespace tessig

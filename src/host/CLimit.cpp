/*
 * Computes and stores the two bounds of a limit, high at index 0 and low at index 1. Every
 * per-bound accessor goes through At, which rejects any other index with an error. Calculate feeds
 * a preset value and a bound's own value into Evaluate, which runs FormulaReader. Save writes the
 * key, unit and both bounds as an XML element with High and Low children. Load reads one back into
 * a fresh object and copies it over this one only at the end.
 */
#include "host/CLimit.h"

#include <cctype>
#include <cmath>

#include "host/CUtility.h"
#include "host/IXmlDocument.h"
#include "host/IXmlElement.h"
#include "host/StoredForms.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.Limit";

// Recursive descent over a formula text; nesting is bounded so no input can exhaust the stack.
class FormulaReader {
public:
    // Holds a reference to the text, so the reader must not outlive the string it is given;
    // Evaluate uses it within a single expression.
    FormulaReader(const std::string& text, double x, double y) : mText(text), mX(x), mY(y) {}

    double Read() {
        double value = Sum();
        Blanks();
        // Anything left after a full sum is an error naming its first character. For example, "X
        // Y" stops after X and fails on "Y".
        if (mPos != mText.size()) Fail("unexpected \"" + mText.substr(mPos, 1) + "\"");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& why) {
        throw com::Error(com::errors::eeInvalidArgument, kSource,
                         "The limit formula \"" + mText + "\" cannot be computed: " + why);
    }
    void Blanks() {
        while (mPos < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPos]))) ++mPos;
    }
    bool Take(char c) {
        Blanks();
        if (mPos < mText.size() && mText[mPos] == c) {
            ++mPos;
            return true;
        }
        return false;
    }
    // Sum and Product fold left to right, and * and / bind tighter than + and -. So 10-2-3 gives
    // 5, 12/2/3 gives 2, and 1+2*3 gives 7.
    double Sum() {
        double value = Product();
        for (;;) {
            if (Take('+')) value += Product();
            else if (Take('-')) value -= Product();
            else return value;
        }
    }
    double Product() {
        double value = Unary();
        for (;;) {
            if (Take('*')) {
                value *= Unary();
            } else if (Take('/')) {
                double divisor = Unary();
                // Checked before dividing, so a zero divisor fails with its own message rather
                // than giving an infinity.
                if (divisor == 0) Fail("division by zero");
                value /= divisor;
            } else {
                return value;
            }
        }
    }
    double Unary() {
        // Signs stack and apply to the whole following operand, percent included, so -50% gives
        // -0.5 and --3 gives 3.
        if (Take('-')) return -Unary();
        if (Take('+')) return Unary();
        double value = Primary();
        while (Take('%')) value /= 100.0;
        return value;
    }
    double Primary() {
        Blanks();
        if (mPos >= mText.size()) Fail("it ends too early");
        // Upper-cased so that x and y work as X and Y.
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(mText[mPos])));
        if (c == 'X') {
            ++mPos;
            return mX;
        }
        if (c == 'Y') {
            ++mPos;
            return mY;
        }
        if (c == '(') {
            // The counter rises on each open parenthesis, so the 33rd nested level fails.
            if (++mDepth > 32) Fail("too many parentheses");
            ++mPos;
            double value = Sum();
            if (!Take(')')) Fail("a \")\" is missing");
            --mDepth;
            return value;
        }
        size_t start = mPos;
        // Takes a run of digits and dots and lets the parse decide whether it is a number. An
        // empty run means the character here is not allowed.
        while (mPos < mText.size() && (std::isdigit(static_cast<unsigned char>(mText[mPos])) || mText[mPos] == '.'))
            ++mPos;
        double value;
        if (start == mPos || !com::TryParseNumber(mText.substr(start, mPos - start), value))
            Fail("unexpected \"" + mText.substr(start, 1) + "\"");
        return value;
    }

    const std::string& mText;
    double mX, mY;
    size_t mPos = 0;
    int mDepth = 0;
};
}  // namespace

double CLimit::Evaluate(const std::string& formula, double x, double y) {
    bool blank = true;
    for (char c : formula)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    // An empty or all-whitespace formula means the bound value itself, with nothing read.
    if (blank) return y;
    double value = FormulaReader(formula, x, y).Read();
    // Catches a result too large for a double, such as a product of two very long numbers.
    // Division by zero has already failed inside the reader.
    if (!std::isfinite(value))
        throw com::Error(com::errors::eeInvalidArgument, kSource,
                         "The limit formula \"" + formula + "\" gives no finite number");
    return value;
}

CLimit::Bound& CLimit::At(int32_t bound) {
    if (bound != lbHigh && bound != lbLow)
        throw com::Error(com::errors::eeInvalidArgument, kSource,
                         "A limit has the bounds 0 (high) and 1 (low), not " + std::to_string(bound));
    return mBounds[static_cast<size_t>(bound)];
}

void CLimit::Initialize(const std::string& key, const std::string& unit, const std::string& highText,
                        const std::string& lowText) {
    mKey = key;
    mUnit = unit;
    // Only the texts are set; the enabled flags, values and formulas keep what they held.
    mBounds[0].Text = highText;
    mBounds[1].Text = lowText;
}

bool CLimit::BoundEnabled(int32_t bound) { return At(bound).Enabled; }
void CLimit::SetBoundEnabled(int32_t bound, bool enabled) { At(bound).Enabled = enabled; }
float CLimit::BoundValue(int32_t bound) { return At(bound).Value; }
void CLimit::SetBoundValue(int32_t bound, float value) { At(bound).Value = value; }
std::string CLimit::Formula(int32_t index) { return At(index).Formula; }
void CLimit::SetFormula(int32_t index, const std::string& formula) { At(index).Formula = formula; }

// Copies the key, the unit and both bounds, so the clone can be changed apart from this limit.
std::shared_ptr<ILimit> CLimit::Clone() { return std::make_shared<CLimit>(*this); }

float CLimit::Calculate(float presetValue, int32_t bound) {
    Bound& own = At(bound);
    // A bound without its own formula borrows the high bound's. With a high formula "X+Y", a low
    // value of 2 and a preset of 10, the low bound is 12. With both formulas empty, the result is
    // the bound's value.
    const std::string& formula = own.Formula.empty() ? mBounds[0].Formula : own.Formula;
    return static_cast<float>(Evaluate(formula, presetValue, own.Value));
}

std::shared_ptr<IXmlElement> CLimit::Save(const std::shared_ptr<IXmlDocument>& document) {
    auto element = document->CreateElement("Limit");
    // A document that makes no element gets no limit element back.
    if (!element) return nullptr;
    element->SetAttribute("Key", mKey);
    element->SetAttribute("Unit", mUnit);
    const char* names[2] = {"High", "Low"};
    for (size_t i = 0; i < 2; ++i) {
        auto bound = document->CreateElement(names[i]);
        bound->SetAttribute("Enabled", mBounds[i].Enabled ? "1" : "0");
        bound->SetAttribute("Value", CUtility::FloatText(mBounds[i].Value));
        // Formula and Text attributes appear only when non-empty; the flag is written as "1" or
        // "0".
        if (!mBounds[i].Formula.empty()) bound->SetAttribute("Formula", mBounds[i].Formula);
        if (!mBounds[i].Text.empty()) bound->SetAttribute("Text", mBounds[i].Text);
        element->AppendChild(bound);
    }
    return element;
}

void CLimit::Load(const std::shared_ptr<IXmlElement>& element) {
    stored::RequireName(element, "Limit", kSource);
    // Read into a separate object so that an attribute that fails to read leaves this limit as it
    // was.
    CLimit read;
    read.mKey = element->GetAttribute("Key");
    read.mUnit = element->GetAttribute("Unit");
    const char* names[2] = {"High", "Low"};
    for (size_t i = 0; i < 2; ++i) {
        auto bound = element->FindChild(names[i], 0);
        // A missing High or Low child leaves that bound at its defaults: disabled, value 0, no
        // formula and no text.
        if (!bound) continue;
        read.mBounds[i].Enabled = stored::FlagAttribute(bound, "Enabled", false, kSource);
        read.mBounds[i].Value = stored::NumberAttribute(bound, "Value", 0, kSource);
        read.mBounds[i].Formula = bound->GetAttribute("Formula");
        read.mBounds[i].Text = bound->GetAttribute("Text");
    }
    *this = read;
}

TESSIG_REGISTER_CLASS("Tessig.Limit", CLimit)

}  // namespace tessig

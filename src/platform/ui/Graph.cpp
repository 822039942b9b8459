/*
 * Keeps a graph's data as one value vector per curve, each padded with zeros to the point count,
 * with the labels sized alongside. CheckPoint guards each point access, and Action only records a
 * redraw or a full-screen request.
 */
#include "platform/ui/Graph.h"

#include "platform/com/Error.h"

namespace ui {

namespace {
constexpr int32_t kInvalidIndex = com::ErrorCode(0x800A0000u + 381);
}

void Graph::SetPoints(int32_t points) {
    // A negative count becomes 0. Shrinking drops values and labels beyond the new count, and
    // growing pads them with 0 and empty text.
    mPoints = points < 0 ? 0 : points;
    for (auto& [subset, values] : mData) values.resize(mPoints, 0.0);
    mLabels.resize(mPoints);
}

void Graph::CheckPoint(int32_t subset, int32_t point) const {
    if (subset < 0 || point < 0 || point >= mPoints) throw com::Error(kInvalidIndex, Name(), "Point out of range");
}

double Graph::YData(int32_t subset, int32_t point) const {
    CheckPoint(subset, point);
    auto it = mData.find(subset);
    // A curve that was never written reads 0 at every valid point.
    return it == mData.end() ? 0.0 : it->second[point];
}

void Graph::SetYData(int32_t subset, int32_t point, double value) {
    // This test comes before CheckPoint, so point -1 with value 0 is not refused; it empties every
    // curve but keeps the labels.
    if (point == -1 && value == 0) {
        mData.clear();
        return;
    }
    CheckPoint(subset, point);
    // The first write to a curve creates it.
    auto& values = mData[subset];
    values.resize(mPoints, 0.0);
    values[point] = value;
}

std::string Graph::PointLabel(int32_t point) const {
    CheckPoint(0, point);
    return mLabels[point];
}

void Graph::SetPointLabel(int32_t point, const std::string& label) {
    CheckPoint(0, point);
    mLabels[point] = label;
}

int32_t Graph::SubsetColor(int32_t subset) const {
    auto it = mColours.find(subset);
    return it == mColours.end() ? vbBlack : it->second;
}

void Graph::Action(int32_t action) {
    if (action == peRedraw) ++mDrawCount;
    else if (action == peFullScreen) mFullScreen = true;
}

com::Variant Graph::Setting(const std::string& name) const {
    auto it = mSettings.find(name);
    return it == mSettings.end() ? com::Variant() : it->second;
}

void Graph::MouseDown(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent("MouseDown", {com::Variant(button), com::Variant(shift), com::Variant(x), com::Variant(y)});
}

}  // namespace ui

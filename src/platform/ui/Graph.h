#pragma once
// A graph of curves (subsets) over numbered points: data values by curve and point, a label per
// point, axis and title texts, a plot style, a grid style, curve colours, actions (redraw, full
// screen) and a store of further settings whose meaning belongs to the graph alone.
// Events: "MouseDown"(Button, Shift, x, y).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

// Plot styles and grid styles.
constexpr int32_t pePlotLine = 0;
constexpr int32_t pePlotBar = 1;
constexpr int32_t pePlotArea = 3;
constexpr int32_t peGridBoth = 0;
constexpr int32_t peGridYOnly = 1;
constexpr int32_t peGridXOnly = 2;
constexpr int32_t peGridNone = 3;
// Actions.
constexpr int32_t peRedraw = 0;
constexpr int32_t peFullScreen = 4;

class Graph : public Control {
public:
    int32_t Points() const { return mPoints; }
    // The point count; data and labels beyond it are dropped.
    void SetPoints(int32_t points);
    int32_t PointsToGraph() const { return mPointsToGraph; }
    void SetPointsToGraph(int32_t points) { mPointsToGraph = points; }

    // Data of curve `subset` at `point`. A point beyond the point count is refused with an error;
    // point -1 with the value 0 clears every value.
    double YData(int32_t subset, int32_t point) const;
    void SetYData(int32_t subset, int32_t point, double value);
    std::string PointLabel(int32_t point) const;
    void SetPointLabel(int32_t point, const std::string& label);

    std::string MainTitle, SubTitle, XAxisLabel, YAxisLabel;
    int32_t PlottingMethod = pePlotLine;
    int32_t GridLineControl = peGridBoth;
    bool AllowMaximization = false;
    int32_t SubsetColor(int32_t subset) const;
    void SetSubsetColor(int32_t subset, int32_t colour) { mColours[subset] = colour; }

    // Performs an action: peRedraw draws again, peFullScreen opens the full-screen display.
    void Action(int32_t action);
    int32_t DrawCount() const { return mDrawCount; }
    bool IsFullScreen() const { return mFullScreen; }

    // Settings without a meaning to the caller, kept by name.
    void SetSetting(const std::string& name, const com::Variant& value) { mSettings[name] = value; }
    com::Variant Setting(const std::string& name) const;

    // The operator presses a mouse button on the graph.
    void MouseDown(int16_t button, int16_t shift = 0, float x = 0, float y = 0);

private:
    void CheckPoint(int32_t subset, int32_t point) const;
    int32_t mPoints = 0;
    int32_t mPointsToGraph = 0;
    std::map<int32_t, std::vector<double>> mData;
    std::vector<std::string> mLabels;
    std::map<int32_t, int32_t> mColours;
    std::map<std::string, com::Variant> mSettings;
    int32_t mDrawCount = 0;
    bool mFullScreen = false;
};

}  // namespace ui

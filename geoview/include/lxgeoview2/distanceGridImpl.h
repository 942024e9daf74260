#pragma once

#include <lxgeoview2/gridImpl.h>

#include <QLineF>

namespace lxgeoview {

// The common part of the two distance grids: a display unit, straight lines in
// view pixels and an automatic interval from a table of round display values.
class distanceGridImpl_t : public gridItem_t::gridImpl_t {
public:
    static constexpr double FEET_PER_METRE = 3.2808333333333333;   // US survey feet
    static const std::vector<double> INTERVALS;   // display units

    explicit distanceGridImpl_t(gridItem_t* owner);

    void drawLines(const drawContext_t* context) override;
    QString labelText(double value, gridItem_t::edge_t edge) const override;

    distanceUnit_t unit = DISTANCE_METRES;
    double unitFactor = 1.0;   // display units per projected unit
    QVector<QLineF> lines;     // view pixels

    // The interval in projected units: the fixed one, or the smallest table
    // value at least the display length of spanPixels pixels (0 beyond the table).
    double currentInterval(const drawContext_t* context, int spanPixels) const;
    // The round steps that rank a label for the display interval.
    static std::vector<double> prioritySteps(double interval);

protected:
    // The unit factor from the unit, then the interval in display units (0: no grid).
    double displayInterval(const drawContext_t* context, int spanPixels);
    // The unit factor for the current unit; an unknown unit keeps the last one.
    void updateUnitFactor();
};

}

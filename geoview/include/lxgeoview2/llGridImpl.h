#pragma once

#include <lxgeoview2/gridImpl.h>

#include <QLineF>
#include <QPainterPath>

namespace lxgeoview {

// Lines of constant latitude and longitude projected through the model's
// coordinate system, traced as chains of straight pieces within a pixel of the
// curve; labelled in degrees and whole minutes.
class llGridImpl_t : public gridItem_t::gridImpl_t {
public:
    static const std::vector<double> INTERVALS;   // minutes of arc

    explicit llGridImpl_t(gridItem_t* owner);
    bool regenerate(const drawContext_t* context) override;
    QString labelText(double value, gridItem_t::edge_t edge) const override;
    void drawLines(const drawContext_t* context) override;

    double currentInterval(const drawContext_t* context) const;   // minutes
    static std::vector<double> prioritySteps(double interval);

    QPainterPath path;   // view pixels

private:
    struct tracePoint_t;
    struct lineTrace_t;
    bool isSpacingSufficient(const drawContext_t* context, const lxgeodesy::coordSystem_t& system, double latC,
                             double lonC, double interval) const;
    bool traceLine(lineTrace_t& trace, double interval);
    bool subdivide(lineTrace_t& trace);
    bool step(lineTrace_t& trace, const tracePoint_t& a, const tracePoint_t& b);
    bool project(lineTrace_t& trace, tracePoint_t& point) const;
    static void addSegment(lineTrace_t& trace, const tracePoint_t& a, const tracePoint_t& b);
};

}

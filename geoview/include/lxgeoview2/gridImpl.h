#pragma once

#include <lxgeoview2/gridItem.h>

#include <lxgeoview2/geodesy.h>

#include <QFont>
#include <QRegion>

#include <vector>

namespace lxgeoview {

// What every grid has: its settings, the labels of the five edges and the
// label machinery. A label is placed on its edge, ranked by how round its value
// is (a multiple of a larger step of the grid's interval table wins), and on
// each edge the most important groups of labels that fit without overlapping
// are drawn.
class gridItem_t::gridImpl_t {
public:
    explicit gridImpl_t(gridItem_t* owner);
    virtual ~gridImpl_t();
    gridImpl_t(const gridImpl_t&) = delete;
    gridImpl_t& operator=(const gridImpl_t&) = delete;

    // Rebuilds lines and labels for the context; false when there is nothing to draw.
    virtual bool regenerate(const drawContext_t* context) = 0;
    virtual QString labelText(double value, edge_t edge) const = 0;
    // Regenerates when needed, then draws the lines.
    virtual void drawLines(const drawContext_t* context) = 0;

    // Draws the labels that fit, around those already in occupied, and adds them to it.
    void drawLabels(const drawContext_t* context, QRegion& occupied);
    const QVector<label_t>& labels(edge_t edge) const;

    // The priority of a value for ascending steps s1..sn: n - i + 1 for the
    // largest step si that divides it exactly.
    static int labelPriority(const std::vector<double>& steps, double value);
    // The least important priority of the labels (sorted by priority) that fit
    // on the view without overlapping; -1 for none.
    static int labelPriorityLimit(const drawContext_t* context, const QVector<label_t>& labels);
    // Ranking steps for an interval: the table from the interval on when it is
    // a table value other than the last, else interval, 2 and third times it.
    static std::vector<double> tableSteps(const std::vector<double>& table, double interval, double third);
    static QFont labelFont(const drawContext_t* context);
    // Halves rounded away from zero.
    static double roundHalfAway(double value);

    gridItem_t* owner;
    bool autoInterval = true;
    double fixedInterval = 0.0;
    bool showLabels = false;
    bool visible = true;
    bool showShadows = false;
    bool changed = false;   // forces a regeneration at the next draw
    QColor color{Qt::white};
    QPen pen{Qt::SolidLine};
    edgeLabels_t edges[5];

protected:
    void addLabel(const drawContext_t* context, edge_t edge, double value, int position, int priority);
    void clearLabels();
};

}

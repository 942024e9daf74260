#pragma once

#include <lxgeoview2/item.h>

#include <QColor>
#include <QPen>
#include <QRect>
#include <QString>
#include <QVector>

#include <string>

namespace lxgeoview {

// Display unit of the distance grids.
enum distanceUnit_t { DISTANCE_METRES = 0, DISTANCE_US_SURVEY_FEET = 1 };

// Up to three coordinate grids over the map: easting/northing lines of the
// model's projection, a relative grid of distances from the view centre and a
// latitude/longitude graticule, each labelled along the view edges. A grid is
// made when first asked for; the first one asked for draws its lines on top and
// places its labels first.
class gridItem_t : public item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    enum edge_t { EDGE_LEFT = 0, EDGE_TOP = 1, EDGE_RIGHT = 2, EDGE_BOTTOM = 3, EDGE_NONE = 4 };

    struct label_t {
        int priority = 0;   // lower is more important
        QString text;
        QRect rect;         // view pixels
    };

    struct edgeLabels_t {
        bool show = false;
        QVector<label_t> labels;
    };

    class gridImpl_t;

    // The settings handle of one grid; owns its implementation. Every setter
    // asks the map for a repaint.
    class grid_t {
    public:
        explicit grid_t(gridImpl_t* impl);
        virtual ~grid_t();
        grid_t(const grid_t&) = delete;
        grid_t& operator=(const grid_t&) = delete;

        void setColor(const QColor& color);
        QColor color() const;
        void setPen(const QPen& pen);   // its colour is replaced by the grid colour
        QPen pen() const;
        void setVisibility(bool visible);
        bool isVisible() const;
        void showShadows(bool show);    // lines only: labels always get a shadow
        void showLabels(bool show);     // the master switch
        void showLabels(edge_t edge, bool show);   // true also turns the master switch on
        void enableAutoInterval(bool enable);
        bool isAutoInterval() const;

    protected:
        void setFixedInterval(double interval, double minimum, double maximum);
        double fixedInterval() const;
        void setDisplayUnits(distanceUnit_t unit);
        gridImpl_t* impl_;
    };

    // Interval in projected units (metres), shown in the display unit.
    class xyGrid_t : public grid_t {
    public:
        static const double MIN_INTERVAL;
        static const double MAX_INTERVAL;
        using grid_t::grid_t;
        void setFixedInterval(double interval);
        using grid_t::fixedInterval;
        using grid_t::setDisplayUnits;
    };

    class relGrid_t : public grid_t {
    public:
        static const double MIN_INTERVAL;
        static const double MAX_INTERVAL;
        using grid_t::grid_t;
        void setFixedInterval(double interval);
        using grid_t::fixedInterval;
        using grid_t::setDisplayUnits;
    };

    // Interval in minutes of arc.
    class llGrid_t : public grid_t {
    public:
        static const double MIN_INTERVAL;
        static const double MAX_INTERVAL;
        using grid_t::grid_t;
        void setFixedInterval(double interval);
        using grid_t::fixedInterval;
    };

    explicit gridItem_t(QObject* parent = nullptr);
    ~gridItem_t() override;

    xyGrid_t& xyGrid();
    relGrid_t& relGrid();
    llGrid_t& llGrid();

    void draw(const drawContext_t* context) override;

private:
    struct private_t;
    private_t* d;
};

}

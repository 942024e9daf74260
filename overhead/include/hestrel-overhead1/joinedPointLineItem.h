#pragma once
// The closed line through the survey points flagged as joined, in list order
// and back to the first, clipped to the view. Projected positions in metres;
// GUI thread only.

#include <lxgeodesy1/coordXY.h>
#include <lxgeoview2/item.h>

#include <vector>

namespace hestrel::overhead {

class joinedPointLineItem_t : public lxgeoview::item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit joinedPointLineItem_t(QObject* parent);
    ~joinedPointLineItem_t() override;

    // No redraw of its own: the map redraws with the rebuilt points layer.
    void setPoints(const std::vector<lxgeodesy::coordXY_t>& points);
    const std::vector<lxgeodesy::coordXY_t>& points() const;
    void clear();
    void draw(const lxgeoview::drawContext_t* context) override;

private:
    std::vector<lxgeodesy::coordXY_t> points_;
};

}

#pragma once

#include <lxgeoview2/item.h>
#include <lxgeoview2/trackLinePoint.h>

namespace lxgeoview {

// A route: straight segments between waypoints with direction arrows, a marker
// at every waypoint, hits on points and segments and an HTML hover text. The
// line owns its own copies of the waypoints; they are not in the item tree.
class trackLineItem_t : public item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit trackLineItem_t(QObject* parent = nullptr);
    ~trackLineItem_t() override;

    void setLineName(const std::string& name);
    const std::string& lineName() const;
    void setShowArrows(bool show);     // takes effect when the path is next rebuilt
    void setEnableInfo(bool enable);

    unsigned numPoints() const;
    const trackLinePoint_t& point(unsigned index) const;
    void insertPoint(unsigned index, const trackLinePoint_t& point);   // index clamped to the count
    void modifyPoint(unsigned index, const trackLinePoint_t& point);   // out of range: ignored
    void removePoint(unsigned index);                                  // out of range: ignored
    void clearPoints();
    void reversePoints();

    void findHits(hitDetector_t* detector) const override;
    std::string info(const hit_t* hit) const override;
    void draw(const drawContext_t* context) override;

protected:
    void modelChanged() override;

private:
    bool projectPoint(trackLinePoint_t& point) const;
    void projectPoints();
    void changed();
    void drawPathGenerate(const drawContext_t* context);
    void drawPathAddEndPoints(const drawContext_t* context);
    void drawPathAddSegment(const drawContext_t* context, unsigned index);
    void drawPathAddArrow(const drawContext_t* context, const QPoint& pixel, double angle);
    std::string segmentInfo(const hit_t* hit) const;
    std::string pointInfo(const hit_t* hit) const;

    struct private_t;
    private_t* d;
};

}

#pragma once
// The map item of one plotted report record: a small yellow triangle at the
// recorded projected position (not re-projected), hit test and hover text.
// GUI thread only.

#include <hestrel-overhead1/reportLog.h>

#include <lxgeoview2/item.h>

namespace hestrel::overhead {

class reportItem_t : public lxgeoview::item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    reportItem_t(const reportLog_t& report, QObject* parent);
    ~reportItem_t() override;

    void findHits(lxgeoview::hitDetector_t* detector) const override;
    std::string info(const lxgeoview::hit_t* hit) const override;
    void draw(const lxgeoview::drawContext_t* context) override;
    bool hitBounds(QRectF& bounds) const override;

private:
    reportLog_t report_;
    lxgeodesy::coordXY_t projected_;
};

}

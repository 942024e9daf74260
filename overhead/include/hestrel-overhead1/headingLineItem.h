#pragma once
// headingLineItem_t: a dotted line through the vessel along the heading at
// which its outline is drawn, 1.25 outline radii ahead and astern. Metres on
// the ground, drawn in pixels; not hittable. GUI thread only.

#include <lxgeoview2/decoration.h>

#include <QColor>

namespace hestrel::overhead {

class headingLineItem_t : public lxgeoview::decoration_t {
    Q_OBJECT
public:
    explicit headingLineItem_t(QObject* parent);
    ~headingLineItem_t() override;

    // The pen takes the colour at half opacity.
    void setColor(const QColor& color);
    // The outline's path radius in metres.
    void setVesselSettings(double radius);
    void updateVesselHeading(double heading);
    double halfLength() const;
    void draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t& item) override;

private:
    struct private_t;
    private_t* d;
};

}

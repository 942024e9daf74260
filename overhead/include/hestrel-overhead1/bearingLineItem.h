#pragma once
// bearingLineItem_t: one bearing line on the map: a line from its offset to
// its point, shaded from the offset's colour to the point's, labelled at the
// middle of its visible part with the names, range and bearing, and offering
// "Edit Details..." and "Delete Bearing Line". The steer vector (label
// hidden) is drawn plain and cannot be picked.
//
// Neither the line nor its manager is owned; once the line is destroyed the
// item draws nothing, finds nothing and its actions do nothing. Map metres of
// the display projection, pixels on screen. GUI thread only.

#include <lxgeoview2/decoration.h>

#include <QPointer>

class QAction;

namespace hestrel::overhead {

class bearingLine_t;
class bearingLineManager_t;

class bearingLineItem_t : public lxgeoview::decoration_t {
    Q_OBJECT
public:
    bearingLineItem_t(bearingLine_t* line, bearingLineManager_t& manager, QObject* parent);
    ~bearingLineItem_t() override;

    void findHits(lxgeoview::hitDetector_t* detector) const override;
    std::string info(const lxgeoview::hit_t* hit) const override;
    std::list<QAction*> actions() const override;
    void draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t& item) override;

    // The pixel distance of a point from the segment p0-p1, truncated; the
    // largest int beyond either end or for a segment of one pixel.
    static int segmentDistance(const QPoint& p0, const QPoint& p1, const QPoint& m);

private slots:
    void editBearingLine();
    void deleteBearingLine();
    void noticeBearingLineDeleted();

private:
    bool bearingLineValid() const;
    struct private_t;
    private_t* d;
};

}

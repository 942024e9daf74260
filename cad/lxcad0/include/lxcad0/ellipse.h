#pragma once

#include <lxcad0/point.h>
#include <lxcad0/shape.h>

namespace lxcad {

// A full ellipse while closed, else the arc from the start to the end angle
// (radians, counter-clockwise from the major axis). A circle has equal radii.
class ellipse_t : public shape_t {
public:
    ellipse_t();
    ~ellipse_t() override;

    void setCenter(const point_t& p);
    const point_t& center() const;
    void setRadius(double r);
    void setRadius(double r1, double r2);    // the larger becomes the major radius
    double majorRadius() const;
    double minorRadius() const;
    void setRotation(double radians);
    double rotation() const;
    void setStartAngle(double radians);      // makes it an arc
    double startAngle() const;
    void setEndAngle(double radians);        // makes it an arc
    double endAngle() const;
    void setClosed();                        // full ellipse, 0 to 2 pi
    bool isClosed() const;

private:
    struct private_t;
    explicit ellipse_t(private_t* record);
    private_t* d;
};

}

#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>

namespace lxgeoview {

class drawContext_t;

// A symbol: a path in pixels whose +y axis is its front, drawn at a projected
// position with a rotation (radians counter-clockwise from grid east, so pi/2
// points grid north) and a scale, keeping its size on screen.
class shape_t {
public:
    shape_t();
    shape_t(const shape_t& other);
    shape_t& operator=(const shape_t& other);
    ~shape_t();

    void clear();
    void setPath(const QPainterPath& path);
    const QPainterPath& path() const;
    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);
    // Deprecated: when not 0 it overrides the scale given to draw.
    void setScale(double scale);

    int pathRadius() const;   // radius about the origin that encloses the path
    void draw(const drawContext_t* context, double x, double y, double rotation, double scale) const;

private:
    struct private_t;
    private_t* d;
};

}

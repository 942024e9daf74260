/*
 * A polyline shape: an editable list of points that is open or closed, and outlined or filled.
 */
#pragma once

#include <lxcad0/point.h>
#include <lxcad0/shape.h>

#include <vector>

namespace lxcad {

class polyline_t : public shape_t {
public:
    polyline_t();
    ~polyline_t() override;

    /* Mutable, so points are added in place. */
    std::vector<point_t>& points();
    const std::vector<point_t>& points() const;
    void setClosed(bool closed);
    bool isClosed() const;
    void setFilled(bool filled);
    bool isFilled() const;

private:
    struct private_t;
    explicit polyline_t(private_t* record);
    private_t* d;
};

}

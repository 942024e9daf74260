/*
 * A single point shape at one position, which the position setter replaces.
 */
#pragma once

#include <lxcad0/point.h>
#include <lxcad0/shape.h>

namespace lxcad {

class pointEntity_t : public shape_t {
public:
    pointEntity_t();
    ~pointEntity_t() override;

    void setPosition(const point_t& p);
    const point_t& position() const;

private:
    struct private_t;
    explicit pointEntity_t(private_t* record);
    private_t* d;
};

}

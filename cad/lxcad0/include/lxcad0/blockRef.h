/*
 * Places a block of the same drawing at a reference point, scaled along x and y and rotated in
 * radians; the reference checks its block against the database both when the block is set and when
 * the reference is attached.
 */
#pragma once

#include <lxcad0/point.h>
#include <lxcad0/shape.h>

namespace lxcad {

class block_t;

// An insertion of a block of the same database.
class blockRef_t : public shape_t {
public:
    blockRef_t();
    ~blockRef_t() override;

    bool setBlock(block_t* block);
    block_t* block() const;
    void setRefPoint(const point_t& p);
    const point_t& refPoint() const;
    void setMinBoundsPoint(const point_t& p);
    const point_t& minBoundsPoint() const;
    void setMaxBoundsPoint(const point_t& p);
    const point_t& maxBoundsPoint() const;
    void setXScale(double s);
    double xScale() const;
    void setYScale(double s);
    double yScale() const;
    void setRotation(double radians);
    double rotation() const;
    bool canAttach(const cadDb_t* db) const override;

private:
    struct private_t;
    // Takes the record made by the public constructor, so the base and derived fields share one
    // allocation.
    explicit blockRef_t(private_t* record);
    private_t* d;
};

}

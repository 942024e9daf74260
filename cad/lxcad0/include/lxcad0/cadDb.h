#pragma once

#include <lxcad0/entity.h>
#include <lxcad0/point.h>

#include <string>
#include <vector>

namespace lxcad {

class block_t;
class cadLayer_t;
class lineStyle_t;
class shape_t;

// One drawing: blocks, layers and line styles, each table with unique,
// case-sensitive names. The database owns everything added to it.
class cadDb_t : public entity_t {
public:
    cadDb_t();                 // holds "*BYBLOCK", "*BYLAYER" and "*SOLID"
    ~cadDb_t() override;

    bool addBlock(block_t* block);
    bool addLayer(cadLayer_t* layer);
    bool addLineStyle(lineStyle_t* style);

    block_t* findBlock(const std::string& name) const;
    cadLayer_t* findLayer(const std::string& name) const;
    lineStyle_t* findLineStyle(const std::string& name) const;

    const std::vector<block_t*>& blocks() const;
    const std::vector<cadLayer_t*>& layers() const;
    const std::vector<lineStyle_t*>& lineStyles() const;

    void setRefPoint(const point_t& p);
    const point_t& refPoint() const;
    void setMinBoundsPoint(const point_t& p);
    const point_t& minBoundsPoint() const;
    void setMaxBoundsPoint(const point_t& p);
    const point_t& maxBoundsPoint() const;

private:
    friend class compositeEntity_t;
    struct private_t;
    explicit cadDb_t(private_t* record);
    void shapeAdded(shape_t* shape) const;   // to free the drawing's shapes together
    private_t* d;
};

}

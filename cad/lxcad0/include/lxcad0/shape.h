/*
 * Common base of drawable shapes, holding a type, an id, a draw layer, a colour and a line style;
 * derived shapes pass in their own record so that everything is one allocation.
 */
#pragma once

#include <lxcad0/color.h>
#include <lxcad0/entity.h>

#include <string>

namespace lxcad {

class cadLayer_t;
class lineStyle_t;

enum shapeType_t : int {
    shapeBlockRef = 0, shapeEllipse = 1, shapePoint = 2, shapePolyline = 3, shapeText = 4, shapeLeader = 5
};

class shape_t : public entity_t {
public:
    ~shape_t() override;

    shapeType_t type() const;
    bool setId(const std::string& id);
    const std::string& id() const;
    bool setDrawLayer(cadLayer_t* layer);
    cadLayer_t* drawLayer() const;
    void setColor(const color_t& color);
    const color_t& color() const;
    bool setLineStyle(const lineStyle_t* style);
    bool setLineStyle(const std::string& name);
    const lineStyle_t* lineStyle() const;
    bool canAttach(const cadDb_t* db) const override;

protected:
    struct private_t;
    // The type is fixed here, and no setter changes it afterwards.
    shape_t(shapeType_t type, private_t* record);   // the record of the derived shape

private:
    private_t* d;
};

}

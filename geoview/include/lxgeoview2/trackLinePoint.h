#pragma once

#include <lxgeoview2/geodesy.h>
#include <lxgeoview2/item.h>

namespace lxgeoview {

// A waypoint of a track line, drawn as a small filled square. A copy has no
// QObject parent: whoever makes it is its only owner.
class trackLinePoint_t : public item_t {
    Q_OBJECT
public:
    static const std::string TYPE;
    static const unsigned POINT_SIZE = 4;

    explicit trackLinePoint_t(QObject* parent = nullptr);
    trackLinePoint_t(const trackLinePoint_t& other);
    trackLinePoint_t& operator=(const trackLinePoint_t& other);
    ~trackLinePoint_t() override;

    void setPosition(const lxgeodesy::coordLL_t& position);   // forgets the projection
    const lxgeodesy::coordLL_t& position() const;
    const lxgeodesy::coordXY_t& projectedPosition() const;
    const lxgeodesy::zone_t::factors_t& factors() const;
    bool projectPosition(const lxgeodesy::coordSystemXY_t& system);
    void setSize(unsigned width, unsigned height);

    void draw(const drawContext_t* context) override;

private:
    struct private_t;
    private_t* d;
};

}

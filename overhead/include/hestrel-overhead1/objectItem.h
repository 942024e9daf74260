#pragma once
// The map item of one object: outline or line, vertex markers, centre mark,
// name and, for NoGo objects, the warn area with its blinking marking; hit
// test of the centre first, then the vertices, then the segments. Vertex
// entries whose conversion failed (unset) are neither drawn nor hit, and the
// outline does not bridge them. The object is not owned.
// GUI thread only.

#include <hestrel-overhead1/corePointItem.h>

namespace hestrel::overhead {

class object_t;

class objectItem_t : public corePointItem_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    objectItem_t(object_t* object, QObject* parent);
    ~objectItem_t() override;

    void findHits(lxgeoview::hitDetector_t* detector) const override;
    std::string info(const lxgeoview::hit_t* hit) const override;
    std::list<QAction*> actions() const override;
    void draw(const lxgeoview::drawContext_t* context) override;
    bool hitBounds(QRectF& bounds) const override;

    void update();
    // The vertex rows of a hit's hover text; isRefPoint tells whether the hit
    // vertex is the reference point.
    std::string pointInfo(const lxgeoview::hit_t* hit, bool& isRefPoint) const;
    // -2 none, -1 the centre, else the vertex of the last hit test.
    int hitPointIndex() const;

protected:
    void calculateOnScreen(const lxgeoview::drawContext_t& context) override;

private slots:
    void makeRefPoint();

private:
    object_t* object() const;   // null once destroyed
    struct private_t;
    private_t* d;
};

}

#pragma once

#include <lxgeoview2/item.h>

namespace lxgeoview {

// An item holding an ordered list of children, drawn first to last. The layer
// does not own its children.
//
// A layer of many children finds hits through a grid index of their hit
// bounds (item_t::hitBounds), in projected coordinates: it searches only the
// children that can lie within reach of the pixel, in child order, so the hits
// and their order are those of the full walk. The index is rebuilt after any
// change of the children (added, removed, reordered, updated) and after every
// draw of the layer, where items may re-project.

class layer_t : public item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit layer_t(QObject* parent = nullptr);
    layer_t(model_t* model, QObject* parent);
    ~layer_t() override;

    bool addChild(item_t* child) override;
    bool removeChild(item_t* child) override;
    unsigned numChildren() const override;
    std::vector<item_t*> children() const override;
    void findHits(hitDetector_t* detector) const override;
    void reorderChildren(const std::vector<item_t*>& order) override;
    void draw(const drawContext_t* context) override;
    // Makes room for this many children in all: a layer filled with a large
    // number of items then never re-indexes them all in one addChild().
    void reserveChildren(size_t count);

    // Off: every search walks all children (tests and benchmarks compare both).
    static void setHitIndexEnabled(bool enabled);
    static bool hitIndexEnabled();

    // For a layer drawn on every paint whose children change many times
    // between two (vessels, each target reporting every second): the
    // children's update requests reach the parent once until the layer next
    // draws, or until it moves to another model. Off by default.
    void setOneUpdatePerDraw(bool once);

protected:
    void modelChanged() override;

protected slots:
    virtual void handleUpdate();

private:
    struct private_t;
    private_t* d;
};

}

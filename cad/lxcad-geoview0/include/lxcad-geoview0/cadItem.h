#pragma once

#include <lxgeoview2/item.h>

#include <string>

namespace lxcad {
class cadLayer_t;
}

namespace lxcad::geoview {

// Draws the shapes of one CAD layer with their colours and line styles. The
// drawing's coordinates are taken as the model's projected coordinates.
class cadItem_t : public lxgeoview::item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit cadItem_t(QObject* parent = nullptr);
    ~cadItem_t() override;

    // The layer stays the caller's and must outlive the item or be deleted
    // before it (the item then draws nothing).
    void setLayer(const lxcad::cadLayer_t* layer);
    const lxcad::cadLayer_t* layer() const;

    void draw(const lxgeoview::drawContext_t* context) override;

protected:
    void calculateOnScreen(const lxgeoview::drawContext_t& context) override;

private:
    struct private_t;
    private_t* d;
};

}

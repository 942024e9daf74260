#pragma once
// The map item of one position fix: a triangle for a manual fix, a circle for
// any other, with its description above; hit test and hover text. The fix is
// not owned; its raw position is projected through the display coordinate
// system at construction and again after every change of that system.
// GUI thread only.

#include <lxgeoview2/item.h>

namespace hestrel::fixes {
class fix_t;
}

namespace hestrel::overhead {

class fixItem_t : public lxgeoview::item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    fixItem_t(hestrel::fixes::fix_t* fix, QObject* parent);
    ~fixItem_t() override;

    void findHits(lxgeoview::hitDetector_t* detector) const override;
    std::string info(const lxgeoview::hit_t* hit) const override;
    void draw(const lxgeoview::drawContext_t* context) override;
    bool hitBounds(QRectF& bounds) const override;

private:
    void projectPosition();
    struct private_t;
    private_t* d;
};

}

#pragma once

#include <lxgeoview2/viewContext.h>

#include <QPen>

class QPainter;

namespace lxgeoview {

// What a paint adds to the view geometry: the painter and the shadow pen that
// draws a halo (in the background colour) under every line and text.
struct drawRecord_t {
    QPainter* painter = nullptr;
    QPen shadowPen = defaultShadowPen();
    static QPen defaultShadowPen();
};

class drawContext_t : public viewContext_t {
public:
    drawContext_t(viewContextRecord_t* view, const drawRecord_t& draw);
    drawContext_t(std::shared_ptr<viewContextRecord_t> view, const drawRecord_t& draw);
    drawContext_t(const drawContext_t& other) = default;
    drawContext_t& operator=(const drawContext_t& other);

    QPainter* painter() const;
    void setPainter(QPainter* painter);
    QPen shadowPen() const;

private:
    drawRecord_t draw_;
};

}

/*
 * Pairs a view context handle with a draw record that holds the painter and shadow pen for one
 * paint.
 */
#include <lxgeoview2/drawContext.h>

namespace lxgeoview {

// Sets width 3 and otherwise keeps QPen's defaults of a solid black line.
QPen drawRecord_t::defaultShadowPen() {
    QPen pen;
    pen.setWidth(3);
    return pen;
}

drawContext_t::drawContext_t(viewContextRecord_t* view, const drawRecord_t& draw)
    : viewContext_t(view), draw_(draw) {}

drawContext_t::drawContext_t(std::shared_ptr<viewContextRecord_t> view, const drawRecord_t& draw)
    : viewContext_t(std::move(view)), draw_(draw) {}

drawContext_t& drawContext_t::operator=(const drawContext_t& other) {
    // Only the draw record is copied; the target's view handle stays as it was.
    if (this != &other)
        draw_ = other.draw_;
    return *this;
}

QPainter* drawContext_t::painter() const { return draw_.painter; }
void drawContext_t::setPainter(QPainter* painter) { draw_.painter = painter; }
QPen drawContext_t::shadowPen() const { return draw_.shadowPen; }

}

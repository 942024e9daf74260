#pragma once

#include <lxgeoview2/decoration.h>

#include <QColor>

namespace lxgeoview {

// Concentric rings around the owner item's position, interval in projected units.
class rangeRing_t : public decoration_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit rangeRing_t(QObject* parent = nullptr);
    ~rangeRing_t() override;
    void addRings(float interval, unsigned count);   // replaces the rings
    void clear();
    void color(const QColor& color);                 // sets the ring colour
    void draw(const drawContext_t* context, const itemContext_t& item) override;

private:
    struct private_t;
    private_t* d;
};

}

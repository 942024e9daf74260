#pragma once

#include <lxgeoview2/decoration.h>
#include <lxgeoview2/shape.h>

namespace lxgeoview {

// Draws a symbol at the view edge, on the line from the view centre towards an
// owner item that is off screen.
class edgeBadge_t : public decoration_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit edgeBadge_t(QObject* parent = nullptr);
    ~edgeBadge_t() override;
    void setShape(const shape_t& shape);
    void setScale(double scale);
    void draw(const drawContext_t* context, const itemContext_t& item) override;

private:
    struct private_t;
    private_t* d;
};

}

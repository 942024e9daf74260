#pragma once

#include <QColor>

namespace lxcad {

enum colorMode_t : int { colorByBlock = 0, colorByLayer = 1, colorCustom = 2 };

// A shape's colour: the drawing's by-block or by-layer colour, or a colour of its own.
class color_t {
public:
    color_t();                         // mode by layer, custom colour invalid
    color_t(const color_t& other);
    color_t& operator=(const color_t& other);
    ~color_t();

    void setMode(colorMode_t mode);
    colorMode_t mode() const;
    void setCustomColor(const QColor& color);   // also switches to colorCustom
    const QColor& customColor() const;

private:
    struct private_t;
    private_t* d;
};

}

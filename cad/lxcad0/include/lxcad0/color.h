#pragma once

#include <QColor>
#include <QSharedDataPointer>

namespace lxcad {

enum colorMode_t : int { colorByBlock = 0, colorByLayer = 1, colorCustom = 2 };

// A shape's colour: the drawing's by-block or by-layer colour, or a colour of its own.
// Copies share one record until one of them changes (a drawing's shapes share
// a few colours); a new colour has none until it is set.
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
    private_t& record();   // this colour's own record, made or unshared first
    QSharedDataPointer<private_t> d;
};

}

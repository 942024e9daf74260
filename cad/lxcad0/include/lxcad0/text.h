#pragma once

#include <lxcad0/font.h>
#include <lxcad0/point.h>
#include <lxcad0/shape.h>

#include <string>

namespace lxcad {

// One line of text; the reference point is the start of its base line.
class text_t : public shape_t {
public:
    text_t();
    ~text_t() override;

    void setRefPoint(const point_t& p);
    const point_t& refPoint() const;
    void setRotation(double radians);
    double rotation() const;
    void setHeight(double h);
    double height() const;
    void setWidthScale(double s);
    double widthScale() const;
    void setText(const std::string& text);
    const std::string& text() const;
    void setFont(const font_t& font);
    const font_t& font() const;

private:
    struct private_t;
    explicit text_t(private_t* record);
    private_t* d;
};

}

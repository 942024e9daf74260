#include <lxcad0/font.h>

namespace lxcad {

struct font_t::private_t {
    std::string typeface;
    bool bold = false;
    bool italic = false;
};

font_t::font_t() : d(new private_t) {}
font_t::font_t(const std::string& typeface, bool bold, bool italic) : d(new private_t{typeface, bold, italic}) {}
font_t::font_t(const font_t& other) : d(new private_t(*other.d)) {}
font_t& font_t::operator=(const font_t& other) { *d = *other.d; return *this; }
font_t::~font_t() { delete d; }

void font_t::setTypeface(const std::string& typeface) { d->typeface = typeface; }
const std::string& font_t::typeface() const { return d->typeface; }
void font_t::setBold(bool bold) { d->bold = bold; }
bool font_t::isBold() const { return d->bold; }
void font_t::setItalic(bool italic) { d->italic = italic; }
bool font_t::isItalic() const { return d->italic; }

}

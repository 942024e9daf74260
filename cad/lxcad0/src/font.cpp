/*
 * Holds a font's typeface and its bold and italic flags in a shared record, which a
 * default-constructed font does not create. While there is no record, the getters answer an empty
 * typeface and false flags; each setter creates the record through record() on first use.
 */
#include <lxcad0/font.h>

namespace lxcad {

struct font_t::private_t : QSharedData {
    std::string typeface;
    bool bold = false;
    bool italic = false;
};

namespace {
const std::string noTypeface;
}

font_t::font_t() = default;

font_t::font_t(const std::string& typeface, bool bold, bool italic) : d(new private_t)
{
    d->typeface = typeface;
    d->bold = bold;
    d->italic = italic;
}

font_t::font_t(const font_t& other) = default;
font_t& font_t::operator=(const font_t& other) = default;
font_t::~font_t() = default;

// Creates the record on the first write, so a font that is only read never allocates one.
font_t::private_t& font_t::record()
{
    if (!d)
        d = new private_t;
    return *d;
}

void font_t::setTypeface(const std::string& typeface) { record().typeface = typeface; }
const std::string& font_t::typeface() const { return d ? d->typeface : noTypeface; }
void font_t::setBold(bool bold) { record().bold = bold; }
bool font_t::isBold() const { return d && d->bold; }
void font_t::setItalic(bool italic) { record().italic = italic; }
bool font_t::isItalic() const { return d && d->italic; }

}

/*
 * Stores a layer's colour, line style and visibility in one record that extends the composite's
 * record, and checks the line style when it is set and when the layer attaches.
 */
#include "compositeEntity_p.h"

#include <lxcad0/cadDb.h>
#include <lxcad0/cadLayer.h>
#include <lxcad0/lineStyle.h>

#include <QDebug>

namespace lxcad {

struct cadLayer_t::private_t : compositeEntity_t::private_t {
    QColor color;
    const lineStyle_t* lineStyle = nullptr;
    bool visible = true;
};

cadLayer_t::cadLayer_t() : cadLayer_t(new private_t) {}
cadLayer_t::cadLayer_t(private_t* record) : compositeEntity_t(record), d(record) {}
cadLayer_t::~cadLayer_t() = default;

void cadLayer_t::setColor(const QColor& color_) { d->color = color_; }
const QColor& cadLayer_t::color() const { return d->color; }

bool cadLayer_t::setLineStyle(const lineStyle_t* style_)
{
    if (!validateReference(database(), style_))
        return false;
    // The by-block and by-layer styles are refused with a warning, and the previous style stays.
    if (style_->type() == lineStyleByBlock || style_->type() == lineStyleByLayer) {
        qWarning("Cannot set layer line style to ByBlock or ByLayer");
        return false;
    }
    d->lineStyle = style_;
    return true;
}

bool cadLayer_t::setLineStyle(const std::string& name_)
{
    const lineStyle_t* style = lineStyleByName(name_, "Layer does not belong to a database");
    if (!style)
        return false;
    d->lineStyle = style;
    return true;
}

const lineStyle_t* cadLayer_t::lineStyle() const { return d->lineStyle; }

void cadLayer_t::setVisible(bool isVisible_)
{
    // Setting the current value is a no-op, so the signal fires only on a real change.
    if (isVisible_ == d->visible)
        return;
    d->visible = isVisible_;
    emit visibilityChanged(isVisible_);
}

bool cadLayer_t::isVisible() const { return d->visible; }

bool cadLayer_t::canAttach(const cadDb_t* db) const
{
    // The base check fails when the layer already belongs to a database; after that, the layer's
    // line style must pass for the target database.
    if (!entity_t::canAttach(db)) {
        qDebug("Layer already belongs to database");
        return false;
    }
    return validateReference(db, d->lineStyle);
}

}

/*
 * A named, coloured layer of shapes with a default line style, and a visibility flag that signals
 * its observers when it changes.
 */
#pragma once

#include <lxcad0/compositeEntity.h>

#include <QColor>

#include <string>

namespace lxcad {

class lineStyle_t;

class cadLayer_t : public compositeEntity_t {
    Q_OBJECT
public:
    cadLayer_t();
    ~cadLayer_t() override;

    const QColor& color() const;
    const lineStyle_t* lineStyle() const;
    bool isVisible() const;
    bool canAttach(const cadDb_t* db) const override;

signals:
    void visibilityChanged(bool visible_);

public slots:
    void setColor(const QColor& color_);
    bool setLineStyle(const lineStyle_t* style_);    // refuses ByBlock and ByLayer
    // Looks the name up in the layer's database, so it fails on a detached layer.
    bool setLineStyle(const std::string& name_);     // needs the layer in a database
    void setVisible(bool isVisible_);

private:
    struct private_t;
    explicit cadLayer_t(private_t* record);
    private_t* d;
};

}

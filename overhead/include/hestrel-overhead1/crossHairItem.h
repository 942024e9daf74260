#pragma once
// The cross hair of the ship-axes panel: how far the current point lies ahead
// or astern and to starboard or port of the vessel, in boxes of one unit each
// (ten per arm), centred on the panel's vessel at projected (0, 0).
// Values in metres; GUI thread only.

#include <lxgeoview2/item.h>

namespace hestrel::overhead {

class crossHairItem_t : public lxgeoview::item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit crossHairItem_t(QObject* parent);
    ~crossHairItem_t() override;

    void setValues(double forward, double starboard);
    void clear();
    double forward() const;
    double starboard() const;
    bool sternUp() const;
    void draw(const lxgeoview::drawContext_t* context) override;

    // How box i (1 to 10) of an arm showing v is filled: 0 empty, 1 full,
    // in between the filled fraction of a partly filled box.
    static double boxFill(double v, int i);

public slots:
    void setSternUp(bool sternUp);

private:
    double forward_ = 0;
    double starboard_ = 0;
    bool sternUp_ = false;
};

}

#pragma once
// coordSystemSelector_t: chooses a coordinate system as a datum and a zone
// from the geodesy store's lists, in two boxes ("datumCombo", "zoneCombo").
// Type 0 offers every zone, type 1 only projected ones (no geographic zone).
// A selected name the store does not know is added to its box as given, so a
// system named elsewhere shows and comes back unchanged. The lists are read
// when the type is set. GUI thread only.

#include <lxgeodesy1/coordSystemIdentifier.h>

#include <QWidget>

class QComboBox;

namespace lxgeodesy::gui {

class coordSystemSelector_t : public QWidget {
    Q_OBJECT
public:
    enum type_t { allSystems = 0, projectedSystems = 1 };

    explicit coordSystemSelector_t(QWidget* parent = nullptr);
    ~coordSystemSelector_t() override;

    // Refills both boxes, keeping the selection where the new lists have it.
    void showType(int type);
    int type() const;
    void selectCoordSystem(const coordSystemIdentifier_t& id);
    // The selected datum and zone (number -1); not valid while either box is empty.
    coordSystemIdentifier_t coordSystemId() const;

    QComboBox* datumCombo() const;
    QComboBox* zoneCombo() const;

signals:
    void coordSystemChanged();

private:
    struct private_t;
    private_t* d;
};

}

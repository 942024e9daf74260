#pragma once
// The overhead page "Auxiliary Vessels...": lists the ship manager's
// auxiliary vessels, creates ("Aux Vessel <n>", the first free number from
// the count) and deletes them behind the settings lock, and opens each one's
// own pages. Holds no vessel data: the rows are rebuilt from the manager.
// GUI thread only.

#include <hestrel-overhead1/overheadDialog.h>

#include <QTreeWidgetItem>

namespace hestrel::overhead {

class vessel_t;

class dlgAuxiliaryVessels_t : public overheadDialog_t {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(vessel_t* vessel);
        bool operator<(const QTreeWidgetItem& other) const override;
        vessel_t* vessel() const;

    private:
        vessel_t* vessel_;
    };

    dlgAuxiliaryVessels_t(hestrel::context_t* context, QWidget* parent);
    ~dlgAuxiliaryVessels_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;

public slots:
    void updateVesselsList();
    void newVessel();

private slots:
    void checkSelection();
    void checkAnyVessels();
    void vesselSettings();
    void vesselShape();
    void vesselOffsets();
    void vesselOffsetPositions();
    void deleteVessel();
    void deleteAll();

private:
    vessel_t* selectedVessel() const;
    struct private_t;
    private_t* d;
};

}

#pragma once
// The page "Bearing Lines...": the vessel's bearing lines as working rows,
// edited in "Bearing Line Details". Apply asks the settings lock and hands the
// rows to the vessel's bearing line manager; any rebuild (Reset, a change of
// the lines, offsets, points, objects or distance unit) drops unapplied edits.
// An edit goes to the row the editor was opened on. GUI thread only.

#include <hestrel-overhead1/bearingLine.h>
#include <hestrel-overhead1/vesselDialog.h>

#include <QTreeWidgetItem>

namespace hestrel::overhead {

class dlgBearingLineDetails_t;

class dlgBearingLines_t : public vesselDialog_t {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(const bearingLine_t& line);
        bool operator<(const QTreeWidgetItem& other) const override;
        void updateTexts();

        bearingLine_t line;
        bool deleted = false;
    };

    explicit dlgBearingLines_t(vessel_t& vessel);
    ~dlgBearingLines_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    dlgBearingLineDetails_t* detailsDialog() const;

public slots:
    void updateBearingLinesList();
    void updateVesselSettings();
    void checkSelection();
    void checkAnyBearingLines();
    void newBearingLine();
    void editBearingLine();
    void editBearingLine(unsigned id_);
    void editBearingLineAccepted();
    void deleteBearingLine();
    void deleteAll();
    void submit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    item_t* selectedItem() const;
    void openEditor(item_t* item);
    struct private_t;
    private_t* d;
};

}

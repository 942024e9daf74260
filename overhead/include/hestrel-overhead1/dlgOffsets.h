#pragma once
// The page "Offsets...": the vessel's offsets (not the datum offset, not the
// input device's) as working rows, edited in the "Offset Details" window.
// Apply asks the settings lock and writes the rows into the offset manager by
// identity: each row remembers the name its offset has there, so renames and
// deletions reach the right offset and a new row never overwrites one. Any
// rebuild (Reset, a change of the list or of the distance unit) drops
// unapplied edits. GUI thread only.

#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/vesselDialog.h>

#include <QTreeWidgetItem>

namespace hestrel::overhead {

class dlgOffsetDetails_t;

class dlgOffsets_t : public vesselDialog_t {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(const offset_t& offset, const QString& sourceName);
        bool operator<(const QTreeWidgetItem& other) const override;
        // Shows the record in the columns; a deleted row is hidden.
        void updateTexts();

        offset_t offset;
        bool deleted = false;
        QString sourceName;   // its name in the offset manager; empty for a new row
    };

    explicit dlgOffsets_t(vessel_t& vessel);
    ~dlgOffsets_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    dlgOffsetDetails_t* detailsDialog() const;
    // For the editor's checks: the vessel's datum name, and whether a row
    // (deleted ones included) holds an offset of that name.
    const QString& datumName() const;
    bool rowNamed(const QString& name) const;

public slots:
    void updateOffsetsList();
    void updateVesselSettings();
    void checkSelection();
    void checkAnyOffsets();
    void newOffset();
    void editOffset();
    void editOffsetAccepted();
    void deleteOffset();
    void deleteAll();
    void submit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    item_t* selectedItem() const;
    struct private_t;
    private_t* d;
};

}

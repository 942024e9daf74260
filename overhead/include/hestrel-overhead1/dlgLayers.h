#pragma once
// The overhead page "Layers": the project's CAD layers, each row a copy of one
// layer. New drawings, edits and deletions stay in the page's list until Apply
// (behind the settings lock) hands it to the layer manager, which saves
// layers.ini; any rebuild from the manager (Reset, a project load, a change of
// the distance unit) drops what was not applied. A drawing already listed, by
// any spelling of its path, is refused. GUI thread only.

#include <hestrel-overhead1/cadObject.h>
#include <hestrel-overhead1/overheadDialog.h>

#include <QTreeWidgetItem>

namespace hestrel::overhead {

class dlgLayerDetails_t;

class dlgLayers_t : public overheadDialog_t {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(const cadObject_t& layer);
        ~item_t() override;
        // Writes the six columns from the record and hides a deleted row.
        void update();

        struct record_t {
            cadObject_t layer;
            bool deleted = false;
        };
        record_t* record;
    };

    dlgLayers_t(hestrel::context_t* context, QWidget* parent);
    ~dlgLayers_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    dlgLayerDetails_t* detailsDialog() const;

public slots:
    void updateLayersList();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void checkSelection();
    void checkAnyLayers();
    void newLayer();
    void editLayer();
    void centerOnLayer();
    void editLayerDone();
    void deleteLayer();
    void deleteAll();
    void submit();

private:
    item_t* selectedItem() const;
    item_t* findItemByName(const QString& name) const;
    item_t* findItemByPath(const QString& path) const;
    bool doesPathExist(const QString& path) const;

    struct private_t;
    private_t* d;
};

}

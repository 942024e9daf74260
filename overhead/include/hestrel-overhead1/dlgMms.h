#pragma once
// The "MMS Objects" page: loads the lease data of the data directory's "MMS/"
// folder on a worker thread, lists the blocks, pipelines and platforms within
// a range of a centre (found on a second worker), and adds the chosen ones to
// the project as objects and points, behind the settings lock. The records are
// WGS84; every position is converted to the raw datum before it becomes
// survey data, and a record that cannot be converted is named, not added.
// While a worker runs the page is disabled and starts nothing else.

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/overheadDialog.h>
#include <hestrel-overhead1/point.h>

#include <QTreeWidgetItem>

class QTreeWidget;

namespace lxmms {
class block_t;
class pipeline_t;
class platform_t;
class mmsParser_t;
}

namespace hestrel::overhead {

class dlgMms_t : public overheadDialog_t {
    Q_OBJECT
public:
    // A row of one of the three trees: one survey item, built from a record.
    template <class Item>
    class row_t : public QTreeWidgetItem {
    public:
        const Item& item() const { return item_; }
        // False when a position of the record could not be converted to the raw datum.
        bool converted() const { return converted_; }
        bool operator<(const QTreeWidgetItem& other) const override;

    protected:
        Item item_;
        bool converted_ = true;
    };
    class blockItem_t : public row_t<object_t> {
    public:
        explicit blockItem_t(const lxmms::block_t& block);
    };
    class pipelineItem_t : public row_t<object_t> {
    public:
        explicit pipelineItem_t(const lxmms::pipeline_t& pipeline);
    };
    class platformItem_t : public row_t<point_t> {
    public:
        explicit platformItem_t(const lxmms::platform_t& platform);
    };

    dlgMms_t(hestrel::context_t* context, QWidget* parent);
    ~dlgMms_t() override;

    void updateUi() override;
    lxmms::mmsParser_t* parser() const;
    // Either worker runs.
    bool isThreadRunning() const;

public slots:
    void receiveMapPoint(const lxgeodesy::coordXY_t& point) override;

protected slots:
    void handleCancelPointRequest() override;

private slots:
    void reloadMmsCache();
    void parseMMS();
    void parseThreadFinished();
    void filter();
    void filterThreadFinished();
    void clearFilter();
    void handlePrimaryVesselSettingsChanged();
    void useHere();
    void checkBlockSelection();
    void addBlocks();
    void checkPlatformSelection();
    void addPlatforms();
    void checkPipelineSelection();
    void addPipelines();
    void handleGetPointToggled(bool checked);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void setBusy(bool busy);
    bool checkMmsDirectory();
    bool checkMergedFiles() const;
    // Whether the tree's selected rows may be added now: rows are selected,
    // the password is given and the project's list takes additions.
    bool mayAdd(const QTreeWidget* tree, bool (*takesAdditions)());

    struct private_t;
    private_t* d;
};

}

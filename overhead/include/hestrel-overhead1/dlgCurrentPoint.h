#pragma once
// The "Current Point" page: lists every survey point and object and lets the
// operator choose the current point, to which the primary vessel's range and
// bearing and the proximity alerts refer. Rows point at the live points and
// objects of the two managers (they are not copies), are found by what they
// show through a hash, and leave the list as soon as what they show is
// deleted (a long list drops them together, at the next turn of the event
// loop). GUI thread only; positions in radians and
// metres, shown in the GUI's formats and distance unit.

#include <hestrel-overhead1/overheadDialog.h>

#include <QPointer>
#include <QTreeWidgetItem>

namespace hestrel::overhead {

class corePoint_t;

class dlgCurrentPoint_t : public overheadDialog_t {
    Q_OBJECT
public:
    // One row: a point or an object of the managers, sorted by its values.
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(corePoint_t* point);
        // Null once the point or object is gone.
        corePoint_t* point() const;
        bool operator<(const QTreeWidgetItem& other) const override;

    private:
        QPointer<corePoint_t> point_;
    };

    dlgCurrentPoint_t(hestrel::context_t* context, QWidget* parent);
    ~dlgCurrentPoint_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;

public slots:
    void updateList();

private slots:
    void resetCurrentPoint();
    void submit();
    void forgetPoint(QObject* point);

private:
    item_t* findItemByPoint(const corePoint_t* point) const;
    struct private_t;
    private_t* d;
};

}

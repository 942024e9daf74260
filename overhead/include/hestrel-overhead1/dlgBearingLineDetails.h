#pragma once
// "Bearing Line Details": picks the source offset (of the parent page's
// vessel) and the destination survey point or object of one bearing line.
// Works on a copy; the list page takes it on Ok. The destination list is built
// as the other survey lists are (a long one a slice at a time, and only once
// the dialog shows). GUI thread only.

#include <hestrel-overhead1/bearingLine.h>

#include <QDialog>
#include <QPointer>
#include <QTreeWidgetItem>

namespace hestrel::overhead {

class corePoint_t;
class vesselDialog_t;
class offsetManager_t;

class dlgBearingLineDetails_t : public QDialog {
    Q_OBJECT
public:
    // A survey point or object of the destination list (not owned; null once
    // deleted): name, display latitude and longitude, northing and easting in
    // the display distance unit. Sorted by name, by latitude then longitude,
    // or by northing then easting.
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(corePoint_t* point);
        bool operator<(const QTreeWidgetItem& other) const override;
        corePoint_t* point() const;

    private:
        QPointer<corePoint_t> point_;
    };

    // The parent's vessel gives the offsets.
    dlgBearingLineDetails_t(vesselDialog_t* parent, offsetManager_t& offsets);
    ~dlgBearingLineDetails_t() override;

    void setBearingLine(const bearingLine_t& line, bool isNew);
    const bearingLine_t& bearingLine() const;
    bool newBearingLine() const;

public slots:
    void submit();
    void updateOffsetsList();
    void updatePointsList();

private:
    bool validateInputs();
    struct private_t;
    private_t* d;
};

}

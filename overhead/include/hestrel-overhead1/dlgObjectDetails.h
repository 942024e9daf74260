#pragma once
// The object editor of the objects list: a working copy of one object (name,
// type, line, colour, visibility, polyline flag, reference point, NoGo warn
// area scale and its vertex list) with a preview on a small map of its own.
// OK validates and accepts; the list page takes the copy. A width, style or
// type the lists cannot show stays as it was unless the operator picks
// another. A vertex edit goes to the row it was opened on; if the vertex
// rows were rebuilt meanwhile it changes nothing and says so. Vertices are
// raw-datum radians. GUI thread only.

#include <hestrel-overhead1/object.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

#include <QDialog>
#include <QTreeWidgetItem>

namespace lxgeoview { class view_t; }

namespace hestrel::overhead {

class dlgObjectPointDetails_t;

class dlgObjectDetails_t : public QDialog {
    Q_OBJECT
public:
    // One vertex row: a raw vertex, unset until a valid one is given.
    class item_t : public QTreeWidgetItem {
    public:
        explicit item_t(const lxgeodesy::coordLL_t& vertex);
        const lxgeodesy::coordLL_t& vertex() const;
        // Ignores an invalid coordinate.
        void setVertex(const lxgeodesy::coordLL_t& vertex);
        void updateTexts(int number);

    private:
        lxgeodesy::coordLL_t vertex_;
    };

    explicit dlgObjectDetails_t(QWidget* parent);
    ~dlgObjectDetails_t() override;

    const object_t& object() const;
    bool newObject() const;
    void setObject(const object_t& object, bool newObject);
    dlgObjectPointDetails_t* vertexEditor() const;
    lxgeoview::view_t* previewView() const;

signals:
    void setPointRequest();
    void cancelPointRequest();

public slots:
    void updatePointsList();
    void receiveMapPoint(const lxgeodesy::coordXY_t& point);
    void handleSetPointRequest();
    void handleCancelPointRequest();

private slots:
    void checkSelection();
    void checkAnyPoints();
    void newPoint();
    void editPoint();
    void editPointDone();
    void deletePoint();
    void deleteAll();
    void submit();
    void buildObject();
    void updatePoints();
    void updateObjectPreview(bool recenter = false);
    void handleDisplayCSChanged();
    void updateObjectScale();
    void checkObjectType();
    void checkCurrentPoint();
    void handleIsVisibleComboIndexChanged();
    void handleWarnSliderValueChange(int value);
    void handleRefPointComboIndexChanged();
    void clearRefPointCombo();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    void makeConnections();
    item_t* row(int index) const;
    QList<item_t*> selectedRows() const;
    struct private_t;
    private_t* d;
};

}

#pragma once
// The overhead page "Points": one row per point of the project with a working
// copy of it. New, edited and deleted rows change only the rows; Apply asks
// the settings lock once and writes the rows into the point manager by
// identity (each row goes to the stored point it came from), saves and
// announces the list once. Every rebuild of the rows (Reset, a change of the
// point list, of the current point or of the GUI formats) drops unapplied
// changes. An accepted edit goes to the rows the editor was opened on; the
// page never holds a live point. A long list is built a slice at a time, and
// while the page is hidden only once it is shown. GUI thread only.

#include <hestrel-overhead1/overheadDialog.h>
#include <hestrel-overhead1/point.h>

#include <QList>
#include <QTreeWidgetItem>
#include <memory>

namespace hestrel::overhead {

class dlgPointDetails_t;
template <typename value_t> struct surveyRow_t;

class dlgPoints_t : public overheadDialog_t {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        item_t(const point_t& point, bool made);
        ~item_t() override;
        bool operator<(const QTreeWidgetItem& other) const override;
        void updateTexts();

        // The row record: the working copy, its deleted and renamed marks.
        surveyRow_t<point_t>& row();
        const surveyRow_t<point_t>& row() const;
        const point_t& point() const;

    private:
        std::unique_ptr<surveyRow_t<point_t>> row_;
    };

    dlgPoints_t(hestrel::context_t* context, QWidget* parent);
    ~dlgPoints_t() override;

    void saveSettings(lxconfig::config_t& cfg, int index) override;
    void loadSettings(lxconfig::config_t& cfg, int index) override;
    dlgPointDetails_t* detailsDialog() const;

public slots:
    void updatePointsList();
    void receiveMapPoint(const lxgeodesy::coordXY_t& point) override;

protected slots:
    void handleSetPointRequest() override;
    void handleCancelPointRequest() override;

private slots:
    void submit();
    void checkSelection();
    void newPoint();
    void editPoint();
    void editPoint(const QString& name);
    void editPointAccepted();
    void centerOnPoint();
    void deletePoint();
    void deleteAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class dlgPointDetails_t;   // checks a typed name against the rows
    item_t* findItemByName(const QString& name) const;
    bool doesNameExist(const QString& name) const;
    QList<item_t*> selectedItems() const;
    // Gives the editor copies of these rows and remembers them as the rows an accepted edit goes to.
    void openEditor(const QList<item_t*>& rows);
    void checkAnyPoints();
    // The steps after the rows are in: button states, the open editor's row.
    void rowsFilled();
    struct private_t;
    private_t* d;
};

}

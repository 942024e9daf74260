#pragma once
// The overhead page for the project's objects: one row per object with a
// working copy of it. New, edited and deleted rows change only the rows;
// Apply asks the settings lock once and writes the rows into the object
// manager by identity (each row goes to the stored object it came from),
// saves and announces the list once. Every rebuild of the rows (Reset, a
// change of the object list or of the current point) drops unapplied changes.
// An accepted edit goes to the row the editor was opened on; the page never
// holds a live object. A long list is built a slice at a time, and while the
// page is hidden only once it is shown. GUI thread only.

#include <hestrel-overhead1/overheadDialog.h>
#include <hestrel-overhead1/object.h>

#include <QList>
#include <QTreeWidgetItem>
#include <memory>

namespace hestrel::overhead {

class dlgObjectDetails_t;
template <typename value_t> struct surveyRow_t;

class dlgObjects_t : public overheadDialog_t {
    Q_OBJECT
public:
    class item_t : public QTreeWidgetItem {
    public:
        item_t(const object_t& object, bool made);
        ~item_t() override;
        bool operator<(const QTreeWidgetItem& other) const override;
        void updateTexts();

        // The row record: the working copy, its deleted and renamed marks.
        surveyRow_t<object_t>& row();
        const surveyRow_t<object_t>& row() const;
        const object_t& object() const;

    private:
        std::unique_ptr<surveyRow_t<object_t>> row_;
    };

    dlgObjects_t(hestrel::context_t* context, QWidget* parent);
    ~dlgObjects_t() override;

    dlgObjectDetails_t* detailsDialog() const;

public slots:
    void updateObjectsList();
    void receiveMapPoint(const lxgeodesy::coordXY_t& point) override;

protected slots:
    void handleSetPointRequest() override;
    void handleCancelPointRequest() override;

private slots:
    void checkAnyObjects();
    // The steps after the rows are in: button states, the open editor's row.
    void rowsFilled();
    void submit();
    void checkSelection();
    void newObject();
    void editObject();
    void editObject(const QString& name);
    void editObjectAccepted();
    void centerOnObject();
    void deleteObject();
    void deleteAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class dlgObjectDetails_t;   // checks a typed name against the rows
    item_t* findItemByName(const QString& name) const;
    bool doesNameExist(const QString& name) const;
    QList<item_t*> selectedItems() const;
    // Gives the editor a copy of the row and remembers it as the row an accepted edit goes to.
    void openEditor(item_t* row);
    struct private_t;
    private_t* d;
};

}

#pragma once
// blendedSourcesWidget_t: the list that the attitude and heading source
// windows share: a tree of the blender's sources, Add, Remove and Configure,
// the delete question and the reused config dialog, each on its own dialog
// page (owned; deleted with the list). It changes nothing itself: rows come
// and go on the model's signals only. The device, and each row's source, are
// held by guarded pointers. GUI thread only.

#include <vorn-common-qt1/endian.h>

#include <QPointer>
#include <QTreeWidgetItem>
#include <QWidget>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class QDialog;
class QPushButton;
class QTreeWidget;
class confirmDeleteDialog_t;

namespace vorn_common_qt {
class blendedSource_t;
class remoteBlendedDevice_t;
}
namespace vorn_common_qt_gui { class dialogPage_t; }

class blendedSourcesWidget_t : public QWidget {
    Q_OBJECT
public:
    // One row a source; the id is fixed when the row is made.
    class sourceItem_t : public QTreeWidgetItem {
    public:
        sourceItem_t(vorn_common_qt::blendedSource_t* source, vorn_common_qt::remoteBlendedDevice_t* device);
        ~sourceItem_t() override;
        endian::u32_t id() const { return id_; }
        vorn_common_qt::blendedSource_t* baseSource() const;
        vorn_common_qt::remoteBlendedDevice_t* device() const;
        // Sets the row text from the source.
        virtual void update() = 0;

    private:
        endian::u32_t id_;
        QPointer<vorn_common_qt::blendedSource_t> source_;
        QPointer<vorn_common_qt::remoteBlendedDevice_t> device_;
    };

    ~blendedSourcesWidget_t() override;

    int sourceCount() const;
    // The ports of the listed sources.
    std::set<unsigned> usedPorts() const;
    QTreeWidget* sourceTree() const;
    QPushButton* addButton() const;
    QPushButton* removeButton() const;
    QPushButton* configureButton() const;
    confirmDeleteDialog_t* confirmDialog() const;

signals:
    void sourceCountChanged();

protected:
    blendedSourcesWidget_t(const QString& objectName, const QStringList& headers, QWidget* parent);
    vorn_common_qt::remoteBlendedDevice_t* device() const;
    void storeDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    // The config dialog (a child of the list) and its page.
    void setConfigDialog(QDialog* dialog);
    void showConfigDialog();

    sourceItem_t* firstSelectedItem() const;
    sourceItem_t* rowForId(endian::u32_t id) const;
    // Refreshes the source's row, or appends one made by makeItem.
    void refreshRow(vorn_common_qt::blendedSource_t* source);
    void deleteRow(endian::u32_t id);
    void enableRowButtons();
    void askToRemoveSelected();
    virtual sourceItem_t* makeItem(vorn_common_qt::blendedSource_t* source) = 0;

private:
    struct private_t;
    private_t* d;
};

// The form of a sources list: a group without title holding the tree
// "sourceTree" (the headers, alternating rows, no root decoration, no
// sorting) over a row of push buttons, each given as object name and text.
QTreeWidget* buildSourceListForm(QWidget* list, const QStringList& headers,
                                 const std::vector<std::pair<const char*, QString>>& buttons,
                                 std::vector<QPushButton*>& made);

// The form of the attitude, heading and position sources windows: the list
// and a Close button that rejects the window.
void buildSourcesWindow(QDialog* window, QWidget* list, const QString& objectName, const QString& title);

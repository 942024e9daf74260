#pragma once
// The "Layer Details" editor: one CAD layer's visibility and unit, and the
// import of its drawing when the layer is new or its unit changed. The import
// runs on a worker thread so that the clock and the alerts go on; while it
// runs the editor is busy: a second OK is ignored and the editor takes no
// other layer, so the import's result always lands in the layer it was
// started for. A drawing that does not import leaves the copy under edit as
// it was and the editor open. GUI thread.

#include <hestrel-overhead1/cadObject.h>

#include <QDialog>

namespace hestrel::overhead {

class dlgLayerDetails_t : public QDialog {
    Q_OBJECT
public:
    explicit dlgLayerDetails_t(QWidget* parent);
    ~dlgLayerDetails_t() override;

    // False, changing nothing, while an import runs.
    bool setLayer(const cadObject_t& layer, bool newLayer);
    const cadObject_t& layer() const;
    bool newLayer() const;
    // An import started by OK is still running.
    bool isImporting() const;

public slots:
    void submit();

signals:
    // An import started or ended.
    void importingChanged(bool importing);

private slots:
    void importFinished();

private:
    void setBusy(bool busy);
    void finishSubmit();

    struct private_t;
    private_t* d;
};

}

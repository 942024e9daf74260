/*
 * Line edit that accepts a dragged local file: the drop sets the text to the file path and emits
 * pathDropped, and anything else is refused.
 */
#include <vorn-common-qt-gui1/dragNDropLineEdit.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace vorn_common_qt_gui {

namespace {
// Empty unless the drag carries exactly one URL and that URL is a local file.
QString droppedPath(const QMimeData* data) {
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return QString();
    return data->urls().first().toLocalFile();
}
}

dragNDropLineEdit_t::dragNDropLineEdit_t(QWidget* parent) : QLineEdit(parent) { setAcceptDrops(true); }
dragNDropLineEdit_t::~dragNDropLineEdit_t() = default;

void dragNDropLineEdit_t::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void dragNDropLineEdit_t::dropEvent(QDropEvent* event) {
    const QString path = droppedPath(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    setText(path);
    event->acceptProposedAction();
    emit pathDropped(path);
}

}

/*
 * Base for placeholder QC pages: a word-wrapped label with the page's no-data text and the number
 * of devices in deviceStore_t. updateUi runs once from the constructor, and the count changes only
 * when updateUi is called again.
 */
#include <hestrel1/qcInfoPage.h>
#include <hestrel1/deviceStore.h>

#include <QLabel>
#include <QVBoxLayout>

namespace hestrel::qc {

qcInfoPage_t::qcInfoPage_t(context_t* context, const QString& name, const QString& title, const QString& emptyText,
                           QWidget* parent)
    : mainWindowDialog_t(context, parent), emptyText_(emptyText) {
    setObjectName(name);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    resize(420, 240);
    updateUi();
}

qcInfoPage_t::~qcInfoPage_t() = default;

QString qcInfoPage_t::statusText() const { return status_->text(); }

// The engine link is not there yet, so no device delivers this data.
void qcInfoPage_t::updateUi() {
    // %n picks the plural form, for example "3 devices configured." on the line after the no-data
    // text.
    status_->setText(emptyText_ + QStringLiteral("\n") +
                     tr("%n device(s) configured.", nullptr, int(deviceStore_t::instance().devices().size())));
}

}

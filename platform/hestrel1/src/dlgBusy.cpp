/*
 * A wait dialog with one centred label. showWithText sets the text, shows the dialog and handles
 * pending events. This lets the window paint before the caller goes on with blocking work.
 */
#include <hestrel1/dlgBusy.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace hestrel {

struct dlgBusy_t::private_t {
    QLabel* label = nullptr;
};

dlgBusy_t::dlgBusy_t(QWidget* parent) : QDialog(parent), d(new private_t) {
    setWindowTitle(tr("Please Wait"));
    // A custom hint with only the title hint shows a title bar without close or minimise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    d->label = new QLabel(this);
    d->label->setMinimumWidth(280);
    d->label->setAlignment(Qt::AlignCenter);
    layout->addWidget(d->label);
}

dlgBusy_t::~dlgBusy_t() { delete d; }

QString dlgBusy_t::text() const { return d->label->text(); }

void dlgBusy_t::showWithText(const QString& text) {
    d->label->setText(text);
    show();
    // User input is left out, so clicks are not acted on while the caller is busy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}

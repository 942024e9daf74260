#include <hestrel-overhead1/operatorPrompts.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace hestrel::overhead {

namespace {
operatorPrompts_t boxes;
operatorPrompts_t* installed = nullptr;
}

operatorPrompts_t::~operatorPrompts_t() = default;

void operatorPrompts_t::warning(const QString& title, const QString& text) {
    QMessageBox::warning(QApplication::activeWindow(), title, text, QMessageBox::Ok);
}

void operatorPrompts_t::information(const QString& title, const QString& text) {
    QMessageBox::information(QApplication::activeWindow(), title, text, QMessageBox::Ok);
}

bool operatorPrompts_t::question(const QString& title, const QString& text) {
    return QMessageBox::warning(QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::NoButton) == QMessageBox::Yes;
}

QString operatorPrompts_t::chooseDirectory(const QString& title) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, QDir::currentPath(),
                                             QFileDialog::ShowDirsOnly);
}

std::optional<QString> operatorPrompts_t::askPassword(QWidget* parent) {
    bool ok = false;
    QString text = QInputDialog::getText(parent, QObject::tr("Enter Password"), QObject::tr("Password:"),
                                         QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

operatorPrompts_t& operatorPrompts_t::current() { return installed ? *installed : boxes; }

void operatorPrompts_t::install(operatorPrompts_t* prompts) { installed = prompts; }

}

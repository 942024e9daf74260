/*
 * Puts the Qt message, input and file dialogs behind operatorPrompts_t methods, each parented to
 * the active window except the password prompt. Callers reach them through current(), which
 * returns an installed object if one is set and otherwise a file-local default, so install() alone
 * swaps every prompt. unlockForChange builds on this: it asks the settings singleton first and
 * prompts for a password only while protection applies.
 */
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace hestrel::overhead {

namespace {
// Returned by current() whenever nothing is installed.
operatorPrompts_t boxes;
// Not owned: install() only stores the pointer, and installing nullptr returns to the default
// instance.
operatorPrompts_t* installed = nullptr;
}

operatorPrompts_t::~operatorPrompts_t() = default;

void operatorPrompts_t::warning(const QString& title, const QString& text) {
    QMessageBox::warning(QApplication::activeWindow(), title, text, QMessageBox::Ok);
}

void operatorPrompts_t::information(const QString& title, const QString& text) {
    QMessageBox::information(QApplication::activeWindow(), title, text, QMessageBox::Ok);
}

// Shown with the warning icon; only Yes gives true, and any other result gives false.
bool operatorPrompts_t::question(const QString& title, const QString& text) {
    return QMessageBox::warning(QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::NoButton) == QMessageBox::Yes;
}

// Unlike question(), any result other than No counts as agreement.
bool operatorPrompts_t::informationQuestion(const QString& title, const QString& text) {
    return QMessageBox::information(QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No) !=
           QMessageBox::No;
}

QString operatorPrompts_t::chooseDirectory(const QString& title) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, QDir::currentPath(),
                                             QFileDialog::ShowDirsOnly);
}

// Cancelling gives nullopt, while accepting an empty field gives an empty string, so callers can
// tell them apart.
std::optional<QString> operatorPrompts_t::askPassword(QWidget* parent) {
    bool ok = false;
    QString text = QInputDialog::getText(parent, QObject::tr("Enter Password"), QObject::tr("Password:"),
                                         QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

operatorPrompts_t::answer_t operatorPrompts_t::askYesNoCancel(const QString& title, const QString& text) {
    const auto button = QMessageBox::information(QApplication::activeWindow(), title, text,
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Any result other than Yes or No, such as closing the box, maps to cancel.
    return button == QMessageBox::Yes ? yes : button == QMessageBox::No ? no : cancel;
}

QString operatorPrompts_t::chooseFile(const QString& title, const QString& filter, bool forSaving) {
    QWidget* parent = QApplication::activeWindow();
    // Both dialogs start in the process's current directory; an empty string means the operator
    // cancelled.
    return forSaving ? QFileDialog::getSaveFileName(parent, title, QDir::currentPath(), filter)
                     : QFileDialog::getOpenFileName(parent, title, QDir::currentPath(), filter);
}

// Returns true at once when the settings already allow change; otherwise it loops until a password
// matches (true) or the operator cancels (false).
bool unlockForChange(QWidget* parent) {
    overheadSettings_t& settings = overheadSettings_t::instance();
    if (settings.isAuthorized())
        return true;
    for (;;) {
        std::optional<QString> text = operatorPrompts_t::current().askPassword(parent);
        if (!text)
            return false;
        // A match also starts the settings' expiry timer, so the unlock lasts only until that
        // timer fires.
        const bool matched = settings.checkPassword(*text);
        // The entered text is not left in memory longer than needed.
        text->fill(QChar(0));
        text->clear();
        if (matched)
            return true;
    }
}

std::optional<QString> operatorPrompts_t::askText(const QString& title, const QString& label) {
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), title, label, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

operatorPrompts_t& operatorPrompts_t::current() { return installed ? *installed : boxes; }

void operatorPrompts_t::install(operatorPrompts_t* prompts) { installed = prompts; }

}

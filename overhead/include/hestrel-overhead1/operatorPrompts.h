#pragma once
// The modal questions the overhead library puts to the operator (message
// boxes, directory chooser, password entry). One object serves the whole
// process; tests install a scripted one so that nothing waits for a person.

#include <QString>

#include <optional>

class QWidget;

namespace hestrel::overhead {

class operatorPrompts_t {
public:
    virtual ~operatorPrompts_t();

    // A warning with an Ok button.
    virtual void warning(const QString& title, const QString& text);
    // An information box with an Ok button.
    virtual void information(const QString& title, const QString& text);
    // A warning with Yes and No, no default button; true for Yes.
    virtual bool question(const QString& title, const QString& text);
    // An information box with Yes and No, for a question after a success;
    // true unless the answer is No.
    virtual bool informationQuestion(const QString& title, const QString& text);
    // A directory chooser starting in the process's current directory; empty when cancelled.
    virtual QString chooseDirectory(const QString& title);
    // The password entry (hidden echo); nothing when cancelled.
    virtual std::optional<QString> askPassword(QWidget* parent);
    // An information box with Yes, No and Cancel.
    enum answer_t { yes, no, cancel };
    virtual answer_t askYesNoCancel(const QString& title, const QString& text);
    // A file chooser starting in the process's current directory, for saving
    // or for opening; empty when cancelled.
    virtual QString chooseFile(const QString& title, const QString& filter, bool forSaving);
    // A line of text (normal echo, empty default); nothing when cancelled.
    virtual std::optional<QString> askText(const QString& title, const QString& label);

    static operatorPrompts_t& current();
    // Replaces the prompts (not owned); null restores the message boxes.
    static void install(operatorPrompts_t* prompts);
};

// The settings lock's gate before a change of project data: true when the lock
// is open or the operator gives the password (asked again after a wrong one);
// false when cancelled.
bool unlockForChange(QWidget* parent);

}

#pragma once
// A Dialogs fake for window tests: answers from a script and records every message.
#include "window/dialogs.h"

#include <QPrinter>
#include <QStringList>
#include <functional>

namespace kal::test {

class ScriptedDialogs : public kal::window::Dialogs {
public:
    QStringList fileNames;                     ///< answers of the save/open dialogs in turn, "" = cancel
    std::function<bool(QPrinter &)> onPrinter; ///< answer of the printer set-up dialog
    QStringList messages;                      ///< plain messages shown
    QStringList errors;                        ///< error box texts shown
    QStringList filters;                       ///< filters the file dialogs were given
    QStringList questions;                     ///< questions asked
    QList<int> answers;                        ///< the buttons pressed for them in turn; -1 when none is left
    std::function<void()> whileAsked;          ///< runs while a question waits, as an operator thinks

    QList<int> fileTypes; ///< the types chosen in the save dialogs in turn; 0 when none is left
    QString saveFileName(QWidget *, const QString &filter, int *chosenType) override
    {
        if (chosenType)
            *chosenType = fileTypes.isEmpty() ? 0 : fileTypes.takeFirst();
        return nextFile(filter);
    }
    QString openFileName(QWidget *, const QString &filter) override { return nextFile(filter); }
    bool printerSetup(QWidget *, QPrinter &printer) override { return onPrinter && onPrinter(printer); }
    void message(QWidget *, const QString &text) override { messages << text; }
    void errorBox(QWidget *, const QString &text) override { errors << text; }
    int question(QWidget *, const QString &text, const QStringList &) override
    {
        questions << text;
        if (whileAsked)
            whileAsked();
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }

private:
    QString nextFile(const QString &filter)
    {
        filters << filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
};

} // namespace kal::test

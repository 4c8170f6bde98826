#pragma once
// The seam between handlers and modal dialogs: the program answers with Qt dialogs,
// tests with a scripted fake, so no test ever blocks on a real modal dialog.
#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QPrinter;
class QWidget;

namespace kal::window {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    /// `filter` in the form "MMT|*.mmt" or "XLS|*.xls|CSV|*.csv"; an empty result means cancelled.
    /// `chosenType`, when given, receives the index of the file type the person chose.
    virtual QString saveFileName(QWidget *parent, const QString &filter, int *chosenType = nullptr) = 0;
    virtual QString openFileName(QWidget *parent, const QString &filter) = 0;
    /// The printer set-up dialog: true when the operator confirms; `printer` then holds the choice.
    virtual bool printerSetup(QWidget *parent, QPrinter &printer) = 0;
    /// A plain modal message: OK button, no icon. A line break inside is a single CR.
    virtual void message(QWidget *parent, const QString &text) = 0;
    /// The standard error box: application title, stop icon, OK. `text` already carries its final ".".
    virtual void errorBox(QWidget *parent, const QString &text) = 0;
    /// A question with the given buttons, the first being the default; the index of the button
    /// pressed, or -1 when the box was closed without an answer.
    virtual int question(QWidget *parent, const QString &text, const QStringList &buttons) = 0;
};

/// The error box's text rule: "." appended when the last character's code is greater than ".".
QString errorBoxText(const QString &text);

/// The open dialog: it hands back any typed name, existing or not, with or without an extension,
/// so the program's own rule for names and its own message for a missing file apply.
std::unique_ptr<QFileDialog> makeOpenDialog(QWidget *parent, const QString &filter);

/// The real dialogs.
class QtDialogs : public Dialogs {
public:
    QString saveFileName(QWidget *parent, const QString &filter, int *chosenType = nullptr) override;
    QString openFileName(QWidget *parent, const QString &filter) override;
    bool printerSetup(QWidget *parent, QPrinter &printer) override;
    void message(QWidget *parent, const QString &text) override;
    void errorBox(QWidget *parent, const QString &text) override;
    int question(QWidget *parent, const QString &text, const QStringList &buttons) override;
};

} // namespace kal::window

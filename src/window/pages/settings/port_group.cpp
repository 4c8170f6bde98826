#include "window/pages/settings/port_group.h"

#include "ports/port_names.h"
#include "widgets/controls.h"
#include "window/pages/page_tools.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace kal::window {

PortGroup::PortGroup(QWidget *page) : QObject(page)
{
    const QFont big = pixelFont(page->font(), 19, true);
    QLabel *caption = fittedLabel(page, "Label1", [] { return tr("Выберите COM порт !"); }, {24, 122});
    caption->setFont(big);

    portBox_ = placed(new widgets::PortBox(page), "ComboBox1", {280, 120, 145, 29});
    caption->setBuddy(portBox_);
    portBox_->setEditable(true);
    portBox_->setInsertPolicy(QComboBox::NoInsert);
    portBox_->setCompleter(nullptr);
    setPortEntries(ports::portEntries({}));
    portBox_->setCurrentIndex(0);
    portBox_->setFont(big);
    setTextColor(portBox_, QColor(0, 0, 128));

    // Picking an entry shows it and opens its port; typing a name selects the entry it names (or
    // none) and opens that; a typed device path opens on Enter or on leaving the box; leaving the
    // box otherwise shows the chosen entry again.
    connect(portBox_, &widgets::PortBox::aboutToShowPopup, this, &PortGroup::portListRequested);
    connect(portBox_, &QComboBox::activated, this, [this](int index) {
        showPortEntry(index);
        emit portChosen(index);
    });
    connect(portBox_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) {
        sentPath_.clear();
        if (ports::beginsDevicePath(typed))
            return;
        const int entry = portBox_->findText(typed, Qt::MatchFixedString);
        {
            const QSignalBlocker quiet(portBox_);
            portBox_->setCurrentIndex(entry);
        }
        emit portChosen(entry);
    });
    portBox_->installEventFilter(this);
    portBox_->lineEdit()->installEventFilter(this);
}

void PortGroup::setPortEntries(const QList<ports::PortEntry> &entries)
{
    const QString shown = portBox_->currentText();
    const QString chosen = portEntry(portBox_->currentIndex()).text;
    const QSignalBlocker quiet(portBox_);
    portEntries_ = entries;
    portBox_->clear();
    for (int i = 0; i < entries.size(); ++i) {
        portBox_->addItem(entries[i].text);
        portBox_->setItemData(i, entries[i].description, Qt::ToolTipRole);
        portBox_->setItemData(i, entries[i].description, Qt::AccessibleDescriptionRole);
    }
    portBox_->setCurrentIndex(chosen.isEmpty() ? -1 : portBox_->findText(chosen));
    portBox_->setEditText(shown);
}

ports::PortEntry PortGroup::portEntry(int index) const
{
    return index >= 0 && index < portEntries_.size() ? portEntries_[index] : ports::PortEntry{};
}

void PortGroup::selectPort(int index)
{
    const QSignalBlocker quiet(portBox_);
    portBox_->setCurrentIndex(index);
    showPortEntry(index);
}

void PortGroup::showPortEntry(int index)
{
    portBox_->setEditText(portBox_->itemText(index));
}

void PortGroup::showDevicePath(const QString &path)
{
    const QSignalBlocker quiet(portBox_);
    portBox_->setCurrentIndex(-1);
    portBox_->setEditText(path);
}

bool PortGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is taken here, once: the line edit passes it on to its box, which hands it back again.
    if (watched == portBox_->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openTypedPath();
            return true;
        }
    }
    if ((watched == portBox_ || watched == portBox_->lineEdit()) && event->type() == QEvent::FocusOut
        && !portBox_->hasFocus())
        finishTyping();
    return QObject::eventFilter(watched, event);
}

void PortGroup::finishTyping()
{
    const QString path = ports::typedDevicePath(portBox_->currentText());
    if (path.isEmpty())
        showPortEntry(portBox_->currentIndex());
    else if (portBox_->currentIndex() < 0 || path != portBox_->itemText(portBox_->currentIndex()))
        sendDevicePath(path);
}

// Enter asks again each time, to try a cable plugged in since.
void PortGroup::openTypedPath()
{
    const QString path = ports::typedDevicePath(portBox_->currentText());
    if (path.isEmpty())
        return;
    sentPath_ = path;
    emit devicePathTyped(path);
}

// Leaving the box opens what was typed unless Enter already asked for it: the focus going to the
// message that says the port cannot be opened would otherwise ask a second time.
void PortGroup::sendDevicePath(const QString &path)
{
    if (path == sentPath_)
        return;
    sentPath_ = path;
    emit devicePathTyped(path);
}

} // namespace kal::window

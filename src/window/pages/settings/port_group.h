#pragma once
// «Выберите COM порт !»: the port box. Picking an entry or typing its name chooses it; a typed device
// path opens on Enter or on leaving the box, once.
#include "ports/port_entries.h"

#include <QObject>

namespace kal::widgets {
class PortBox;
}

namespace kal::window {

class PortGroup : public QObject {
    Q_OBJECT
public:
    explicit PortGroup(QWidget *page);

    /// The port box's entries: "COM1" … "COM4", then the devices the system has. The current entry
    /// stays chosen when it is still there.
    void setPortEntries(const QList<ports::PortEntry> &entries);
    /// The port box's entry at `index`; an empty one when there is none.
    ports::PortEntry portEntry(int index) const;
    /// Chooses entry `index` (-1 for none) without a signal and shows its text.
    void selectPort(int index);
    /// Shows `index`'s entry in the box's text field.
    void showPortEntry(int index);
    /// Shows a device path that is not among the entries.
    void showDevicePath(const QString &path);

signals:
    /// A person picked an entry or typed a name (the index of the entry it names, -1 for none).
    void portChosen(int index);
    /// A person typed a device path and pressed Enter or left the box.
    void devicePathTyped(const QString &path);
    /// The port list is about to open: the moment to bring its entries up to date.
    void portListRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finishTyping();
    void openTypedPath();
    void sendDevicePath(const QString &path);

    widgets::PortBox *portBox_;
    QList<ports::PortEntry> portEntries_;
    QString sentPath_; ///< the typed path last asked to be opened, until the next keystroke
};

} // namespace kal::window

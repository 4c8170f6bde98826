#pragma once
// How a window starts: which port, which settings, and whether they are written back at exit.
#include "settings/settings_store.h"

#include <QHostAddress>
#include <QString>

namespace kal::ports {
class PortDiscovery;
}

namespace kal::window {

struct StartOptions {
    /// The port to open first ("COM1" … "COM4" or a device path); empty for the remembered one.
    QString port;
    settings::StoredSettings settings;
    /// Write the settings back when the window closes (the program does; tests do not).
    bool rememberSettings = false;
    /// Where the port box's devices come from; none for the system's own.
    const ports::PortDiscovery *discovery = nullptr;
    /// The folder of the crash-safe journal; empty for no journal.
    QString journalFolder;
    /// The SCPI live feed's address (127.0.0.1 when empty); its port is a setting.
    QString scpiAddress;
    /// The recording page's address and the key it needs beyond this computer (made at random when
    /// empty); its port is a setting.
    QHostAddress webAddress{QHostAddress::LocalHost};
    QString webKey;
    /// The profile whose settings these are; empty for none.
    QString profile;
    /// The local socket of the windows started together; empty for the user's own.
    QString togetherName;
};

} // namespace kal::window

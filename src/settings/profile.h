#pragma once
// Profiles: a window per meter, each with its settings file and journal folder of its own, so that
// windows running side by side never write each other's. The profile's name is part of a file name.
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

namespace kal::settings {

/// The longest profile name taken.
inline constexpr int MaxProfileNameLength = 64;

/// Why `name` cannot name a profile: empty, longer than 64 characters, a path separator in it, or a
/// dot first. Empty when it can.
QString profileNameError(const QString &name);

/// Starts another window of the program on profile `name` (the main one for none); throws
/// kal::UserError when the name cannot name a profile or the window does not start.
void openProfileWindow(const QString &name);

/// Profiles that have a settings file, by name, sorted.
QStringList knownProfiles();

/// Where the profile keeps its journals: the default journal folder for none, else a folder of its
/// own inside it.
QString profileJournalFolder(const QString &defaultFolder, const QString &profile);

/// Held while a window runs on a profile, so that a second window on it is refused. A lock left by
/// a window that crashed is taken over.
class ProfileLock {
public:
    explicit ProfileLock(const QString &profile);
    ~ProfileLock();
    ProfileLock(const ProfileLock &) = delete;
    ProfileLock &operator=(const ProfileLock &) = delete;

    /// True when this window now holds the profile; false while another one does.
    bool acquire();

private:
    std::unique_ptr<QLockFile> file_;
};

} // namespace kal::settings

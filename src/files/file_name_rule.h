#pragma once
#include <QString>

namespace kal::files {

/// Appends `extension` (".mmt", ".xls") only when the whole path holds no "." at all.
QString applyFileNameRule(const QString &path, const QString &extension);

} // namespace kal::files

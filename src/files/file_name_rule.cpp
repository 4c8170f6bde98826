#include "files/file_name_rule.h"

namespace kal::files {

QString applyFileNameRule(const QString &path, const QString &extension)
{
    // A dot anywhere counts, also in a folder name: "C:/a.b/run" stays without extension.
    return path.contains(QLatin1Char('.')) ? path : path + extension;
}

} // namespace kal::files

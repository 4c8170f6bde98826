#pragma once
// The language the program speaks: which one is chosen at start, and the decimal sign that goes with it.
// Russian is the source language of every text; English and German come from translation files.
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace kal::text {

enum class Language { Russian, English, German };

/// "ru", "en", "de": the stored value and the name of the translation file.
QString languageCode(Language language);
/// The language a stored or typed code names ("ru", "en", "de", any case); none for anything else.
std::optional<Language> languageFromCode(const QString &code);
/// Every language offered, in the order the settings box lists them.
QList<Language> languages();
/// The language's own name for itself: «Русский», «English», «Deutsch».
QString languageName(Language language);

/// The language a system locale name ("de_DE.UTF-8", "en_US", "C", "") stands for: Russian for ru, English
/// for en, German for de, English for any other language; Russian when the system names none (C, POSIX, empty).
Language languageForLocaleName(const QString &localeName);
/// The system's locale name for messages, as the C library reads it: LC_ALL, else LC_MESSAGES, else LANG;
/// on Windows, with none of them set, the user's language in the system's settings.
QString systemLocaleName();

/// The language at start: KALINTOR_LANG when it names one, else the stored choice, else the system's.
Language startLanguage(const QString &storedCode);

/// The decimal sign of every number text the operator reads: a comma in Russian and German, a point in
/// English. Files and feeds keep the point whatever this says.
QChar decimalSign();
/// Makes the number texts follow `language`.
void setNumberLanguage(Language language);

} // namespace kal::text

#include "window/translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QMutex>
#include <QTranslator>

namespace kal::window {

namespace {

text::Language current = text::Language::Russian;

// Where a text that was shown came from, so that a language change can make it again.
struct Message {
    QByteArray context;
    QByteArray source;
    QByteArray disambiguation;
    int n = -1;
};

// Every text made through translate(), in every language spoken so far, to the message it came from.
// Bounded by the program's messages times its languages: arguments are filled in after translation.
QMutex madeTextsLock;
QHash<QString, Message> madeTexts;

// Our own texts: looks each message up in the loaded file (Russian loads none and keeps the source) and
// remembers what it made. Asked before Qt's translator, and answers for Qt's own messages only when
// our file has them.
class RememberingTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        const QString made = QTranslator::translate(context, source, disambiguation, n);
        if (source != nullptr && context != nullptr) {
            const QString shown = made.isEmpty() ? QString::fromUtf8(source) : made;
            const QMutexLocker locked(&madeTextsLock);
            if (!madeTexts.contains(shown))
                madeTexts.insert(shown, Message{context, source, disambiguation, n});
        }
        return made;
    }

    bool isEmpty() const override { return false; }
};

// Owned by the application object, so that they go with it.
QTranslator *ownTexts = nullptr;
QTranslator *qtTexts = nullptr;

void drop(QTranslator *&translator)
{
    if (translator == nullptr)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

template <typename T>
bool load(QTranslator *&slot, const QString &name, const QString &folder)
{
    auto *translator = new T(QCoreApplication::instance());
    if (!name.isEmpty() && !translator->load(name, folder)) {
        delete translator;
        return false;
    }
    slot = translator;
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool installLanguage(text::Language language)
{
    if (QCoreApplication::instance() == nullptr)
        return false;
    drop(ownTexts);
    drop(qtTexts);
    current = language;
    text::setNumberLanguage(language);
    bool complete = true;
    const QString code = text::languageCode(language);
    // Qt's own dialogs are written in English; installed first, so that our texts are asked before them.
    // Where Qt's installation has no translations (the Windows build), the program carries its own copy.
    if (language != text::Language::English) {
        const QString qtName = QStringLiteral("qtbase_") + code;
        complete = load<QTranslator>(qtTexts, qtName, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
                   load<QTranslator>(qtTexts, qtName, QStringLiteral(":/i18n"));
    }
    // Russian is the language the program is written in: nothing to load, only what is made to remember.
    const QString own = language == text::Language::Russian ? QString() : QStringLiteral("kalintor_") + code;
    if (!load<RememberingTranslator>(ownTexts, own, QStringLiteral(":/i18n"))) {
        complete = false;
        load<RememberingTranslator>(ownTexts, QString(), QString());
    }
    return complete;
}

bool installQtTranslations(QCoreApplication &)
{
    return installLanguage(text::Language::Russian);
}

QString retranslated(const QString &shown)
{
    Message message;
    {
        const QMutexLocker locked(&madeTextsLock);
        const auto found = madeTexts.constFind(shown);
        if (found == madeTexts.constEnd())
            return shown;
        message = *found;
    }
    return QCoreApplication::translate(message.context.constData(), message.source.constData(),
                                       message.disambiguation.isNull() ? nullptr : message.disambiguation.constData(),
                                       message.n);
}

text::Language installedLanguage()
{
    return current;
}

} // namespace kal::window

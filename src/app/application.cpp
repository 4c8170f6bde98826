#include "app/application.h"

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/translations.h"
#include "recording/clock.h"

#include <QApplication>

namespace kal::app {

int runApplication(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("КАЛИНТОР"));
    installQtTranslations(application);
    QtDialogs dialogs;
    recording::SteadyClock clock;
    MainWindow window(dialogs, clock);
    window.show();
    return QApplication::exec();
}

} // namespace kal::app

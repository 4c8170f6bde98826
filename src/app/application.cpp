#include "app/application.h"

#include "app/dialogs.h"
#include "app/unit1.h"
#include "recording/clock.h"

#include <QApplication>

namespace kal::app {

int runApplication(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("КАЛИНТОР"));
    QtDialogs dialogs;
    recording::SteadyClock clock;
    TForm1 form(dialogs, clock);
    form.show();
    return QApplication::exec();
}

} // namespace kal::app

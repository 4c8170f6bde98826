#include "entry/application.h"
#include "platform/system_calls.h"

int main(int argc, char *argv[])
{
    kal::platform::useStartingConsole();
    return kal::entry::runApplication(argc, argv);
}

#include "cli/application.h"

int main(int argc, char *argv[])
{
    return kal::app::runApplication(argc, argv);
}

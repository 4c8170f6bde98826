#include "cli/application.h"

int main(int argc, char *argv[])
{
    return kal::cli::runApplication(argc, argv);
}

/*
 * Hands the command line to RunApplication and returns its exit code.
 */
#include "window/startup.h"

int main(int argc, char** argv)
{
    return RunApplication(argc, argv);
}

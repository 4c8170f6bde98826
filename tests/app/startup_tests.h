#pragma once
// The start-up tests that need no window: the command line and the stored settings.

int runCommandLineTests(int argc, char **argv);
int runSettingsStoreTests(int argc, char **argv);

#pragma once
// The test classes of src/sigrok, run one after another by sigrok_test.cpp.

int runQuantityTextTests(int argc, char **argv);
int runSigrokDeviceTests(int argc, char **argv);

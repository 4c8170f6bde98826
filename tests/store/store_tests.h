#pragma once
// The store's tests, one QtTest class each, run by one executable.
int runClockTests(int argc, char **argv);
int runMinMaxPyramidTests(int argc, char **argv);

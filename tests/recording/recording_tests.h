#pragma once
// The core recording tests, one QtTest class each, run by one executable.
int runTextsTests(int argc, char **argv);
int runNumberFieldTests(int argc, char **argv);
int runAxisStepTests(int argc, char **argv);
int runSampleTableModelTests(int argc, char **argv);
int runClockTests(int argc, char **argv);
int runMinMaxPyramidTests(int argc, char **argv);

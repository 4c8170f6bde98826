#pragma once
// The test classes of the link area, run one after the other by main.cpp.

int runReceiveWindowTests(int argc, char **argv);
int runPortNamesTests(int argc, char **argv);
int runPortEntriesTests(int argc, char **argv);
int runCommPortDriverTests(int argc, char **argv);
int runMeterSimTests(int argc, char **argv);

#pragma once
// The test classes of the serial ports and of the meter simulator behind them, run one after the
// other by main.cpp.

int runPortNamesTests(int argc, char **argv);
int runPortEntriesTests(int argc, char **argv);
int runCommPortDriverTests(int argc, char **argv);
int runMeterSimTests(int argc, char **argv);

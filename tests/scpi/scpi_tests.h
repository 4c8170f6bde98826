#pragma once
// The test classes of the SCPI live feed, run one after the other by main.cpp.

int runCommandInterpreterTests(int argc, char **argv);
int runScpiServerTests(int argc, char **argv);
int runMeterFeedTests(int argc, char **argv);
int runPyvisaClientTests(int argc, char **argv);

#pragma once
// The alarm tests, one QtTest class each, run by one executable.
int runAlarmLimitsTests(int argc, char **argv);
int runAlarmWatchTests(int argc, char **argv);
int runStartConditionTests(int argc, char **argv);
int runPreTriggerRingTests(int argc, char **argv);

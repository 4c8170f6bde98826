#pragma once
// The text tests, one QtTest class each, run by one executable.
int runTextsTests(int argc, char **argv);
int runNumberFieldTests(int argc, char **argv);
int runSampleTableModelTests(int argc, char **argv);
int runReadingTextsTests(int argc, char **argv);

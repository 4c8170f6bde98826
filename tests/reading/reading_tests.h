#pragma once
// The test classes of the reading area, run one after the other by main.cpp.

int runReplyParserTests(int argc, char **argv);
int runIndicatorRulesTests(int argc, char **argv);
int runReaderThreadTests(int argc, char **argv);

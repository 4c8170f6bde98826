#pragma once
// The test classes of our meter's protocol, run one after the other by main.cpp.

int runReceiveWindowTests(int argc, char **argv);
int runReplyParserTests(int argc, char **argv);
int runIndicatorRulesTests(int argc, char **argv);
int runReaderThreadTests(int argc, char **argv);

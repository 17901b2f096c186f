// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtTest>

#include <cstdio>

// A test program with nothing to test unless `variable` names what it checks:
// without it the program ends at once with the return code that ctest counts
// as a skip (KRYU71_SKIP_RETURN_CODE, set by the build for every test), so a
// run that tested nothing is not reported as a pass.
#define KRYU71_TEST_MAIN_WITH(TestObject, variable)                                                \
    QTEST_MAIN_WRAPPER(                                                                            \
        TestObject, if (qEnvironmentVariableIsEmpty(variable)) {                                   \
            std::fprintf(stderr, "SKIP: %s is not set, nothing to test\n", variable);              \
            return KRYU71_SKIP_RETURN_CODE;                                                        \
        } QTEST_MAIN_SETUP())

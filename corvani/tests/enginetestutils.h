/*
    Small helpers for the engine's tests.
*/

#ifndef CORVANI_TESTS_ENGINETESTUTILS_H
#define CORVANI_TESTS_ENGINETESTUTILS_H

#include "exceptionmessage.h"

namespace EngineTest
{
using ZvkTest::failure;
}

#endif

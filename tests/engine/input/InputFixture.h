#pragma once
#include "engine/input/Input.h"

#include <gtest/gtest.h>

// Input is process-wide; every test starts and ends with it empty.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Ink::Input::Reset(); }
    void TearDown() override { Ink::Input::Reset(); }
};

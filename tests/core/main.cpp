#include <gtest/gtest.h>

#include "units/EngrStuf.h"

int main(int argc, char** argv)
{
    vessaro::InitializeUnits();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace TamCore::UnitTest {

/// One line of the results file.
struct TamselUnitTestInfo {
    std::string GroupName;
    std::string TestName;
    int32_t Priority = 0;
    bool Result = false;
};

/// The results file's top-level object.
struct NodeList {
    std::vector<TamselUnitTestInfo> UnitTestInfo;
};

}  // namespace TamCore::UnitTest

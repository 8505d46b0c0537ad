/*
 * Plain value object describing one test; only the output flag, off at first, can change after
 * construction.
 */
#pragma once
#include <string>

#include "devtools/UnitTestType.h"

namespace TamCore::UnitTest {

/// What a registered test declares about itself: mode, group, name and priority (lower runs first).
class TamUnitTestAttribute {
public:
    // Since lower priorities run first, the default of -1 places a test ahead of those given 0 or
    // more. The names are taken by value and moved into the members.
    TamUnitTestAttribute(UnitTestType testType, std::string groupName, std::string testName, int priority = -1)
        : m_testType(testType), m_groupName(std::move(groupName)), m_testName(std::move(testName)), m_priority(priority) {}

    const std::string& GroupName() const { return m_groupName; }
    const std::string& TestName() const { return m_testName; }
    int Priority() const { return m_priority; }
    UnitTestType TestType() const { return m_testType; }
    bool Output() const { return m_output; }
    void SetOutput(bool output) { m_output = output; }

private:
    UnitTestType m_testType;
    std::string m_groupName;
    std::string m_testName;
    int m_priority;
    bool m_output = false;
};

}  // namespace TamCore::UnitTest

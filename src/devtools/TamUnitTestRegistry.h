#pragma once
#include <string>
#include <vector>

#include "devtools/TamUnitTestAttribute.h"
#include "devtools/TamUnitTestCallback.h"

namespace TamCore::UnitTest {

/// A registered test's body: reports through the callback, now or in a later frame.
using TamUnitTestMethod = void (*)(TamUnitTestCallback& callback);

/// One test as registered: its declaring class and method names, the attribute and the body.
struct TamUnitTestEntry {
    std::string className;
    std::string methodName;
    TamUnitTestAttribute attribute;
    TamUnitTestMethod method;
};

/// Every test registered so far, in registration order. Filled during static initialisation by
/// TAM_UNIT_TEST; the list is created on first use, so the order of the files does not matter.
class TamUnitTestRegistry {
public:
    static std::vector<TamUnitTestEntry>& Entries();
    /// Appends a test; returns true so that a namespace-scope constant can call it.
    static bool Register(TamUnitTestEntry entry);
    /// Removes the tests registered after the first count ones (tests restoring the list).
    static void Truncate(size_t count);
};

}  // namespace TamCore::UnitTest

/// Declares and registers a test method ClassName::MethodName, followed by its body:
///     TAM_UNIT_TEST(BankTests, Purchase, UnitTestType::EDIT_MODE, "Bank", "Purchase", 0) { ... }
/// The body receives `TamUnitTestCallback& callback` and must call Success or Failed once.
#define TAM_UNIT_TEST(ClassName, MethodName, Mode, GroupName, TestName, Priority)                                   \
    namespace TamUnitTests_##ClassName {                                                                             \
    void MethodName(::TamCore::UnitTest::TamUnitTestCallback& callback);                                             \
    [[maybe_unused]] const bool REGISTERED_##MethodName = ::TamCore::UnitTest::TamUnitTestRegistry::Register(        \
        {#ClassName, #MethodName,                                                                                    \
         ::TamCore::UnitTest::TamUnitTestAttribute(::TamCore::UnitTest::Mode, GroupName, TestName, Priority),       \
         &MethodName});                                                                                              \
    }                                                                                                                \
    void TamUnitTests_##ClassName::MethodName([[maybe_unused]] ::TamCore::UnitTest::TamUnitTestCallback& callback)

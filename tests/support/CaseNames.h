// Names of the cases of value-parameterised suites. Every INSTANTIATE_TEST_SUITE_P takes a name
// generator, so that ctest lists each case under a stable, readable name that `ctest -R` picks
// (without one, GoogleTest numbers the cases and ctest shows the bytes of the parameter).
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace casenames {

// Names a case after its `name` member, which holds letters, digits and underscores only.
struct ByName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace casenames

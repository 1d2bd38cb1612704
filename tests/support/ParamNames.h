// Names for the cases of parameterised tests, the same on every build, so that `ctest -R` and
// test histories can follow a case.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

// A case's name from its PrintTo text: letters and digits kept, anything else made '_'.
struct ReadableName
{
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name = ::testing::PrintToString(info.param);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};

} // namespace testing_support

#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names in test output: table rows and the text that tests compare.
namespace testing_support {

// The text of a wide string in the ANSI code page, as Wine hands debugger
// output over; ASCII text stays as it is.
std::string Narrow(const std::wstring& text);

// A row's name is its `name` member; a table of another shape gives its own
// NameOf, found beside its row type.
template <typename Row>
std::string NameOf(const Row& row)
{
    return row.name;
}

// GoogleTest's name for a row of a parameterised test: the row's name, with
// each character that a test name cannot hold made '_'.
struct RowName {
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        std::string name = NameOf(info.param);
        for (char& c : name)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
                c = '_';
        return name;
    }
};

}  // namespace testing_support

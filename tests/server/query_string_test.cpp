#include "server/QueryString.h"

#include <gtest/gtest.h>

namespace minicade::server {
namespace {

struct QueryCase {
    const char* target;
    QueryParams expected;
};

TEST(QueryString, SplitsAndDecodesInOrder) {
    const QueryCase cases[] = {
        {"/respawn", {}},
        {"/respawn?", {}},
        {"/death?id=D&survive_time=03:25&skills=max_hp2,attack_speed1",
            {{"id", "D"}, {"survive_time", "03:25"}, {"skills", "max_hp2,attack_speed1"}}},
        {"/x?z=1&a=2&m=3", {{"z", "1"}, {"a", "2"}, {"m", "3"}}},  // kept as sent, not sorted
        {"/x?id=A&id=B", {{"id", "A"}, {"id", "B"}}},
        {"/init?dn=Tom%20%26%20Jerry&dm=a+b", {{"dn", "Tom & Jerry"}, {"dm", "a b"}}},
        {"/x?k=v=w&=lone&flag&&", {{"k", "v=w"}, {"", "lone"}, {"flag", ""}}},
        {"/x?bad=%zz%4&tail=%4", {{"bad", "%zz%4"}, {"tail", "%4"}}},
        {"/x?zh=%E4%B8%AD&nul=a%00b", {{"zh", "\xE4\xB8\xAD"}, {"nul", std::string("a\0b", 3)}}},
        {"/x?a=1#frag", {{"a", "1"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseQuery(c.target), c.expected) << c.target;
}

TEST(QueryString, PlusIsABlankOnlyInQueryText) {
    EXPECT_EQ(percentDecode("a+b%2B", true), "a b+");
    EXPECT_EQ(percentDecode("a+b%2B", false), "a+b+");
}

}  // namespace
}  // namespace minicade::server

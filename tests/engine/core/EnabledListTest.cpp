// The enabled list keeps each member once, in the order of its last enable,
// through any run of enables and disables.
#include "engine/core/EnabledList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Member {
    char name;
    bool listed = false;
};

TEST(EnabledList, KeepsEachMemberOnceInTheOrderOfItsLastEnable)
{
    struct Case {
        const char* steps; // "+a" enables a, "-a" disables it
        const char* members;
    };
    const Case cases[] = {
        {"+a+b+c", "abc"},
        {"+a+a+b", "ab"},         // enabled twice, listed once
        {"-b+a-b", "a"},          // disabling one never enabled changes nothing
        {"+a+b-a+a", "ba"},       // enabled again: to the end
        {"+a+b+c-b-a-c", ""},
        {"+a+b+c-b-b+b", "acb"},
    };
    for (const Case& c : cases) {
        Member members[] = {{'a'}, {'b'}, {'c'}};
        engine::EnabledList<Member> list;
        for (const char* s = c.steps; *s; s += 2) {
            Member& m = members[s[1] - 'a'];
            if (s[0] == '+')
                list.Add(&m, m.listed);
            else
                list.Remove(&m, m.listed);
        }
        std::string order;
        for (const Member* m : list.Members())
            order += m->name;
        EXPECT_EQ(order, c.members) << c.steps;
        for (const Member& m : members)
            EXPECT_EQ(m.listed, order.find(m.name) != std::string::npos) << c.steps << " " << m.name;
    }
}

} // namespace

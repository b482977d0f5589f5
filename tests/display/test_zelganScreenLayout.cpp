/* The monitor query under the test's X server, whose one screen has the size
 * withDisplay.sh chose. */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness.h"

using namespace harness;

namespace {

TEST(ScreenLayout, OneScreenGivesItsRectangleTwice) {
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(std::getenv("ZELGAN_SCREEN_SIZE"), "%dx%d", &width, &height), 2);
    ModuleUnderTest layout("zelganScreenLayout");
    for (int call = 0; call < 2; ++call) { /* the library is started and ended each time */
        auto r = layout.call(0, {});
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_EQ(dims(r.outputs[0].get()), (std::vector<int>{4, 2}));
        EXPECT_EQ(int32Values(r.outputs[0].get()),
                  (std::vector<int32_t>{0, 0, width, height, 0, 0, width, height}));
    }
}

TEST(ScreenLayout, NoDisplayIsANamedError) {
    setenv("DISPLAY", ":65000", 1);
    ModuleUnderTest layout("zelganScreenLayout");
    EXPECT_TRUE(raised(layout.call(1, {}), "zelganScreenLayout:display", ":65000"));
}

}  // namespace

// The program reports the version that the schema records as appver.
#include "core/ORVVersion.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ORVVersion, IsTheReleaseVersion) { EXPECT_STREQ(ORV_VERSION, "1.9.5"); }

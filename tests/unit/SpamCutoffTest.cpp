// The cutoff above which bsfilter judges spam: its method's default, or the
// value bsfilter's configuration file gives.
#include "bsfilter/SpamCutoff.h"

#include <gtest/gtest.h>


namespace {

TEST(SpamCutoff, TheMethodsDefaultOrTheConfigurationsValue) {
    struct Case {
        const char* config;
        double cutoff;
    };
    const Case cases[] = {
        {"", 0.95},
        {"## bsfilter.conf\r\n", 0.95},
        {"method g\r\n", 0.9},
        {"method r\n", 0.582},
        {"  method   g  \r\nmethod rf\r\n", 0.95},
        {"spam-cutoff 0.8\r\n", 0.8},
        {"method g\r\nspam-cutoff=0.75\r\n", 0.75},
        {"spam-cutoff 0.8\r\nspam-cutoff 0.7\r\n", 0.7},
        {"# spam-cutoff 0.1\r\n  #method g\r\n", 0.95},
        {"spam-cutoff high\r\nmethod x\r\n", 0.95},
        {"spam-cutoff 1.5\r\n", 0.95},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(bsfilter::SpamCutoffOf(c.config), c.cutoff) << c.config;
}

}  // namespace

#include "Engine/host/AppLifecycle.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Writes each handler it runs as one letter: L launch, B background, F foreground.
class Recorder : public engine::Application
{
public:
    explicit Recorder(std::string& calls, bool launches) : m_calls(calls), m_launches(launches) {}
    bool applicationDidFinishLaunching() override
    {
        m_calls += 'L';
        return m_launches;
    }
    void applicationDidEnterBackground() override { m_calls += 'B'; }
    void applicationWillEnterForeground() override { m_calls += 'F'; }

private:
    std::string& m_calls;
    bool m_launches;
};

} // namespace

// Platforms report their surface, focus and visibility more than once; the game hears each step
// once: one launch, then one background and one foreground per trip, and no trip before the launch.
TEST(AppLifecycle, EachStepReachesTheGameOncePerTrip)
{
    const struct
    {
        const char* steps; // l launch, b background, f foreground
        bool launches;
        const char* heard;
    } cases[] = {
        {"bfl", true, "L"},    {"llbbff", true, "LBF"}, {"lbfbf", true, "LBFBF"},
        {"lfbbl", true, "LB"}, {"llbf", false, "L"},
    };
    for (const auto& c : cases)
    {
        std::string heard;
        engine::AppLifecycle lifecycle(std::make_unique<Recorder>(heard, c.launches));
        bool launched = false;
        for (const char* step = c.steps; *step; ++step)
        {
            if (*step == 'l')
                launched = lifecycle.launch();
            else if (*step == 'b')
                lifecycle.enterBackground();
            else
                lifecycle.enterForeground();
        }
        EXPECT_EQ(heard, c.heard) << c.steps;
        EXPECT_EQ(launched, c.launches) << c.steps;
    }
}

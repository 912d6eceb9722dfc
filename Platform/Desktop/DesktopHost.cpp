/*
 * Stands in for the phone host by answering static method calls from a table keyed by class path,
 * method name and signature. The constructor fills the table, and findStaticMethod hands the
 * engine a handler to call. Most handlers only log or return a fixed value, while the
 * advertisement queries depend on m_ads. Handlers for videos, quitting and the store page pass
 * their effect to m_actions.later and themselves return an empty value.
 */
#include "Desktop/DesktopHost.h"

#include "Engine/base/Log.h"

namespace desktop
{
namespace
{

using engine::HostValue;
using Arguments = std::vector<HostValue>;

// Joins the arguments for the log, with strings in quotes: 3, true and the string abc become 3,
// true, "abc". No arguments give an empty text.
std::string describe(const Arguments& arguments)
{
    std::string text;
    for (const HostValue& value : arguments)
    {
        if (!text.empty())
            text += ", ";
        if (const int* i = std::get_if<int>(&value))
            text += std::to_string(*i);
        else if (const bool* b = std::get_if<bool>(&value))
            text += *b ? "true" : "false";
        else if (const std::string* s = std::get_if<std::string>(&value))
            text += "\"" + *s + "\"";
    }
    return text;
}

// Methods that only report (analytics, banners, advertisement placements): logged, not sent.
const char* const kReportOnly[][2] = {
    {"hideFullAd", "()V"},
    {"hideBanner", "()V"},
    {"showBanner", "()V"},
    {"playNativeAd", "(IIII)V"},
    {"nativeAdHide", "()V"},
    {"showFullScreenADDirectly", "(ILjava/lang/String;)V"},
    {"decAdClick", "()V"},
    {"showFullPost", "(Ljava/lang/String;)V"},
    {"setResumeAdOffNextTime", "()V"},
    {"showGiftAd", "()V"},
    {"startPage", "(Ljava/lang/String;I)V"},
    {"endPage", "(Ljava/lang/String;I)V"},
    {"countEvent", "(Ljava/lang/String;I)V"},
    {"buttonEvent", "(Ljava/lang/String;I)V"},
    {"commitEvent", "(Ljava/lang/String;Ljava/lang/String;ZI)V"},
    {"startLevel", "(II)V"},
    {"finishLevel", "(II)V"},
    {"failLevel", "(II)V"},
    {"levelStar", "(III)V"},
    {"appUpdate", "(II)V"},
    {"quitLevel", "(II)V"},
    {"finishTime", "(III)V"},
    {"payProduct", "(III)V"},
    {"useGold", "(III)V"},
    {"failTime", "(III)V"},
    {"quitTime", "(III)V"},
    {"exchangeCode", "(Ljava/lang/String;)V"},
    {"submitscore", "(I)V"},
    {"openRank", "()V"},
    {"moreGame", "()V"},
    {"UnityVideoAdsShow", "()V"},
    {"UmengStartLevel", "(Ljava/lang/String;)V"},
    {"UmengFinishLevel", "(Ljava/lang/String;)V"},
    {"UmengFailLevel", "(Ljava/lang/String;)V"},
};

// The desktop app's identity, as a phone host would report its own.
const char* const kIdentity[][2] = {
    {"getPackName", "org.gridloom.quillmere"},
    {"getChannel", "desktop"},
    {"getVerCode", "1"},
};

} // namespace

// Many handlers capture this, so the host must stay at its address and outlive the handlers it has
// handed out.
DesktopHost::DesktopHost(AdsMode ads, Actions actions) : m_ads(ads), m_actions(std::move(actions))
{
    addMethods();
}

void DesktopHost::add(const char* classPath, const char* name, const char* signature,
                      engine::HostMethod method)
{
    // A second registration under the same key replaces the first, which the win counter in
    // addMethods relies on.
    m_methods[{classPath, name, signature}] = std::move(method);
}

// Mode All answers 1 to everything, Rewards answers 1 only to queries marked as belonging to
// rewards, and any other mode answers 0.
int DesktopHost::answer(bool inRewards) const
{
    return m_ads == AdsMode::All || (m_ads == AdsMode::Rewards && inRewards) ? 1 : 0;
}

// More than a query in Rewards mode: a yes also starts the next waiting interval, so it should be
// asked only when a gift can really be offered. It needs kWinsBeforeGift won levels and at least
// kGiftInterval since the last yes.
bool DesktopHost::giftReady()
{
    // The other modes are settled here without touching the clock: All always has a gift, the rest
    // never do.
    if (m_ads != AdsMode::Rewards)
        return m_ads == AdsMode::All;
    const double now = m_actions.playSeconds();
    if (m_levelsWon < kWinsBeforeGift || now - m_lastGift < kGiftInterval)
        return false;
    m_lastGift = now;
    return true;
}

void DesktopHost::addMethods()
{
    for (const auto& [name, signature] : kReportOnly)
    {
        const std::string method = name;
        add(kActivity, name, signature,
            [method](const Arguments& arguments)
            {
                engine::log("host: %s(%s)", method.c_str(), describe(arguments).c_str());
                return HostValue{};
            });
    }
    // A won level reaches the host as its analytics report, which a phone host counts likewise.
    add(kActivity, "UmengFinishLevel", "(Ljava/lang/String;)V",
        [this, report = m_methods.at({kActivity, "UmengFinishLevel", "(Ljava/lang/String;)V"})](
            const Arguments& arguments)
        {
            // The capture named report took a copy of the logging handler from the loop above
            // before add replaced it, so a win is both counted and logged. This registration must
            // therefore come after the loop; at() would throw if the entry were not there yet.
            ++m_levelsWon;
            return report(arguments);
        });
    for (const auto& [name, value] : kIdentity)
    {
        const std::string text = value;
        add(kActivity, name, "()Ljava/lang/String;", [text](const Arguments&) { return HostValue{text}; });
    }
    // The two video queries count as rewards, so they give 1 in both All and Rewards; the four
    // queries in the list below give 1 only in All.
    add(kActivity, "canPlayVideo", "()I", [this](const Arguments&) { return HostValue{answer(true)}; });
    add(kActivity, "UnityVideoAdsReady", "()I", [this](const Arguments&) { return HostValue{answer(true)}; });
    for (const char* query : {"canPlayNativeAd", "getNativeWithBanner", "getNativeWithNgs", "getDevAdSwitch"})
        add(kActivity, query, "()I", [this](const Arguments&) { return HostValue{answer(false)}; });
    add(kActivity, "isGiftAdAvailable", "()I",
        [this](const Arguments&) { return HostValue{giftReady() ? 1 : 0}; });
    add(kActivity, "playVideo", "()V",
        [this](const Arguments&)
        {
            // No video plays; when one would have been ready, it is reported as watched.
            if (answer(true))
                m_actions.later(
                    []
                    {
                        // The callback is looked up when the postponed step runs, not when the
                        // video was requested, and the message is dropped if none is set then.
                        if (auto& relay = engine::hostCallbacks().broadcastNotification)
                            relay("playVideoSuccess");
                    });
            return HostValue{};
        });
    add(kActivity, "openQuitAlert", "()V",
        [this](const Arguments&)
        {
            // The question is asked in the postponed step, and the game quits only if confirmQuit
            // returns true; otherwise nothing changes.
            m_actions.later(
                [this]
                {
                    if (m_actions.confirmQuit())
                        m_actions.quit();
                });
            return HostValue{};
        });
    add(kActivity, "commentApp", "()V",
        [this](const Arguments&)
        {
            // The store page would cover the game and hand it back.
            m_actions.later(
                [this]
                {
                    // The return is queued from inside the first step, so going to the background
                    // and coming back are two separate steps in that order.
                    m_actions.enterBackground();
                    m_actions.later([this] { m_actions.enterForeground(); });
                });
            return HostValue{};
        });
    // Registered under kSdk, not kActivity, so a lookup with the activity's class path does not
    // find it.
    add(kSdk, "share", "()V",
        [](const Arguments&)
        {
            engine::log("host: share()");
            return HostValue{};
        });
}

std::optional<engine::HostMethod> DesktopHost::findStaticMethod(const std::string& classPath,
                                                                const std::string& name,
                                                                const std::string& signature)
{
    // All three parts must match exactly; a known name with another signature gives nullopt. The
    // caller receives a copy of the handler, so the table itself stays unchanged.
    const auto it = m_methods.find({classPath, name, signature});
    if (it == m_methods.end())
        return std::nullopt;
    return it->second;
}

} // namespace desktop

/*
 * Checks who hears what from NotificationCenter, above all when observers come and go in the
 * middle of a delivery. An Observer registers itself under its name when built and leaves the
 * centre when destroyed; notify then reaches the observers of one name, and broadcast goes through
 * the names in sorted order. The fixture's observers append to a shared log, and the tests compare
 * that log with the expected order. The centre is a singleton, so an observer left registered
 * would be called in later tests too.
 */
#include "Common/Notification/NotificationCenter.h"

#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <vector>

using Common::MsgType;
using Common::NotificationCenter;
using Common::Observer;

namespace
{

// One delivery as an observer saw it.
struct Delivery
{
    // The label given to make, not the registered name, so that two observers under one name can
    // be told apart.
    std::string observer;
    MsgType type;
    std::string name;
    std::string text;
    // Compares the fields one by one, which lets a whole log be checked against a list of expected
    // deliveries.
    bool operator==(const Delivery&) const = default;
};

// The callbacks hold a pointer to the fixture and write to m_log, so the observers must be gone
// before it is. They are locals of the test bodies, which end before the fixture is destroyed.
class NotificationCenterTest : public ::testing::Test
{
protected:
    // An observer that writes down every delivery; `then` runs after, inside the callback.
    std::unique_ptr<Observer> make(const std::string& name, const std::string& label,
                                   std::function<void()> then = nullptr)
    {
        return std::make_unique<Observer>(
            name,
            [this, label, then](MsgType type, std::string notified, void* data)
            {
                // The entry is written before then runs, because then may delete this very
                // observer. Null data is logged as empty text.
                m_log.push_back({label, type, notified, data ? static_cast<const char*>(data) : ""});
                if (then)
                    then();
            });
    }
    std::vector<std::string> who() const
    {
        std::vector<std::string> labels;
        for (const auto& d : m_log)
            labels.push_back(d.observer);
        return labels;
    }

    NotificationCenter* centre = NotificationCenter::getInstance();
    std::vector<Delivery> m_log;
};

using Labels = std::vector<std::string>;

} // namespace

TEST_F(NotificationCenterTest, ObserversRegisterOncePerName)
{
    auto rate = make("LayerRate", "rate");
    // Building the observer has already registered it under this name, so a second registration is
    // refused, as are an empty name and a null observer.
    EXPECT_FALSE(centre->registerObserver("LayerRate", rate.get()));
    EXPECT_FALSE(centre->registerObserver("", rate.get()));
    EXPECT_FALSE(centre->registerObserver("LayerRate", nullptr));
    centre->broadcast("gameReborn");
    // One entry shows that the refused calls added nothing. A broadcast hands over an empty name,
    // whereas notify passes the name it was sent to.
    EXPECT_EQ(m_log, (std::vector<Delivery>{{"rate", Common::MsgBroadcast, "", "gameReborn"}}));
}

TEST_F(NotificationCenterTest, NotifyReachesOneNameInRegistrationOrderAndBroadcastEveryNameInOrder)
{
    auto stage = make("ObserverStage", "stage");
    // Built after stage but under a name that sorts earlier, so the broadcast below reaches both
    // LayerRate observers before stage.
    auto first = make("LayerRate", "rate 1");
    auto second = make("LayerRate", "rate 2");
    centre->notify("LayerRate", "updateEnergyNum");
    EXPECT_EQ(m_log, (std::vector<Delivery>{{"rate 1", Common::MsgNotify, "LayerRate", "updateEnergyNum"},
                                            {"rate 2", Common::MsgNotify, "LayerRate", "updateEnergyNum"}}));
    m_log.clear();
    centre->notify("", "x");
    EXPECT_TRUE(m_log.empty());
    // Null data does not stop a broadcast; each observer is still called.
    centre->broadcast(nullptr);
    EXPECT_EQ(who(), (Labels{"rate 1", "rate 2", "stage"}));
}

TEST_F(NotificationCenterTest, AnUnregisteredObserverHearsNothingAndMayRegisterAgain)
{
    auto stage = make("ObserverStage", "stage");
    centre->unregisterObserver("ObserverStage", stage.get());
    // Unregistering a second time finds no entry and changes nothing.
    centre->unregisterObserver("ObserverStage", stage.get());
    centre->notify("ObserverStage", "x");
    centre->broadcast("x");
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(centre->registerObserver("ObserverStage", stage.get()));
    centre->broadcast("x");
    EXPECT_EQ(who(), (Labels{"stage"}));

    // Never registered: the empty name was refused, and its destruction touches nothing.
    auto nameless = make("", "nameless");
    nameless.reset();
    centre->broadcast("y");
    // The first label is left from the broadcast of "x"; "y" adds just one more, from stage.
    EXPECT_EQ(who(), (Labels{"stage", "stage"}));
}

TEST_F(NotificationCenterTest, NeighboursThatUnregisterDuringOneBroadcastAreBothErased)
{
    // Declared before they are built because the callbacks refer to these variables, not to copies
    // of their pointers.
    std::unique_ptr<Observer> a, b;
    a = make("ObserverA", "a", [&] { centre->unregisterObserver("ObserverA", a.get()); });
    b = make("ObserverB", "b", [&] { centre->unregisterObserver("ObserverB", b.get()); });
    auto c = make("ObserverC", "c");
    centre->broadcast("x");
    // Entries taken out during the walk must not shift it: b follows a and c follows b, and
    // neither is skipped.
    EXPECT_EQ(who(), (Labels{"a", "b", "c"}));
    // Erased, not merely silenced: both may register again.
    EXPECT_TRUE(centre->registerObserver("ObserverA", a.get()));
    EXPECT_TRUE(centre->registerObserver("ObserverB", b.get()));
}

TEST_F(NotificationCenterTest, ObserversDeletingThemselvesAndEachOtherInNestedBroadcastsAreSafe)
{
    std::unique_ptr<Observer> a, b, c, d;
    int depth = 0;
    // a broadcasts again from inside the first delivery; inside that nested one, b deletes
    // itself and c; after the nested broadcast a deletes itself. d still hears both.
    a = make("ObserverA", "a",
             [&]
             {
                 // Only a's first delivery finds depth at 0. The nested one finds 1 and does
                 // nothing more, which ends the recursion.
                 if (depth++ == 0)
                 {
                     centre->broadcast("nested");
                     a.reset();
                 }
             });
    b = make("ObserverB", "b",
             [&]
             {
                 // c goes before its turn in the nested broadcast, so it hears neither message.
                 c.reset();
                 b.reset();
             });
    c = make("ObserverC", "c");
    d = make("ObserverD", "d");
    centre->broadcast("outer");
    // The nested broadcast runs to its end inside a's first callback. When the outer one goes on,
    // a, b and c have been deleted, so d alone is left to hear "outer", and hears it last.
    EXPECT_EQ(m_log, (std::vector<Delivery>{{"a", Common::MsgBroadcast, "", "outer"},
                                            {"a", Common::MsgBroadcast, "", "nested"},
                                            {"b", Common::MsgBroadcast, "", "nested"},
                                            {"d", Common::MsgBroadcast, "", "nested"},
                                            {"d", Common::MsgBroadcast, "", "outer"}}));
    m_log.clear();
    centre->broadcast("after");
    EXPECT_EQ(who(), (Labels{"d"}));
}

TEST_F(NotificationCenterTest, ObserversAddedDuringADeliveryHearTheNextOne)
{
    std::unique_ptr<Observer> late;
    auto early = make("ObserverZ", "early",
                      [&]
                      {
                          // Builds the second observer once, during the first delivery; without
                          // the test, the second delivery would replace it.
                          if (!late)
                              late = make("ObserverZ", "late");
                      });
    centre->notify("ObserverZ", "first");
    // late registered under the very name being notified, yet the running delivery does not reach
    // it.
    EXPECT_EQ(who(), (Labels{"early"}));
    centre->notify("ObserverZ", "second");
    EXPECT_EQ(who(), (Labels{"early", "early", "late"}));
}

TEST_F(NotificationCenterTest, AnObserverHeldUnderTwoNamesLeavesNoEntryWhenDestroyed)
{
    auto shared = make("ObserverSceneGame", "game");
    // The constructor registered the first name; this adds a second entry for the same observer,
    // so one broadcast calls it twice.
    EXPECT_TRUE(centre->registerObserver("ZollyMatchDirector", shared.get()));
    centre->broadcast("x");
    EXPECT_EQ(who(), (Labels{"game", "game"}));
    // Destruction must clear both entries, not just the one under the constructor's name; an entry
    // left over would point to a deleted observer in the calls below.
    shared.reset();
    centre->broadcast("x");
    centre->notify("ZollyMatchDirector", "x");
    EXPECT_EQ(who(), (Labels{"game", "game"}));
}

TEST_F(NotificationCenterTest, AnObserverBuiltWhereOneWasDestroyedDuringADeliveryIsRegistered)
{
    // A screen that replaces its observer inside a callback usually gets the old one's memory
    // back from the allocator; placement new makes that certain here.
    alignas(Observer) unsigned char place[sizeof(Observer)];
    Observer* current = nullptr;
    const Common::ObserverCallback heard = [this](MsgType type, std::string, void*) {
        m_log.push_back({"replacement", type, "", ""});
    };
    // Destroys the observer being called and builds another at the same address, which registers
    // itself while the first broadcast is still running.
    const Common::ObserverCallback replace = [&](MsgType, std::string, void*)
    {
        current->~Observer();
        current = new (place) Observer("ObserverStage", heard);
    };
    current = new (place) Observer("ObserverStage", replace);
    centre->broadcast("first");
    // The replacement has the old observer's address but counts as a new registration, so the
    // delivery in progress must not reach it.
    EXPECT_TRUE(m_log.empty());
    centre->broadcast("second");
    // Shows that the new registration outlasted the clean-up after the first broadcast, although
    // the entry removed there had the same address.
    EXPECT_EQ(who(), (Labels{"replacement"}));
    // Placement new leaves the destructor call to the test. It also takes the observer out of the
    // centre before its storage goes out of scope.
    current->~Observer();
}

/*
 * Checks the data pool by what it makes its records and subscribers do. The subscriber functions
 * and the Record class append a text to one shared log for each call that matters, and the tests
 * compare the whole log, so the order of calls counts as much as their number. The fixture empties
 * the log before each test, and a test empties it again between its own steps. Most records live
 * on the stack while the singleton pool outlives every test, so tests that fill the singleton
 * release it before they return.
 */
#include "Common/DataPool/DataPool.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

std::vector<std::string> g_calls;

void recordCall(const std::string& name, Common::S_DataHeader*)
{
    g_calls.push_back(name);
}

void otherCall(const std::string& name, Common::S_DataHeader*)
{
    g_calls.push_back("other:" + name);
}

// onceCall has no parameter for the pool, so it finds it here. A test must set this before the
// first Modify that reaches onceCall.
Common::CDataPoolBase* g_pool = nullptr;

// Hears one change, then leaves.
void onceCall(const std::string& name, Common::S_DataHeader* record)
{
    g_calls.push_back("once:" + name);
    // Modify is still calling subscribers at this point, so the subscription is removed while the
    // notification is in progress.
    g_pool->DesubscribeDataModify(record, onceCall);
}

// A record that logs what the pool asks of it.
class Record : public Common::S_DataHeader
{
public:
    // destroyed may be null. If given, the counter must outlive the record, because the destructor
    // writes through it.
    Record(std::string name, bool succeeds, bool deleteOnRelease, int* destroyed = nullptr)
        : m_succeeds(succeeds), m_deleteOnRelease(deleteOnRelease), m_destroyed(destroyed)
    {
        m_name = std::move(name);
    }
    ~Record() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    bool SaveData() override
    {
        // Logged before the result is returned, so a record that fails still shows that it was
        // asked.
        g_calls.push_back("save:" + m_name);
        return m_succeeds;
    }
    bool LoadData() override
    {
        g_calls.push_back("load:" + m_name);
        return m_succeeds;
    }
    bool IsDeleteOnRelease() override { return m_deleteOnRelease; }
    void OnLoadSaveFailed() override { g_calls.push_back("failed:" + m_name); }

private:
    bool m_succeeds;
    bool m_deleteOnRelease;
    int* m_destroyed;
};

class DataPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { g_calls.clear(); }
};

} // namespace

TEST_F(DataPoolTest, NamesAreUniqueAndFoundBothWays)
{
    Common::CDataPoolBase pool;
    Record first("energy", true, false), second("energy", true, false);
    EXPECT_EQ(first.GetName(), "energy");
    EXPECT_TRUE(pool.AddData(&first, nullptr));
    EXPECT_FALSE(pool.AddData(&second, recordCall));
    EXPECT_EQ(pool.GetData("energy"), &first);
    EXPECT_EQ(pool.FindDataByName("energy"), &first);
    EXPECT_EQ(pool.GetData("stars"), nullptr);
    EXPECT_EQ(pool.FindDataByName("stars"), nullptr);
    second.Modify(); // the refused record got no subscriber
    EXPECT_TRUE(g_calls.empty());
    // The pool is declared before the records and so dies after them. Releasing here drops its
    // pointers while they are still valid.
    pool.ReleaseData();
}

TEST_F(DataPoolTest, SubscribersAreCalledPerSubscriptionAndRemovedTogether)
{
    Common::CDataPoolBase pool;
    Record record("stars", true, false);
    ASSERT_TRUE(pool.AddData(&record, recordCall));
    EXPECT_TRUE(pool.SubscribeDataModify("stars", otherCall));
    // recordCall was already subscribed by AddData. The second subscription is kept as well, so
    // one Modify logs "stars" twice, with otherCall between them in order of subscription.
    EXPECT_TRUE(pool.SubscribeDataModify("stars", recordCall));
    EXPECT_FALSE(pool.SubscribeDataModify("missing", recordCall));
    record.Modify();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"stars", "other:stars", "stars"}));

    g_calls.clear();
    // One call removes both subscriptions of recordCall and leaves otherCall in place.
    EXPECT_TRUE(pool.DesubscribeDataModify("stars", recordCall));
    EXPECT_FALSE(pool.DesubscribeDataModify("missing", recordCall));
    record.Modify();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"other:stars"}));

    // Subscriptions belong to the record and outlive its place in the pool.
    pool.ReleaseData();
    g_calls.clear();
    record.Modify();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"other:stars"}));
}

TEST_F(DataPoolTest, ASubscriberMayDesubscribeItselfWhileItIsCalled)
{
    Common::CDataPoolBase pool;
    g_pool = &pool;
    Record record("stars", true, false);
    ASSERT_TRUE(pool.AddData(&record, onceCall));
    ASSERT_TRUE(pool.SubscribeDataModify(&record, recordCall));
    record.Modify();
    record.Modify();
    // The first Modify logs "once:stars" and "stars", the second only "stars": the subscriber
    // after the one that leaves is neither skipped nor called twice.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"once:stars", "stars", "stars"}));
}

TEST_F(DataPoolTest, SaveGoesOnPastAFailureAndStillAnswersTrue)
{
    auto* pool = Common::DataPool::GetInstance();
    EXPECT_EQ(pool, Common::DataPool::GetInstance());
    Record a("a", true, false), b("b", false, false), c("c", true, false);
    // Added as c, a, b but visited as a, b, c: the pool goes by name, not by order of insertion.
    pool->AddData(&c, nullptr);
    pool->AddData(&a, nullptr);
    pool->AddData(&b, nullptr);
    EXPECT_TRUE(pool->Save());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"save:a", "save:b", "failed:b", "save:c"}));
    g_calls.clear();
    EXPECT_TRUE(pool->Load());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"load:a", "load:b", "failed:b", "load:c"}));

    // The base pool touches no record.
    g_calls.clear();
    Common::CDataPoolBase base;
    base.AddData(&b, nullptr);
    EXPECT_TRUE(base.Save());
    EXPECT_TRUE(base.Load());
    EXPECT_TRUE(g_calls.empty());
    base.ReleaseData();
    pool->ReleaseData();
}

TEST_F(DataPoolTest, ReleaseDeletesOnlyTheRecordsThatAskForIt)
{
    auto* pool = Common::DataPool::GetInstance();
    // Declared before kept, whose destructor still counts here when the test ends.
    int destroyed = 0;
    Record kept("kept", true, false, &destroyed);
    pool->AddData(new Record("owned", true, true, &destroyed), nullptr);
    pool->AddData(&kept, nullptr);
    pool->ReleaseData();
    // Only the heap record has been deleted so far. Deleting kept as well would free a stack
    // object.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool->GetData("owned"), nullptr);
    EXPECT_EQ(pool->GetData("kept"), nullptr);
    EXPECT_TRUE(pool->AddData(&kept, nullptr)); // the name is free again
    pool->ReleaseData();
}

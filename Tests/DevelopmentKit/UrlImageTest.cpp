// URL images against a server on the loopback address: the download, the local copy, the key and
// the failures.
#include "DevelopmentKit/Network/SpriteEx.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/UserDefault.h"
#include "Engine/net/HttpClient.h"
#include "Engine/render/Image.h"
#include "KitFixture.h"
#include "LoopbackServer.h"

class UrlImageTest : public ToolkitTest
{
protected:
    void answerAll()
    {
        engine::HttpClient::getInstance()->waitForRequests();
        harness->step();
    }
    std::string writable() const { return engine::FileUtils::getInstance()->getWritablePath(); }
    LoopbackServer server;
};

TEST(UrlKey, TheKeyIsTheFileNameBetweenTheLastSlashAndTheQuery)
{
    const struct
    {
        const char* url;
        const char* key;
    } cases[] = {
        {"http://host/a/pic.png?v=3", "pic.png"},
        {"http://host/b/pic.png?v=4", "pic.png"},
        {"http://host/a/pic.png", "http://host/a/pic.png"}, // no query: the whole URL
        {"http://host/q?x=/y", "y"},
        {"noslash", "noslash"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpriteEx::_genUrlKey(c.url), c.key) << c.url;
    EXPECT_EQ(SpriteEx::_fileNameOfKey("pic.png"), "pic.png");
    EXPECT_EQ(SpriteEx::_fileNameOfKey("../x/y.png"), "%2E.%2Fx%2Fy.png");
}

TEST_F(UrlImageTest, ADownloadedImageIsShownAtItsSizeSavedAndServedLocallyNextTime)
{
    server.serve("/icons/face.png", pngBytes(50, 100, 200, 40, 40));
    SpriteEx* sprite = SpriteEx::createWithUrl(server.url("/icons/face.png?v=1"), {100, 100}, "");
    scene->addChild(sprite);
    EXPECT_TRUE(sprite->isWaiting());
    answerAll();
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 100 / sprite->getContentSize().width);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 100 / sprite->getContentSize().height);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2 * sprite->getScaleY()); // stretched to twice its width
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("face.png"), "icons/face.png");
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + "icons/face.png"));

    // Another folder and query: the same key, served from the copy without a request.
    SpriteEx* again = SpriteEx::createWithUrl(server.url("/other/face.png?v=2"), {40, 40}, "");
    EXPECT_FALSE(again->isWaiting());
    ASSERT_NE(again->getTexture(), nullptr);
    EXPECT_EQ(again->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(server.requests("/other/face.png"), 0);
}

// Without a query the whole URL is the key: two folders keep two copies, each in one escaped file
// of the icon folder, and each is served from its copy the next time.
TEST_F(UrlImageTest, AUrlWithoutAQueryIsKeptUnderItsWholeUrl)
{
    server.serve("/a/pic.png", pngBytes(20, 20, 200, 0, 0));
    server.serve("/b/pic.png", pngBytes(30, 30, 0, 0, 200));
    for (const char* path : {"/a/pic.png", "/b/pic.png"})
    {
        const std::string url = server.url(path);
        SpriteEx* sprite = SpriteEx::createWithUrl(url, {60, 60}, "");
        scene->addChild(sprite);
        EXPECT_TRUE(sprite->isWaiting()) << path;
        answerAll();
        ASSERT_NE(sprite->getTexture(), nullptr) << path;
        const std::string stored = engine::UserDefault::getInstance()->getStringForKey(url.c_str());
        EXPECT_EQ(stored, "icons/" + SpriteEx::_fileNameOfKey(url)) << path;
        EXPECT_EQ(stored.find('/', 6), std::string::npos) << stored;
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + stored)) << path;
        EXPECT_EQ(server.requests(path), 1) << path;
    }
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("pic.png"));
    SpriteEx* again = SpriteEx::createWithUrl(server.url("/b/pic.png"), {60, 60}, "");
    EXPECT_FALSE(again->isWaiting());
    ASSERT_NE(again->getTexture(), nullptr);
    EXPECT_EQ(server.requests("/b/pic.png"), 1);
}

TEST_F(UrlImageTest, AFailedDownloadKeepsThePlaceholderAndRecordsNothing)
{
    addFrames({"url_placeholder.png"}, 20, 20);
    server.serve("/gone.png", "no", 404);
    SpriteEx* sprite = SpriteEx::createWithUrl(server.url("/gone.png"), {60, 80}, "url_placeholder.png");
    scene->addChild(sprite);
    answerAll();
    ASSERT_NE(sprite->getFrame(), nullptr);
    EXPECT_EQ(sprite->getFrame(), engine::SpriteFrameCache::getInstance()->getFrame("url_placeholder.png"));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 60 / sprite->getContentSize().width);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(server.url("/gone.png").c_str()));

    // Not a picture: nothing is saved either.
    server.serve("/junk.png", "not a picture");
    engine::Ref<SpriteEx> junk = SpriteEx::createWithUrl(server.url("/junk.png"), {60, 80}, "");
    answerAll();
    EXPECT_EQ(junk->getTexture(), nullptr);
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(server.url("/junk.png").c_str()));

    engine::Ref<SpriteEx> blank = SpriteEx::create();
    answerAll();
    EXPECT_EQ(blank->getTexture(), nullptr);
    EXPECT_EQ(blank->getTargetSize().width, 100);
}

TEST_F(UrlImageTest, AKeyWithSlashesIsEscapedIntoTheIconFolder)
{
    // A URL whose last slash sits inside the query is keyed by the text after it, and a key that
    // still holds slashes is escaped into one file of the icon folder.
    const std::string url = server.url("/q?path=../../escape.png");
    server.serve("/q", pngBytes(8, 8, 10, 200, 10));
    const std::string key = SpriteEx::_genUrlKey(url);
    EXPECT_EQ(key, "escape.png");
    const std::string slashy = "a/../b.png";
    engine::Image image;
    image.width = image.height = 2;
    image.pixels.assign(16, 255);
    ASSERT_TRUE(SpriteEx::_saveInLocal(image, slashy));
    const std::string stored =
        engine::UserDefault::getInstance()->getStringForKey(SpriteEx::_genUrlKey(slashy).c_str());
    EXPECT_EQ(stored.rfind("icons/", 0), 0u);
    EXPECT_EQ(stored.find('/', 6), std::string::npos);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + stored));
}

TEST_F(UrlImageTest, NetworkImagesAreAskedForAgainUntilTheyArrive)
{
    server.serve("/flaky.png", "busy", 503);
    ImageFromNetwork* images = ImageFromNetwork::getInstance();
    images->addRequest("banner", server.url("/flaky.png"));
    answerAll();
    EXPECT_TRUE(harness->logContains("tag of banner request again !!!"));
    EXPECT_EQ(images->getFixedIdTexture("banner"), nullptr);
    server.serve("/flaky.png", pngBytes(10, 10, 1, 2, 3));
    answerAll();
    answerAll();
    EXPECT_TRUE(harness->logContains("tag of banner picture completed !!!"));
    ASSERT_NE(images->getFixedIdTexture("banner"), nullptr);
    EXPECT_GE(server.requests("/flaky.png"), 2);
    EXPECT_EQ(images->getFixedIdTexture("never"), nullptr);
    // The picture is shown on the running scene at twice its size.
    bool shown = false;
    for (const auto& child : scene->getChildren())
        shown = shown || (child->getScale() == 2.0f && child->getPosition().x == 200);
    EXPECT_TRUE(shown);
}

// A stand-in for the game's application: a coloured scene with a label, until the game's own
// start-up provides createApplication().
#include "Engine/host/Application.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

namespace
{

constexpr float kContentScale = 0.5f;
constexpr engine::Color4B kBackground{46, 92, 120, 255};
constexpr float kLabelScale = 1.5f;

// Shows one scene and then only stops and starts the director's animation as the program leaves
// and regains the foreground.
class TemporaryApplication : public engine::Application
{
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director* director = engine::Director::getInstance();
        director->setContentScaleFactor(kContentScale);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create(kBackground));
        // The label is optional: with no font found, the scene is the plain coloured layer and the
        // launch still succeeds.
        if (engine::Label* label = firstBitmapFontLabel("Quillmere"))
        {
            const engine::Rect visible = director->getVisibleRect();
            label->setPosition(visible.midX(), visible.midY());
            label->setScale(kLabelScale);
            scene->addChild(label);
        }
        director->runScene(scene);
        return true;
    }

    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }

private:
    // Any bitmap font of the package's font folder will do for a stand-in.
    static engine::Label* firstBitmapFontLabel(const std::string& text)
    {
        // Takes the first listed name that ends in ".fnt". The length test comes first because
        // size() - 4 would wrap round for a shorter name, and compare would throw.
        auto* files = engine::FileUtils::getInstance();
        const std::string folder = files->getDefaultResourceRootPath() + "fonts/";
        for (const std::string& name : files->listFiles(folder))
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".fnt") == 0)
                return engine::Label::createWithBitmapFont(folder + name, text, engine::TextAlign::Center);
        return nullptr;
    }
};

} // namespace

// Stands outside the unnamed namespace so that other parts of the program can link to it. Only one
// definition can be linked, so the game's own must replace this one, not join it.
std::unique_ptr<engine::Application> createApplication()
{
    return std::make_unique<TemporaryApplication>();
}

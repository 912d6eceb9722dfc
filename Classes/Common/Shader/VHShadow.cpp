#include "Common/Shader/VHShadow.h"

#include "Engine/io/FileUtils.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Director.h"

namespace Common
{

bool CVHShadow::setShadow(engine::Node* node, ShadowType type, float length)
{
    m_node = node;
    m_type = type;
    m_length = length;
    if (node)
    {
        const engine::Rect box = node->getBoundingBox();
        const engine::Node* parent = node->getParent();
        const engine::Vec2 low = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
        const engine::Vec2 high = parent ? parent->convertToWorldSpace({box.maxX(), box.maxY()})
                                         : engine::Vec2(box.maxX(), box.maxY());
        auto* director = engine::Director::getInstance();
        const engine::Size frame = director->getFrameSize();
        const engine::Size window = director->getWinSize();
        const bool horizontal = type == Horizontal;
        const float factor = horizontal ? frame.width / window.width : frame.height / window.height;
        m_min = (horizontal ? low.x : low.y) * factor;
        m_max = (horizontal ? high.x : high.y) * factor;
    }
    m_program = engine::ShaderProgram::createFromFiles(kVertexFile, kFragmentFile);
    return m_program != nullptr;
}

void CVHShadow::bindShadow(engine::Node* node)
{
    if (!m_program || !node)
        return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        sprite->setShaderProgram(m_program.get());
    for (const auto& child : node->getChildren())
        bindShadow(child.get());
}

void CVHShadow::updateUniforms(engine::Node* node)
{
    if (!node)
        return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
    {
        engine::ShaderProgram* program = sprite->getShaderProgram();
        if (!program)
            return;
        program->setUniform("fMax", m_max);
        program->setUniform("fMin", m_min);
        program->setUniformInt("nShadowType", m_type);
        program->setUniform("fShadowLength", m_length);
    }
    for (const auto& child : node->getChildren())
        updateUniforms(child.get());
}

} // namespace Common

bool ShaderBase::initGLProgramState(const std::string& fragmentFile)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string fragment = files->getStringFromFile(files->fullPathForFilename(fragmentFile));
    // The engine's one vertex stage for position, texture coordinate and colour.
    m_program = fragment.empty() ? nullptr
                                 : engine::ShaderProgram::createFromSource(
                                       engine::ShaderProgram::standardVertexSource(), fragment, fragmentFile);
    return m_program != nullptr;
}

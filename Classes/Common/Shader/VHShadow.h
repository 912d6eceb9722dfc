// Custom GL programs for sprites. CVHShadow gives a node and every sprite below it the shadow
// program and feeds it the node's extent on the frame buffer along one axis, which the program
// shades by. ShaderBase builds a program from a fragment file on the engine's plain vertex stage.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/render/ShaderProgram.h"

#include <string>

namespace engine
{
class Node;
} // namespace engine

namespace Common
{

class CVHShadow
{
public:
    enum ShadowType : int
    {
        Horizontal = 1,
        Vertical = 2,
    };
    static constexpr const char* kVertexFile = "shader/vhshadow.vsh";
    static constexpr const char* kFragmentFile = "shader/vhshadow.fsh";

    // Measures the node's extent and builds a new program; false when the program does not build.
    bool setShadow(engine::Node* node, ShadowType type, float length);
    void bindShadow(engine::Node* node);
    void bindShadow() { bindShadow(m_node); }
    void updateUniforms(engine::Node* node);
    void updateUniforms() { updateUniforms(m_node); }

    engine::ShaderProgram* getProgram() const { return m_program.get(); }
    float getMax() const { return m_max; }
    float getMin() const { return m_min; }

private:
    // Each setShadow replaces the program; sprites that hold the old one keep it alive.
    engine::Ref<engine::ShaderProgram> m_program;
    engine::Node* m_node = nullptr; // not owned
    float m_max = 0;
    float m_min = 0;
    int m_type = Vertical;
    float m_length = 0;
};

} // namespace Common

class ShaderBase
{
public:
    bool initGLProgramState(const std::string& fragmentFile);
    engine::ShaderProgram* getProgram() const { return m_program.get(); }

private:
    engine::Ref<engine::ShaderProgram> m_program;
};

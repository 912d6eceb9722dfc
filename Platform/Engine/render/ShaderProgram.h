// A GL program that sprites may draw with. Every program receives the attributes a_position
// (design units), a_texCoord and a_color (premultiplied), the uniform u_projection (mat4) and the
// sampler u_texture; a program may declare int, float and vec2/vec4 uniforms of its own. The three
// attributes sit at the standard locations 0 (position), 1 (colour) and 2 (texture coordinate).
#pragma once

#include "Engine/base/Object.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine
{

class ShaderProgram : public Object
{
public:
    // From GLSL ES source texts; null, with the compiler's message logged, when they do not build.
    static ShaderProgram* createFromSource(const std::string& vertex, const std::string& fragment,
                                           const std::string& name = "")
    {
        return engine::create<ShaderProgram>(vertex, fragment, name);
    }
    // From files found through the search paths.
    static ShaderProgram* createFromFiles(const std::string& vertexFile, const std::string& fragmentFile);
    // The program every sprite uses unless given another.
    static ShaderProgram* standard();
    // Its vertex shader, for programs that only change the fragment stage.
    static const char* standardVertexSource();
    static const char* standardFragmentSource();
    bool init(const std::string& vertex, const std::string& fragment, const std::string& name);
    ~ShaderProgram() override;
    // After the GL context was lost, with a new one current: every live program is compiled and
    // linked in it again from its sources, keeping its uniforms.
    static void remakeAll();
    // Whether the current GL context holds this program.
    bool isInCurrentContext() const;

    // Values applied before each batch drawn with this program.
    void setUniform(const std::string& name, float value) { store(name, {value}); }
    void setUniform(const std::string& name, float x, float y) { store(name, {x, y}); }
    void setUniform(const std::string& name, float x, float y, float z, float w)
    {
        store(name, {x, y, z, w});
    }
    void setUniformInt(const std::string& name, int value);
    // Changes with every change to the stored uniforms, and differs between programs: the same
    // program at the same revision draws the same pixels.
    uint64_t revision() const { return m_revision; }
    // The stored value of a uniform of this program, or empty.
    std::vector<float> getUniform(const std::string& name) const;
    int getUniformInt(const std::string& name, int fallback = 0) const;

    unsigned getGlName() const { return m_program; }
    int attributePosition() const { return m_aPosition; }
    int attributeTexCoord() const { return m_aTexCoord; }
    int attributeColor() const { return m_aColor; }
    // Binds the program and applies the projection and the stored uniforms.
    void use(const float* projection) const;

private:
    void store(const std::string& name, std::vector<float> values);
    bool build();
    std::string m_vertexSource, m_fragmentSource;
    unsigned m_program = 0;
    int m_aPosition = -1, m_aTexCoord = -1, m_aColor = -1;
    int m_uProjection = -1, m_uTexture = -1;
    std::map<std::string, std::vector<float>> m_uniforms;
    std::map<std::string, int> m_intUniforms;
    std::string m_name;
    uint64_t m_revision = 0;
};

} // namespace engine

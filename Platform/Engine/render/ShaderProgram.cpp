/*
 * Builds GL programs from vertex and fragment source and keeps the uniform values set on them
 * until the program is next used. Sources and values stay on the CPU side, so that after a lost
 * context every registered program can be built again and its values sent as before. A revision
 * number, drawn from one shared counter, changes whenever a stored value does, which lets a caller
 * notice that the same program would now draw differently.
 */
#include "Engine/render/ShaderProgram.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"

#include <GLES2/gl2.h>
#include <unordered_set>

namespace engine
{
namespace
{

// Positions get no transform but the projection, so vertices must arrive already in world
// coordinates. The w of 1 lets the projection's translation take effect.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    v_color = a_color;
    v_texCoord = a_texCoord;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// All four channels are multiplied, so opaque white leaves the texel as it is, and a vertex colour
// of 0.5 throughout turns (0.8, 0.4, 0, 1) into (0.4, 0.2, 0, 0.5).
const char* const kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The compiler's or linker's message about a shader or a program.
std::string infoLog(GLuint object, bool isProgram)
{
    // Longer messages are cut to fit; the zero fill leaves an empty string if GL writes nothing.
    char message[1024] = {};
    if (isProgram)
        glGetProgramInfoLog(object, sizeof message, nullptr, message);
    else
        glGetShaderInfoLog(object, sizeof message, nullptr, message);
    return message;
}

// Returns 0 on failure, which GL never gives out as a shader name.
GLuint compile(GLenum kind, const std::string& source, const std::string& name)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        log("error: shader %s does not compile: %s", name.c_str(), infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Fixed locations give every program the same attribute layout, whatever order its source declares
// them in.
constexpr GLuint kPositionLocation = 0;
constexpr GLuint kColorLocation = 1;
constexpr GLuint kTexCoordLocation = 2;

} // namespace

namespace
{

// Every program that built, for making them again in a new context.
std::unordered_set<ShaderProgram*>& livePrograms()
{
    // The pointers do not own their programs, so the destructor has to take each one out before it
    // is freed.
    static std::unordered_set<ShaderProgram*> programs;
    return programs;
}

// One count for every program, so that a program made where a freed one stood never repeats its
// revision.
uint64_t nextRevision()
{
    static uint64_t revisions = 0;
    return ++revisions;
}

} // namespace

// Storing an equal value returns early and keeps the revision, so setting the same uniform every
// frame does not count as a change.
void ShaderProgram::store(const std::string& name, std::vector<float> values)
{
    std::vector<float>& stored = m_uniforms[name];
    if (stored == values)
        return;
    stored = std::move(values);
    m_revision = nextRevision();
}

void ShaderProgram::setUniformInt(const std::string& name, int value)
{
    // A new name is stored by try_emplace itself but still goes on to take a new revision; only an
    // existing, equal value returns early.
    const auto [stored, added] = m_intUniforms.try_emplace(name, value);
    if (!added && stored->second == value)
        return;
    stored->second = value;
    m_revision = nextRevision();
}

std::vector<float> ShaderProgram::getUniform(const std::string& name) const
{
    const auto found = m_uniforms.find(name);
    return found == m_uniforms.end() ? std::vector<float>() : found->second;
}

int ShaderProgram::getUniformInt(const std::string& name, int fallback) const
{
    const auto found = m_intUniforms.find(name);
    return found == m_intUniforms.end() ? fallback : found->second;
}

const char* ShaderProgram::standardVertexSource()
{
    return kVertex;
}

const char* ShaderProgram::standardFragmentSource()
{
    return kFragment;
}

ShaderProgram* ShaderProgram::standard()
{
    // The renderer owns it, so it lives exactly as long as the GL context.
    return Director::getInstance()->getRenderer().standardProgram();
}

ShaderProgram* ShaderProgram::createFromFiles(const std::string& vertexFile, const std::string& fragmentFile)
{
    const std::string vertex = FileUtils::getInstance()->getStringFromFile(vertexFile);
    const std::string fragment = FileUtils::getInstance()->getStringFromFile(fragmentFile);
    // An empty file is treated like a missing one. Past this check, the vertex file's name stands
    // for the whole program in log messages.
    if (vertex.empty() || fragment.empty())
    {
        log("error: shader files %s or %s are missing", vertexFile.c_str(), fragmentFile.c_str());
        return nullptr;
    }
    return createFromSource(vertex, fragment, vertexFile);
}

bool ShaderProgram::init(const std::string& vertex, const std::string& fragment, const std::string& name)
{
    // The name and sources must be stored before build, which reads them from the members, here
    // and again in remakeAll. A program that fails is not registered and so is never remade.
    m_revision = nextRevision();
    m_name = name;
    m_vertexSource = vertex;
    m_fragmentSource = fragment;
    if (!build())
        return false;
    livePrograms().insert(this);
    return true;
}

void ShaderProgram::remakeAll()
{
    // Objects keep their addresses and stored uniforms; only the GL side is replaced. Locations
    // are looked up afresh by build, and the values go out at the next use.
    for (ShaderProgram* program : livePrograms())
    {
        // The old name died with the old context and may already be taken in the new one.
        program->m_program = 0;
        if (!program->build())
            log("error: shader %s cannot be made again in the new GL context", program->m_name.c_str());
    }
}

bool ShaderProgram::isInCurrentContext() const
{
    return m_program && glIsProgram(m_program) == GL_TRUE;
}

bool ShaderProgram::build()
{
    const std::string& name = m_name;
    // Both shaders are compiled before either result is checked, so errors in both get logged in
    // one attempt.
    const GLuint vs = compile(GL_VERTEX_SHADER, m_vertexSource, name);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, m_fragmentSource, name);
    if (!vs || !fs)
    {
        // One of the two may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    // Bindings take effect only at linking, so they have to come before glLinkProgram.
    glBindAttribLocation(m_program, kPositionLocation, "a_position");
    glBindAttribLocation(m_program, kColorLocation, "a_color");
    glBindAttribLocation(m_program, kTexCoordLocation, "a_texCoord");
    glLinkProgram(m_program);
    // Attached shaders are only marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        log("error: shader %s does not link: %s", name.c_str(), infoLog(m_program, true).c_str());
        return false;
    }
    // An attribute or uniform that the linked program does not use gets -1. That is no error: use
    // skips such uniforms, and the renderer skips such attributes.
    m_aPosition = glGetAttribLocation(m_program, "a_position");
    m_aTexCoord = glGetAttribLocation(m_program, "a_texCoord");
    m_aColor = glGetAttribLocation(m_program, "a_color");
    m_uProjection = glGetUniformLocation(m_program, "u_projection");
    m_uTexture = glGetUniformLocation(m_program, "u_texture");
    return true;
}

ShaderProgram::~ShaderProgram()
{
    livePrograms().erase(this);
    if (m_program)
        glDeleteProgram(m_program);
}

void ShaderProgram::use(const float* projection) const
{
    // Has to come first, since the glUniform calls act on the program in use. A value stored after
    // this method has run reaches GL only at the next call.
    glUseProgram(m_program);
    if (m_uProjection >= 0)
        glUniformMatrix4fv(m_uProjection, 1, GL_FALSE, projection);
    // The sampler reads texture unit 0, the unit the renderer makes active before it binds
    // pictures.
    if (m_uTexture >= 0)
        glUniform1i(m_uTexture, 0);
    for (const auto& [name, values] : m_uniforms)
    {
        const GLint location = glGetUniformLocation(m_program, name.c_str());
        if (location < 0)
            continue;
        // The number of stored floats picks the GL call.
        switch (values.size())
        {
        case 1:
            glUniform1f(location, values[0]);
            break;
        case 2:
            glUniform2f(location, values[0], values[1]);
            break;
        case 4:
            glUniform4f(location, values[0], values[1], values[2], values[3]);
            break;
        default:
            break;
        }
    }
    // Sent last, so an integer stored under u_texture replaces the unit 0 set above.
    for (const auto& [name, value] : m_intUniforms)
    {
        const GLint location = glGetUniformLocation(m_program, name.c_str());
        if (location >= 0)
            glUniform1i(location, value);
    }
}

} // namespace engine

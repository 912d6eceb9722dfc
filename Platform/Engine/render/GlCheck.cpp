#include "Engine/render/GlCheck.h"

#include "Engine/base/Log.h"

#include <GLES2/gl2.h>

namespace engine
{
namespace
{

// A driver keeps at most one error of each kind; more than this many in a row means a context
// that answers every question with an error, which one line tells as well.
constexpr int kMostErrors = 8;

const char* errorName(GLenum error)
{
    switch (error)
    {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    default:
        return "GL error";
    }
}

} // namespace

int reportGlErrors(const char* call)
{
    int errors = 0;
    for (GLenum error; errors < kMostErrors && (error = glGetError()) != GL_NO_ERROR; ++errors)
        log("error: %s (0x%04x) after %s", errorName(error), error, call);
    return errors;
}

} // namespace engine

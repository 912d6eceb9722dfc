// What the live textures hold in GL memory, mipmaps included, for budgets. How many textures are
// alive is Texture::live().
#pragma once

#include <cstddef>

namespace engine
{

// Bytes of every texture alive now.
size_t textureMemoryBytes();

// Kept by Texture as it uploads and deletes.
void countTextureUpload(size_t bytes);
void countTextureRelease(size_t bytes);

} // namespace engine

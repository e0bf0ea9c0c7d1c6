// stb's PNG reader and writer, compiled once here (they are header-only). Only PNG, only from
// and to memory: the same code in a window and in the browser, where there is no libpng or zlib.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Larger than any texture a GPU takes; a file claiming more is refused before its pixels are
// allocated.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

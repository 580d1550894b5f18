// The implementations of the stb parts the window and the sound use, which Debian ships compiled
// for the native build only. Pictures are decoded by the game's own PNG decoder
// (platform/picture/png_decode.cpp), not by the library's decoder of every format.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_truetype.h>
// stb_vorbis carries its implementation unless told otherwise
#include <stb_vorbis.h>

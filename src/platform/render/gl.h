#pragma once
// OpenGL 3.3 core through the system's library, which exports the entry points itself.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

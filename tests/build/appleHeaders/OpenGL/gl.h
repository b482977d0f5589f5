/* Apple's OpenGL 2.1 header declares what the system's GL/gl.h does. */
#include <GL/gl.h>

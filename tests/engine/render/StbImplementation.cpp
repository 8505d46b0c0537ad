// stb_image for the tests that read written PNGs back.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

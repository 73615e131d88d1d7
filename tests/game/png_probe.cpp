// png-probe FILE [X,Y ...]: prints the image's size, then the colour of the
// pixel at each point (fractions of the width and height) as RRGGBB, one a
// line; exit status 1 when the file is not a readable PNG.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png-probe FILE [X,Y ...]\n");
        return 2;
    }
    cairo_surface_t *surface = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "png-probe: %s: %s\n", argv[1], cairo_status_to_string(cairo_surface_status(surface)));
        cairo_surface_destroy(surface);
        return 1;
    }
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    std::printf("%dx%d\n", width, height);
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        double fx = 0, fy = 0;
        if (std::sscanf(argv[i], "%lf,%lf", &fx, &fy) != 2 || fx < 0 || fx >= 1 || fy < 0 || fy >= 1) {
            std::fprintf(stderr, "png-probe: not a point inside the image: %s\n", argv[i]);
            status = 2;
            continue;
        }
        const int x = static_cast<int>(fx * width), y = static_cast<int>(fy * height);
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t *>(data + y * stride)[x];
        std::printf("%06X\n", pixel & 0xFFFFFFu);
    }
    cairo_surface_destroy(surface);
    return status;
}

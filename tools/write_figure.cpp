// Writes the stand-in soldier made in code as a binary model file:
//   outpost_figure data/models/figure.glb
// The file is kept in the data folder; a test sees that it matches what the code makes.
#include <cstdio>
#include <fstream>

#include "platform/model/figure.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: outpost_figure FILE.glb\n");
        return 2;
    }
    std::vector<uint8_t> b = outpost::model::figure_doc().glb();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) {
        std::fprintf(stderr, "error: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}

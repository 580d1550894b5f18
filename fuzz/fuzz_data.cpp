/*
 * Keeps one scratch folder for the whole process: the first call of scratch_data_dir fills it, and
 * put_data_file overwrites single files in it between inputs.
 */
#include "fuzz_data.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/build_list.h"

namespace outpost::fuzz {
namespace {

namespace fs = std::filesystem;

std::string make_scratch() {
    fs::path base = fs::temp_directory_path() / "outpost-fuzz-XXXXXX";
    std::string tmpl = base.string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    fs::copy(default_data_dir(), tmpl, fs::copy_options::recursive);
    return tmpl;
}

} // namespace

const std::string& scratch_data_dir() {
    // Never freed: the removal at exit still needs the name.
    static const std::string* dir = [] {
        auto* d = new std::string(make_scratch());
        // atexit takes a plain function, so the handler captures nothing and asks for the path
        // again.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch_data_dir(), ec);
        });
        return d;
    }();
    return *dir;
}

void put_data_file(std::string_view relative, std::string_view bytes) {
    fs::path p = fs::path(scratch_data_dir()) / relative;
    // Truncating keeps the tail of a longer earlier input out of this one. The parent folder must
    // already exist.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", p.c_str());
        std::abort();
    }
}

} // namespace outpost::fuzz

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/files/whole_file.h"
#include "platform/files/written_file.h"
#include "support/temp_dir.h"

using namespace outpost;

namespace {

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Only a regular file is read, and only up to its kind's cap: a device or a pipe as a data
// file would otherwise never end (or never begin), and a huge file would fill the memory.
TEST(WholeFile, ReadsRegularFilesUpToTheirKindsCap) {
    test::TempDir dir;
    std::string out, why;
    write(dir.file("a.json"), "{}");
    ASSERT_TRUE(read_whole_file(dir.file("a.json"), FileKind::Data, out, why)) << why;
    EXPECT_EQ(out, "{}");

    write(dir.file("big.txt"), std::string(size_cap(FileKind::Text) + 1, 'x'));
    EXPECT_FALSE(read_whole_file(dir.file("big.txt"), FileKind::Text, out, why));
    EXPECT_EQ(why, "is " + std::to_string(size_cap(FileKind::Text) + 1) + " bytes, more than the " +
                       std::to_string(size_cap(FileKind::Text)) + " a text file may be");
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(read_whole_file(dir.file("big.txt"), FileKind::Data, out, why)) << why;

    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* why;
    } refused[] = {
        {"/dev/zero", "is not a regular file"},
        {dir.file("pipe"), "is not a regular file"}, // opening it alone would wait for a writer
        {dir.path(), "is a folder"},
        {dir.file("missing"), "cannot be read"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(read_whole_file(c.path, FileKind::Model, out, why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
}

TEST(WholeFile, KindsComeFromTheNamesExtension) {
    EXPECT_EQ(kind_of("models/a.glb"), FileKind::Model);
    EXPECT_EQ(kind_of("models/a.gltf"), FileKind::Model);
    EXPECT_EQ(kind_of("audio/a.wav"), FileKind::Sound);
    EXPECT_EQ(kind_of("audio/a.ogg"), FileKind::Sound);
    EXPECT_EQ(kind_of("sprites/a.png"), FileKind::Picture);
    EXPECT_EQ(kind_of("scenes/a.json"), FileKind::Data);
    EXPECT_EQ(kind_of("text/GunUpgrades.txt"), FileKind::Text);
}

// A write that does not fit is a failure with its reason, and leaves no file cut short; a
// device named as the file is never removed.
TEST(WrittenFile, AFullDiskIsAFailureAndLeavesNothingHalfWritten) {
    test::TempDir dir;
    std::string why;
    ASSERT_TRUE(write_whole_file(dir.file("ok.txt"), "whole", why)) << why;
    std::ifstream in(dir.file("ok.txt"));
    std::string back((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(back, "whole");

    EXPECT_FALSE(write_whole_file("/dev/full", std::string(100000, 'x'), why));
    EXPECT_EQ(why, "No space left on device");
    struct stat st {};
    EXPECT_EQ(stat("/dev/full", &st), 0);

    EXPECT_FALSE(write_whole_file(dir.file("no/such/folder.png"), "x", why));
    EXPECT_EQ(why, "No such file or directory");
}

} // namespace

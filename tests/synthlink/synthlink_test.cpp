#include "melodra/synthlink/bufwrite_library.h"
#include "melodra/synthlink/tonegen_library.h"
#include "support/fake_messages.h"
#include "support/temp_folder.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace melodra::synthlink {
namespace {

using melodra::testing::FakeMessages;
using Entry = FakeMessages::Entry;

class SynthLink : public ::testing::Test {
  protected:
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::string path = (folder / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Stage count, then eleven waveforms of period 1 whose every sample is 1000.
    std::vector<uint8_t> table(uint8_t stages) const {
        // Values are two bytes, low byte first, so e8 03 is 1000. table(5) comes to 2 + 11 * (2 +
        // 5 * 2) = 134 bytes.
        std::vector<uint8_t> bytes = {stages, 0};
        for (int waveform = 0; waveform < 11; ++waveform) {
            bytes.insert(bytes.end(), {1, 0});
            for (int stage = 0; stage < stages; ++stage) {
                bytes.insert(bytes.end(), {0xe8, 0x03});
            }
        }
        return bytes;
    }

    melodra::testing::TempFolder folder;
    FakeMessages messages;
    std::vector<int16_t> drone = std::vector<int16_t>(45000);
};

TEST_F(SynthLink, RendersThroughTheProgramFoldersLibrary) {
    ToneGenLibrary tonegen(PROGRAM_FOLDER, messages);
    std::string tableFile = write("t.tbn", table(5));
    std::string droneFile = write("d.wav", std::vector<uint8_t>(44 + 2000, 0));
    ASSERT_EQ(tonegen.rdtbsrbn16(tableFile.c_str(), droneFile.c_str(), drone.data(), 4, 0), 0);
    std::vector<int32_t> block = {151, 0, 2616, 1600, 149};
    std::vector<int16_t> out(100000);
    std::vector<int16_t> beats(5000);
    int32_t pattern[] = {1};
    int32_t sounds[] = {0, 0, 0, 0};
    EXPECT_EQ(tonegen.dwrblk16bin(block.data(), out.data(), 200000, drone.data(), beats.data(),
                                  11025, 4, 0, 0, nullptr, nullptr, 0, 14112.0f, pattern, "",
                                  sounds, sounds, sounds, 0, 1, 0),
              11025);
    EXPECT_EQ(out[10969], 1000); // the phrase's fade-out begins after it
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(SynthLink, LibraryMessagesReachMessagesWithTheirTitles) {
    ToneGenLibrary tonegen(PROGRAM_FOLDER, messages);
    std::string tableFile = write("t.tbn", table(1));
    std::string droneFile = write("d.wav", std::vector<uint8_t>(44 + 2000, 0));
    std::string shortDrone = write("s.wav", std::vector<uint8_t>(50, 0));
    EXPECT_EQ(tonegen.rdtbsrbn16(tableFile.c_str(), droneFile.c_str(), drone.data(), 3, 0), -50);
    // The table still has the single stage that gave -50 above, so -40 also shows that a drone
    // file of 50 bytes is reported in place of the stage count.
    EXPECT_EQ(tonegen.rdtbsrbn16(tableFile.c_str(), shortDrone.c_str(), drone.data(), 3, 0), -40);

    BufWriteLibrary bufwrite(PROGRAM_FOLDER, messages);
    // The folder "missing" is not created, so the output file cannot be opened.
    std::string badPath = (folder / "missing" / "x.wav").string();
    EXPECT_EQ(bufwrite.writebuffile("ab", badPath.c_str(), 2, "a+b"), -1);
    // Comparing the whole list also fixes the order of the messages and rules out extra ones.
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{"numtb 1", "", std::nullopt},
                                  {"SrFile Err,", " ", std::nullopt},
                                  {"Unable to open output file " + badPath, "", std::nullopt}}));
}

TEST_F(SynthLink, BufWriteEntryPointsAreBound) {
    BufWriteLibrary bufwrite(PROGRAM_FOLDER, messages);
    std::string path = (folder / "out.txt").string();
    EXPECT_EQ(bufwrite.writestrfile("sa", path.c_str(), "w"), 2);
    // Mode "a+b" appends to the two bytes written above, hence the size of 4; a truncating open
    // would leave 2.
    EXPECT_EQ(bufwrite.writebuffile("ri", path.c_str(), 2, "a+b"), 2);
    EXPECT_EQ(std::filesystem::file_size(path), 4u);
    int16_t source[] = {5, 6};
    int16_t destination[] = {0, 0};
    EXPECT_EQ(bufwrite.fillbuff(destination, source, 2), 2);
    // The second element shows that the count of 2 means samples: two bytes would have filled only
    // the first.
    EXPECT_EQ(destination[1], 6);
}

TEST(LibraryExports, CarryTheirDocumentedNames) {
    struct Library {
        const char* file;
        std::vector<const char*> names;
    };
    for (const Library& library :
         {Library{"libtonegen.so", {"rdtbsrbn16", "dwrblk16bin", "tonegen_set_message_handler",
                                    "wtb",        "numtb",       "tblsize",
                                    "freqdim",    "srlen",       "tailbuf",
                                    "datapos",    "freq",        "dur",
                                    "trans",      "sampstdur",   "sampsttr",
                                    "sampsttbl",  "sampstdif",   "srcnt",
                                    "absampos",   "ltalpt",      "curaksh",
                                    "curTalSound"}},
          Library{"libbufwrite.so",
                  {"writestrfile", "writebuffile", "fillbuff", "bufwrite_set_message_handler"}}}) {
        // The file name is joined on directly, so PROGRAM_FOLDER has to end in a slash. RTLD_NOW
        // resolves undefined functions at once, so an unmet dependency fails here and not at a
        // later call.
        void* handle = dlopen((std::string(PROGRAM_FOLDER) + library.file).c_str(), RTLD_NOW);
        // Stops before dlsym, since a null handle can make it search the whole process instead of
        // this library.
        ASSERT_NE(handle, nullptr) << library.file;
        for (const char* name : library.names) {
            // The lookup is by plain name, so a function exported under a mangled C++ name would
            // not be found.
            EXPECT_NE(dlsym(handle, name), nullptr) << library.file << " " << name;
        }
        dlclose(handle);
    }
}

TEST_F(SynthLink, MissingLibraryIsReportedOnceByItsFileName) {
    // This folder is never created. The closing slash matters because the messages are searched
    // for elsewhere + file name.
    std::string elsewhere = (folder / "empty").string() + "/";
    ToneGenLibrary tonegen(elsewhere, messages);
    std::vector<int32_t> block = {149};
    EXPECT_EQ(tonegen.rdtbsrbn16("a", "b", drone.data(), 0, 0), notLoaded);
    // A second call on the same wrapper must fail again without a second message: three failing
    // calls on two wrappers leave two entries.
    EXPECT_EQ(tonegen.dwrblk16bin(block.data(), nullptr, 0, nullptr, nullptr, 11025, 0, 0, 0,
                                  nullptr, nullptr, 0, 0.0f, nullptr, "", nullptr, nullptr, nullptr,
                                  0, 0, 0),
              notLoaded);
    BufWriteLibrary bufwrite(elsewhere, messages);
    EXPECT_EQ(bufwrite.writebuffile("ab", "x", 2, "a+b"), notLoaded);
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_NE(messages.entries[0].text.find(elsewhere + "libtonegen.so"), std::string::npos);
    EXPECT_NE(messages.entries[1].text.find(elsewhere + "libbufwrite.so"), std::string::npos);
}

} // namespace
} // namespace melodra::synthlink

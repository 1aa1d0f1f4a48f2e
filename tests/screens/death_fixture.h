#pragma once
// The end-of-game screens on the start-up fixture library (two races, two classes) with the
// game's own tombstone files, an empty user data folder holding the score file, a known
// character and an inventory of its own.
#include <memory>
#include <string>
#include <vector>

#include "objects/object_record.h"
#include "screen_fixture.h"
#include "screens/scores.h"
#include "support/test_library.h"

// While alive, writes that would grow a file past the byte count fail (as on a full disk).
class file_size_limit {
public:
    explicit file_size_limit(unsigned long bytes);
    ~file_size_limit();
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

private:
    unsigned long saved_soft_limit;
    void (*saved_handler)(int);
};

class DeathTest : public ScreenTest {
public:
    // A stored record with these points, name and cause, the rest from the known character.
    static score_record scored(long points, const char* name, const char* cause = "a rat");

protected:
    void SetUp() override;
    void TearDown() override;

    // Hero, a male Mole folk (race 1) Lamplighter (class 1) of level 12, at depth 3.
    static void make_known_character();
    // Reopens the score file on its current contents (the fixture keeps it open).
    void reopen_score_file() const;
    // Nothing on the message line, as after a key has answered it.
    static void fresh_message_line();
    // As when no score file could be opened.
    static void close_score_file();
    std::string score_path() const { return lib->home + "/scores.raw"; }
    std::string read_score_bytes() const { return read_file(score_path()); }
    static std::string read_file(const std::string& path);
    static void write_file(const std::string& path, const std::string& bytes);
    void write_scores(const std::vector<score_record>& records) const;
    // The names of the stored records, best first.
    static std::vector<std::string> stored_names();

    std::unique_ptr<test_library> lib;
    object slots[inventory_size] = {};

private:
    object* saved_inventory = nullptr;
};

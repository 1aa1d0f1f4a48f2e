// The readers of the files a game keeps in the user data folder: the savefile (its decoded
// bytes, past the sums), the score file and the bones files, on the game's own library and
// a headless term. Every input starts from the game as start-up left it.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "data/alloc_tables.h"
#include "data/chosen_records.h"
#include "data/record_cache.h"
#include "data/records.h"
#include "data/startup.h"
#include "foundation/errors.h"
#include "foundation/files.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "frontend/headless_term.h"
#include "frontend/key_script.h"
#include "interface/message_line.h"
#include "game/disturb.h"
#include "game/game_entry.h"
#include "game/game_start.h"
#include "game/game_state.h"
#include "interface/game_link.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/options.h"
#include "interface/pending_work.h"
#include "interface/player_record.h"
#include "monsters/ghosts.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_recall.h"
#include "monsters/monster_races.h"
#include "objects/artifact_names.h"
#include "objects/autoinscriptions.h"
#include "objects/flavours.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/squelch.h"
#include "objects/store_record.h"
#include "platform/clock.h"
#include "savefile/save_codec.h"
#include "savefile/save_reader.h"
#include "savefile/save_writer.h"
#include "savefile/savefile.h"
#include "screens/birth.h"
#include "screens/notes.h"
#include "screens/scores.h"
#include "screens/screen_commands.h"
#include "world/level_grids.h"
#include "world/view.h"
#include "fuzz/readers.h"
#include "fuzz_support.h"

namespace {

// Shared by all the readers here; its script supplies their keys and its end hook reports a reader
// that wants more.
headless_term screen{};
bool game_ready = false;
// Empty until the folder exists. It is declared before the remover so that it is destroyed after
// it and can still be read there.
std::string home;

// The user data folder goes when the program ends.
struct home_remover {
    ~home_remover() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        if (!home.empty()) std::filesystem::remove_all(home, ignored);
    }
} remove_home_at_exit;

template <typename T>
void save_copy(std::vector<uint8_t>& out, const T* from, size_t count) {
    // Copying raw bytes out and back is only valid for such types.
    static_assert(std::is_trivially_copyable_v<T>);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(from);
    out.assign(p, p + sizeof(T) * count);
}
template <typename T>
void restore_copy(T* to, const std::vector<uint8_t>& from) {
    // The length comes from the saved copy, not from a present count, so an input that changed a
    // count cannot change how much is restored. The target must still have room for that many
    // bytes.
    std::memcpy(static_cast<void*>(to), from.data(), from.size());
}
template <typename T>
bool same_as(const T* now, const std::vector<uint8_t>& was) {
    // The comparison is of raw bytes, so any field counts, even one that has no meaning for the
    // check. Fields allowed to differ must be set equal first, as require_unchanged does.
    return std::memcmp(static_cast<const void*>(now), was.data(), was.size()) == 0;
}

// The game's tables (other readers of the same program point these at their own) and what
// a game changes of the game as start-up left it.
struct game_baseline {
    // Only the addresses are kept in these five pointers; the data files' contents are copied into
    // records.
    limits_record* limits;
    terrain* terrains;
    object_kind* kinds;
    monster_race* races;
    flavor* flavors;
    std::vector<uint8_t> records[data_file_kind_count];
    std::vector<char> artifact_names;  // the name block the artifact records point into
    std::vector<uint8_t> player, options, random, lore, notes, quests, inventory, stores, names, squelch;
    uint8_t quick_mode, autosave;
    int16_t autosave_frequency;
} baseline;

// Must run after the game's data is loaded and before the first restore_baseline, which relies on
// every copy made here. Whatever the game holds at this moment becomes the starting point of each
// input.
void take_baseline() {
    baseline.limits = limits;
    baseline.terrains = terrain_table;
    baseline.kinds = object_kind_table;
    baseline.races = monster_race_table;
    baseline.flavors = flavor_table;
    for (int id = 0; id < data_file_kind_count; id++) {
        const data_file_header& h = data_file_headers[id];
        save_copy(baseline.records[id], static_cast<const uint8_t*>(h.records), h.records_size);
    }
    const data_file_header& names = data_file_headers[data_artifact];
    baseline.artifact_names.assign(names.names, names.names + names.name_size);
    save_copy(baseline.player, player, 1);
    save_copy(baseline.options, options, 1);
    save_copy(baseline.random, &random_state, 1);
    save_copy(baseline.lore, monster_lore, static_cast<size_t>(limits->monster_race_count));
    save_copy(baseline.notes, note_list, note_list_size);
    save_copy(baseline.quests, quest_list, quest_count);
    save_copy(baseline.inventory, inventory, inventory_size);
    save_copy(baseline.stores, stores, store_count);
    save_copy(baseline.names, random_artifact_names, invented_artifact_slots);
    save_copy(baseline.squelch, quality_squelch_levels, quality_group_count);
    baseline.quick_mode = random_quick_mode;
    baseline.autosave = autosave_enabled;
    baseline.autosave_frequency = autosave_frequency;
}

// Keys for whatever a reader waits on: any key but escape goes on, escape leaves.
void feed_keys(const char* text) {
    char error[200];
    screen.script = key_script{};
    fuzz_require(parse_key_script(text, std::strlen(text), &screen.script, error, sizeof error) == 0, "set-up", error);
    // Without the rewind, the new keys would be read from where the last script stopped.
    screen.script_next = 0;
}

// Our term is the main one while a reader runs; the others' terms come back after.
struct on_game_term {
    // The terms are noted when the object is declared, so it must come before restore_baseline or
    // headless_open puts ours in place. The destructor then also covers the early returns.
    term* main = term_table[0];
    term* current = current_term;
    ~on_game_term() {
        term_table[0] = main;
        // With no term current before, the pointer is cleared directly instead of making a null
        // term current.
        if (current) term_make_current(current);
        else current_term = nullptr;
    }
};

// Back to the game as start-up left it, on our term with our hooks.
void restore_baseline() {
    term_table[0] = &screen.main;  // input is read from the main term
    term_make_current(&screen.main);
    limits = baseline.limits;
    terrain_table = baseline.terrains;
    object_kind_table = baseline.kinds;
    monster_race_table = baseline.races;
    flavor_table = baseline.flavors;
    warning_hook = [](const char*) {};
    // The finding aborts, so a fatal error never returns into game code that expects to have
    // stopped. A null text is replaced because the report prints it as a string.
    fatal_error_hook = [](const char* text) { fuzz_finding("a game reader", text ? text : "stopped"); };
    data_message_hook = show_message;
    // The records are copied back in place, so pointers into them stay valid. Each block must
    // still be at least as large as it was at the baseline.
    for (int id = 0; id < data_file_kind_count; id++)
        std::memcpy(data_file_headers[id].records, baseline.records[id].data(), baseline.records[id].size());
    restore_copy(player, baseline.player);
    restore_copy(options, baseline.options);
    restore_copy(&random_state, baseline.random);
    restore_copy(monster_lore, baseline.lore);
    restore_copy(note_list, baseline.notes);
    restore_copy(quest_list, baseline.quests);
    restore_copy(inventory, baseline.inventory);
    restore_copy(stores, baseline.stores);
    restore_copy(random_artifact_names, baseline.names);
    restore_copy(quality_squelch_levels, baseline.squelch);
    data_file_header& names = data_file_headers[data_artifact];
    // A game can replace this block with one of another size, so it is freed and made again at the
    // baseline's size. The artifact records, already restored above, refer to places in it, so the
    // two must be restored together.
    release_memory(names.names);
    names.names = allocate_array<char>(baseline.artifact_names.size());
    std::memcpy(names.names, baseline.artifact_names.data(), baseline.artifact_names.size());
    names.name_size = names.name_capacity = static_cast<uint32_t>(baseline.artifact_names.size());
    random_quick_mode = baseline.quick_mode;
    autosave_enabled = baseline.autosave;
    autosave_frequency = baseline.autosave_frequency;
    release_message_log();
    allocate_message_log();
    // Releasing the table drops the texts the last input interned. "on sale" goes in first, so it
    // takes the same place for every input.
    release_intern_table();
    allocate_intern_table();
    intern_text("on sale");
    reset_autoinscriptions();
    clear_monster_list();
    reset_object_list();
    forget_loaded_ghost_races();
    level_ready = 0;
    character_ready = 0;
    notes_opening_line[0] = '\0';
    // require_unchanged takes turn 0, no ready level and no monsters as the sign of an untouched
    // level, so these resets and that check must agree.
    game_turn = last_level_turn = 0;
    level_feeling = level_rating = 0;
    level_is_special = 0;
    bones_number = level_theft_count = monster_trap_count = glyph_count = 0;
    flavour_seed = town_layout_seed = 0;
    ghost_name[0] = ghost_speech_text[0] = '\0';
    ghost_race = 0;
    ghost_spoke = 0;
    ghost_speech_type = 0;
    save_time = 0;
    save_count = savefile_lives = 0;
    savefile_header_reserved = 0;
    character_saved = reuse_dead_character = 0;
    // read_savefile restores the baseline before each of its two loads, so both saves start from
    // the same values here and can be compared byte for byte.
    savefile_seam = {1, 1767225600, true};
    new_score_slot = -1;
    // A reader that asks for more keys than it was fed becomes a finding instead of a hang.
    // Readers that wait must therefore call feed_keys after this.
    screen.script_end_hook = [](headless_term*) { fuzz_finding("a game reader", "it waited past its keys"); };
}

// A refused file leaves the game as it was (the redraws its shown reason asks for aside).
void require_unchanged(const char* reader) {
    const player_record* was = reinterpret_cast<const player_record*>(baseline.player.data());
    // Both flag fields are overwritten before the list below is built, because its comparisons run
    // during initialisation and compare the whole player record.
    player->redraw_flags = was->redraw_flags;
    player->subwindow_flags = was->subwindow_flags;
    const struct {
        bool same;
        const char* what;
    } parts[] = {
        {same_as(player, baseline.player), "a refused file changed the player"},
        {same_as(options, baseline.options), "a refused file changed the options"},
        {same_as(&random_state, baseline.random), "a refused file changed the generator"},
        {same_as(monster_lore, baseline.lore), "a refused file changed the monster lore"},
        {same_as(inventory, baseline.inventory), "a refused file changed the pack"},
        {same_as(stores, baseline.stores), "a refused file changed the stores"},
        {same_as(quest_list, baseline.quests), "a refused file changed the quests"},
        {same_as(note_list, baseline.notes), "a refused file changed the notes"},
        {game_turn == 0 && !level_ready && monster_count == 0, "a refused file changed the level"},
    };
    // All the comparisons are already made; the first part that differs is the one reported.
    for (const auto& part : parts) fuzz_require(part.same, reader, part.what);
    for (int id = 0; id < data_file_kind_count; id++) {
        fuzz_require(std::memcmp(data_file_headers[id].records, baseline.records[id].data(),
                                 baseline.records[id].size()) == 0,
                     reader, "a refused file changed a data file's records");
    }
}

}  // namespace

void set_up_game_readers() {
    // Set-up is done once per process; a second run would make another folder and take a baseline
    // from a used game.
    if (game_ready) return;
    on_game_term game_term;
    platform_use_virtual_clock({2026, 1, 1, 0, 0, 0});
    fuzz_require(headless_open(&screen, 80, 24) == 0, "set-up", "no headless term");
    // It has to be a writable array, since mkdtemp replaces the X's in place with the name it
    // made.
    char folder[] = "/tmp/cryptward-fuzz-XXXXXX";
    fuzz_require(mkdtemp(folder) != nullptr, "set-up", "no user data folder");
    // From here on the folder is deleted at exit, even if no reader ever runs.
    home = folder;
    use_user_data_folder(folder);
    build_lib_paths(CW_SOURCE_LIB "/");
    fuzz_require(use_cache_folder((home + "/data").c_str()), "set-up", "no cache folder");
    std::filesystem::create_directories(home + "/bone");
    // The hooks and keys must be in place before init_game_data, so that a stop or a wait during
    // start-up is reported under "set-up". restore_baseline later installs the readers' own hooks.
    warning_hook = [](const char*) {};
    fatal_error_hook = [](const char* text) { fuzz_finding("set-up", text ? text : "stopped"); };
    screen.script_end_hook = [](headless_term*) { fuzz_finding("set-up", "start-up waited for a key"); };
    feed_keys("\\e\\e\\e\\e");
    init_game_data();
    build_view_tables();
    // Set before the baseline is taken, so every restore keeps it.
    options->option_values[opt_auto_more] = 1;  // messages never wait for a key
    take_baseline();
    game_ready = true;
}

// ---- The savefile ---------------------------------------------------------------------------

namespace {

// What the game does with a loaded character before play, then a whole redraw.
void bring_into_play() {
    // Both loads in read_savefile go through these same steps before saving. A step done for only
    // one of them could make the two saves differ without any fault in the loader.
    build_view_tables();
    assign_flavours();
    restore_default_visuals();
    build_artifact_lists();
    point_player_records();
    character_ready = 1;
    keep_player_in_panel();
    // The flag only requests the work; process_update_flags does it, so the view is current before
    // the redraw.
    player->update_flags |= update_recompute_view;
    process_update_flags();
    cmd_redraw_screen();
    term_refresh();
}

// The whole game as the next save writes it.
std::vector<uint8_t> saved_game() {
    std::vector<uint8_t> file;
    encode_savefile(file);
    std::vector<uint8_t> plain;
    // The length is checked first so that decoding is not given less than the prefix, version and
    // sums.
    fuzz_require(file.size() >= save_prefix_and_version_bytes + save_checksum_bytes, "savefile", "a save too short");
    // The save goes through the encoder and back, so the caller compares plain bytes and the sums
    // are tested on the way.
    fuzz_require(decode_savefile(file.data(), file.size(), plain) == save_checksums_match, "savefile",
                 "a save whose sums do not match");
    return plain;
}

}  // namespace

// The decoded bytes of a savefile, as the loader has them once both sums match.
void read_savefile(const uint8_t* data, size_t size) {
    on_game_term game_term;
    restore_baseline();
    // A dead character's questions: its details ('y', then escape) and no new character.
    feed_keys("y\\e\\e\\e\\e\\e\\e\\e\\e\\e\\e\\e\\e\\e\\e\\e\\en\\e");
    std::vector<uint8_t> plain(data, data + size);
    // The sums are passed in as already matching. Changed bytes would otherwise nearly always be
    // turned away there, and the parsing behind them would hardly be reached.
    if (!load_decoded_savefile(plain.data(), plain.size(), save_checksums_match)) {
        require_unchanged("savefile");
        return;
    }
    if (!character_saved) return;  // a dead character, put aside for a new one
    bring_into_play();
    // Saved again, the game loads again and saves to the same bytes.
    std::vector<uint8_t> first = saved_game();
    // Starting over keeps anything the first load left in memory from hiding a value that the save
    // failed to carry.
    restore_baseline();
    // The first load left a living character, so the second must as well; a dead one here counts
    // as a failure.
    fuzz_require(load_decoded_savefile(first.data(), first.size(), save_checksums_match) && character_saved,
                 "savefile", "a saved game does not load");
    bring_into_play();
    std::vector<uint8_t> second = saved_game();
    if (second != first) {
        // Ends at the first differing byte, or at the shorter length when one save is the start of
        // the other: saves of 100 and 120 bytes that agree throughout the first 100 report byte
        // 100.
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) at++;
        std::string what = "a saved game loads into another game (its saves differ at byte " + std::to_string(at) + ")";
        fuzz_finding("savefile", what.c_str());
    }
}

// ---- The score file -------------------------------------------------------------------------

namespace {

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> file_bytes(const char* path) {
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(path, "rb")) {
        // An int, so that a byte of 0xFF is not taken for the end of the file.
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

// Replaces whatever the path held, so nothing of an earlier input remains behind a shorter one.
void write_file(const char* path, const uint8_t* data, size_t size, const char* reader) {
    std::FILE* f = std::fopen(path, "wb");
    fuzz_require(f != nullptr, reader, "the input file cannot be made");
    fuzz_require(size == 0 || std::fwrite(data, 1, size, f) == size, reader, "the input file cannot be written");
    std::fclose(f);
}

}  // namespace

// The score file: listed whole, the preview of the living player, and a death entered.
void read_score_file(const uint8_t* data, size_t size) {
    on_game_term game_term;
    restore_baseline();
    char path[1024];
    fuzz_require(score_file_path(path, sizeof path), "score", "no score file path");
    write_file(path, data, size, "score");
    score_file_handle = open_raw_file(path, 1);
    fuzz_require(score_file_handle >= 0, "score", "the score file cannot be opened");
    const char* pages = "\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s\\s";
    // The script is filled again before each screen, so one that uses many keys does not leave the
    // next one short.
    feed_keys(pages);
    show_score_list(0, score_record_limit, 3, nullptr);
    feed_keys(pages);
    show_score_preview();

    // A death goes in its place; every whole record before stays, in order.
    const size_t whole = std::min<size_t>(size / sizeof(score_record), score_record_limit);
    // The experience depends on the input's size alone, so a repeated input gives the same run:
    // 1,000 bytes give 97,000, and 1,031 bytes give 7.
    player->peak_experience = static_cast<int32_t>(size * 97 % 100000);
    score_record entry;
    build_score_record(&entry, "Jan  1 26", "a falling rock");
    new_score_slot = insert_score_record(&entry);
    // The file is read afresh through its path, so the checks see what was really stored.
    std::vector<uint8_t> after = file_bytes(path);
    const uint8_t* stored = after.data();
    if (new_score_slot < 0) {
        // A death may be left out only when the list is already full, and then the file must be
        // untouched, including any bytes after the last whole record.
        fuzz_require(whole == score_record_limit, "score", "a death left out of a file with room");
        fuzz_require(after.size() == size && (!size || std::memcmp(stored, data, size) == 0), "score",
                     "a death left out changed the file");
    } else {
        const size_t slot = static_cast<size_t>(new_score_slot);
        // The list grows by one unless it is full, when the last record drops off. The exact size
        // check below also means that an unfinished tail must be gone.
        const size_t count = std::min<size_t>(whole + 1, score_record_limit);
        fuzz_require(after.size() == count * sizeof(score_record), "score", "the file lost or gained records");
        fuzz_require(slot <= whole && std::memcmp(stored + slot * sizeof entry, &entry, sizeof entry) == 0, "score",
                     "the new record is not in its place");
        fuzz_require(std::memcmp(stored, data, slot * sizeof entry) == 0, "score", "a record above it changed");
        // Old records from the slot on must have moved down by one. With 3 whole records and slot
        // 1, count is 4, so 2 records are compared: new 2 and 3 against old 1 and 2.
        fuzz_require(std::memcmp(stored + (slot + 1) * sizeof entry, data + slot * sizeof entry,
                                 (count - slot - 1) * sizeof entry) == 0,
                     "score", "a record below it changed");
    }
    feed_keys(pages);
    // Shown while new_score_slot still names the entry and the handle is open; both are put back
    // only afterwards.
    show_top_scores();
    close_raw_file(score_file_handle);
    score_file_handle = -1;
    new_score_slot = -1;
}

// ---- The bones files ------------------------------------------------------------------------

namespace {

// The search starts at 1, which leaves 0 free to mean that no race has the ghost flag.
int first_ghost_race() {
    for (int r = 1; r < limits->monster_race_count; r++)
        if (monster_race_table[r].flags2 & mon2_PLAYER_GHOST) return r;
    return 0;
}

void require_sound_ghost() {
    // The search for the zero is bounded by the array, so it comes before any use as a string. A
    // name must also have at least one character, while a speech may be empty.
    fuzz_require(std::memchr(ghost_name, 0, sizeof ghost_name) && ghost_name[0], "bones", "a ghost name not closed");
    fuzz_require(std::memchr(ghost_speech_text, 0, sizeof ghost_speech_text) != nullptr, "bones",
                 "a ghost speech not closed");
}

}  // namespace

// A bones file, for a saved level's ghost and for a new level's.
void read_bones_file(const uint8_t* data, size_t size) {
    on_game_term game_term;
    restore_baseline();
    // Looked up after the restore, so that the game's own race table is searched and not another
    // reader's.
    const int race = first_ghost_race();
    fuzz_require(race > 0, "bones", "the library has no ghost race");
    // The number in the name has to match the depth and the bones_number set below, or the input
    // would not be the file that is read.
    const std::string path = home + "/bone/bone.012";
    write_file(path.c_str(), data, size, "bones");
    player->current_depth = 12;
    // A saved ghost reads only its own file.
    bones_number = 12;
    monster ghost{};
    // The input may be any bytes at all, yet a saved ghost must still be set up: a refusal is a
    // finding here, unlike for a new ghost below.
    fuzz_require(read_bones_into_ghost(race, &ghost, true), "bones", "a saved ghost refused");
    require_sound_ghost();
    // These keys serve both recalls, as the script is not filled again before the second.
    feed_keys("\\e\\e\\e\\e");
    show_monster_recall(race);
    term_refresh();
    // A new level's ghost: this file is the first tried.
    bones_number = 0;
    monster fresh{};
    if (read_bones_into_ghost(race, &fresh, false)) {
        require_sound_ghost();
        fuzz_require(bones_number > 0, "bones", "a ghost read without its file's number");
        show_monster_recall(race);
        term_refresh();
        // The name and speech are passed as arguments, not as the format, so a percent sign in the
        // file is printed and not interpreted.
        show_message_formatted("%^s says: '%s'", ghost_name, ghost_speech_text);
        undo_ghost_setup();
    }
    // Removed so that a later input does not find this bones file.
    std::remove(path.c_str());
}

/*
 * Turns hand-drawn text into a playable level in two stages. Parsing splits the text into lines,
 * reads the legend and then the rows into a level_map_record, and touches no level data; the race
 * check then needs the loaded races. Building paints the record over solid permanent rock, one
 * grid at a time, with terrain first and then light, object, artifact and monster, and puts the
 * player down last. Text errors stop the parse with a line number, while things that cannot be
 * placed during the build are skipped and the level is still finished.
 */
#include "world/level_map.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "monsters/monster_list.h"
#include "data/object_records.h"
#include "data/records.h"
#include "monsters/monster_races.h"
#include "monsters/monster_record.h"
#include "objects/drops.h"
#include "objects/generate.h"
#include "objects/kind_allocation.h"
#include "objects/object_core.h"
#include "objects/object_kinds.h"
#include "objects/object_record.h"
#include "platform/files.h"
#include "world/level_layers.h"

const level_map_record* pending_level_map = nullptr;
void (*level_map_refusal_hook)(const char* reason) = nullptr;

namespace {

constexpr size_t level_map_file_limit = 1 << 20;

// A line of the text: its start and length, without the line break.
struct text_line {
    // Points into the caller's text, which must outlive the line; no null byte ends it, so length
    // is the limit.
    const char* start;
    size_t length;
};

std::vector<text_line> split_lines(const char* text, size_t length) {
    std::vector<text_line> lines;
    size_t begin = 0;
    // Runs one step past the text so that a last line without a line break is closed too.
    for (size_t i = 0; i <= length; i++) {
        if (i < length && text[i] != '\n') continue;
        size_t end = i;
        // Drops the carriage return of a CR LF break; the comparison with begin keeps an empty
        // line from looking at the character before it.
        if (end > begin && text[end - 1] == '\r') end--;
        // What follows the last break counts when it is not empty: "a\n" is one line, while
        // "a\n\n" is two, the second empty.
        if (i < length || end > begin) lines.push_back({text + begin, end - begin});
        begin = i + 1;
    }
    return lines;
}

// A whole decimal number in low..high, read from *at up to a stop character or the end.
bool read_number(const char*& at, const char* end, long low, long high, long* value) {
    // strtol would also take leading spaces and a plus sign; this test refuses them.
    if (at >= end || !((*at >= '0' && *at <= '9') || *at == '-')) return false;
    char digits[16];
    size_t n = 0;
    // At most 15 characters are taken. The rest of a longer run stays unread, and the caller then
    // fails on it where it expects a separator or the end.
    while (at < end && n + 1 < sizeof digits && ((*at >= '0' && *at <= '9') || (n == 0 && *at == '-')))
        digits[n++] = *at++;
    digits[n] = '\0';
    char* stop = nullptr;
    errno = 0;
    long v = std::strtol(digits, &stop, 10);
    // A lone '-' converts to nothing and leaves stop on it, so it is refused here, as is a value
    // too big for long, through errno.
    if (*stop || errno || v < low || v > high) return false;
    *value = v;
    return true;
}

bool expect_char(const char*& at, const char* end, char c) {
    if (at >= end || *at != c) return false;
    at++;
    return true;
}

// "X=F", "X=F,T:S:P:N", "X=F,aN" or "X=F,mR[:awake][:hpN]", each perhaps followed by ":dark".
bool parse_legend_line(const text_line& line, level_map_symbol* out) {
    const char* at = line.start;
    const char* end = line.start + line.length;
    if (line.length < 3 || at[1] != '=') return false;
    // Filled locally and copied out at the end, so a refused line leaves *out as it was.
    level_map_symbol s{};
    constexpr char dark_suffix[] = ":dark";
    constexpr size_t dark_length = sizeof dark_suffix - 1;
    // The suffix is cut off first, so the forms below need not know of it. The shortest match is
    // "X=1:dark", 8 characters against a bound of 7, which leaves at least one character for the
    // feature.
    if (line.length > dark_length + 2 && std::memcmp(end - dark_length, dark_suffix, dark_length) == 0) {
        s.dark = true;
        end -= dark_length;
    }
    s.symbol = at[0];
    at += 2;
    long v = 0;
    if (!read_number(at, end, 0, 255, &v)) return false;
    s.feature = static_cast<uint8_t>(v);
    if (at < end) {
        if (!expect_char(at, end, ',')) return false;
        // The character after the comma picks the form: 'm' a monster, 'a' an artifact, anything
        // else must be the four object numbers.
        if (at < end && *at == 'm') {
            at++;
            if (!read_number(at, end, 1, 65535, &v)) return false;
            s.race = static_cast<uint16_t>(v);
            constexpr char awake_word[] = ":awake";
            constexpr size_t awake_length = sizeof awake_word - 1;
            // The remaining length is tested before the comparison because the text may end here.
            // The order of the extras is fixed: in "X=1,m5:hp9:awake" the ":awake" stays unread
            // and the line is refused.
            if (static_cast<size_t>(end - at) >= awake_length && std::memcmp(at, awake_word, awake_length) == 0) {
                s.awake = true;
                at += awake_length;
            }
            // More than 3 characters must remain, so at least one follows ":hp".
            if (end - at > 3 && std::memcmp(at, ":hp", 3) == 0) {
                at += 3;
                if (!read_number(at, end, 1, 32767, &v)) return false;
                s.hit_points = static_cast<int16_t>(v);
            }
        } else if (at < end && *at == 'a') {
            at++;
            if (!read_number(at, end, 1, 65535, &v)) return false;
            s.artifact = static_cast<uint16_t>(v);
        } else {
            long tval = 0, sval = 0, pval = 0, number = 0;
            if (!read_number(at, end, 1, 255, &tval) || !expect_char(at, end, ':') ||
                !read_number(at, end, 0, 255, &sval) || !expect_char(at, end, ':') ||
                !read_number(at, end, -32768, 32767, &pval) || !expect_char(at, end, ':') ||
                !read_number(at, end, 1, 99, &number))
                return false;
            s.has_object = true;
            s.tval = static_cast<uint8_t>(tval);
            s.sval = static_cast<uint8_t>(sval);
            s.pval = static_cast<int16_t>(pval);
            s.number = static_cast<uint8_t>(number);
        }
    }
    // Leftover characters refuse the whole line, so a misspelt extra is not silently dropped.
    if (at != end) return false;
    *out = s;
    return true;
}

bool is_built_in_symbol(char c) { return c == '.' || c == '#' || c == '@' || c == ' '; }

// Null for a symbol without a legend entry, the built-in ones included. Parsing refuses
// duplicates, so the first match is the sole one.
const level_map_symbol* find_symbol(const level_map_record& map, char c) {
    for (int i = 0; i < map.legend_count; i++)
        if (map.legend[i].symbol == c) return &map.legend[i];
    return nullptr;
}

// Returns false so that callers can report and leave in one statement; a reason too long for the
// buffer is cut.
bool fail(char* error, size_t size, int line, const char* reason) {
    std::snprintf(error, size, "line %d: %s", line, reason);
    return false;
}

// Artifact N on the grid, made as generation makes it; false with the reason when it cannot be.
bool place_map_artifact(const level_map_symbol& entry, int row, int column, char* reason, size_t size) {
    const int a = entry.artifact;
    // Null both when the limits are not loaded and when the number is past the table. The tests
    // below check for null before they look into the record.
    const artifact* art = limits && a < limits->artifact_count ? artifact_record(a) : nullptr;
    const int kind = art && art->name ? lookup_kind_quietly(art->tval, art->sval) : 0;
    if (!art) std::snprintf(reason, size, "line %d: artifact %d is past the table", entry.line, a);
    else if (!art->name || !kind) std::snprintf(reason, size, "line %d: artifact %d has no record", entry.line, a);
    else if (art->created) std::snprintf(reason, size, "line %d: artifact %d is made already", entry.line, a);
    if (!art || !art->name || !kind || art->created) return false;
    object obj{};
    init_object_from_kind(&obj, kind);
    obj.artifact = static_cast<uint8_t>(a);
    enchant_new_object(&obj, generation_level, false, false, false);
    add_to_floor_pile(row, column, &obj);
    return true;
}

}  // namespace

// The record is cleared first and filled as lines are accepted, so after a failure it holds the
// part read so far and must not be built. The depth is not part of the text and stays 0 for the
// caller to set.
bool parse_level_map(const char* text, size_t length, level_map_record* map, char* error, size_t error_size) {
    *map = level_map_record{};
    std::vector<text_line> lines = split_lines(text, length);
    size_t first_row = 0;
    for (size_t i = 0; i < lines.size(); i++)
        if (!lines[i].length) {
            first_row = i + 1;
            break;
        }
    for (size_t i = 0; i + 1 < first_row; i++) {
        const int number = static_cast<int>(i) + 1;
        level_map_symbol symbol{};
        if (!parse_legend_line(lines[i], &symbol))
            return fail(error, error_size, number, "not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)");
        symbol.line = number;
        if (is_built_in_symbol(symbol.symbol) || find_symbol(*map, symbol.symbol))
            return fail(error, error_size, number, "the symbol is already taken");
        if (map->legend_count == level_map_legend_limit) return fail(error, error_size, number, "too many symbols");
        map->legend[map->legend_count++] = symbol;
    }
    int starts = 0;
    for (size_t i = first_row; i < lines.size(); i++) {
        const int number = static_cast<int>(i) + 1;
        const text_line& line = lines[i];
        // 64 rows and 196 columns are the 66 by 198 level less one grid on each side, so the
        // drawing cannot reach the border. Empty lines after the first count as rows too.
        if (map->row_count == level_map_row_limit) return fail(error, error_size, number, "more than 64 rows");
        if (line.length > level_map_column_limit) return fail(error, error_size, number, "more than 196 columns");
        for (size_t c = 0; c < line.length; c++) {
            char symbol = line.start[c];
            if (!is_built_in_symbol(symbol) && !find_symbol(*map, symbol)) {
                char reason[40];
                std::snprintf(reason, sizeof reason, "unknown symbol '%c'", symbol);
                return fail(error, error_size, number, reason);
            }
            if (symbol != '@') continue;
            if (++starts > 1) return fail(error, error_size, number, "a second '@'");
            // row_count still counts the rows before this one; adding 1 steps over the border, so
            // the first row of text is level row 1.
            map->start_row = map->row_count + 1;
            map->start_column = static_cast<int>(c) + 1;
        }
        std::memcpy(map->rows[map->row_count], line.start, line.length);
        // The build stops at this null byte, so the grids to the right of a short row stay
        // permanent rock.
        map->rows[map->row_count][line.length] = '\0';
        map->row_count++;
    }
    if (!starts)
        return fail(error, error_size, static_cast<int>(lines.size()), "no '@' for the player's start");
    return true;
}

bool check_level_map_races(const level_map_record& map, char* error, size_t error_size) {
    for (int i = 0; i < map.legend_count; i++) {
        const level_map_symbol& s = map.legend[i];
        // Race 0 means the symbol places no monster.
        if (!s.race || is_monster_race(s.race)) continue;
        char reason[40];
        std::snprintf(reason, sizeof reason, "unknown monster race %d", s.race);
        return fail(error, error_size, s.line, reason);
    }
    return true;
}

bool read_level_map_file(const char* path, level_map_record* map, char* error, size_t error_size) {
    int file = platform_open_existing_file(path, platform_open_read);
    if (file == platform_invalid_file) {
        std::snprintf(error, error_size, "cannot open %s", path);
        return false;
    }
    int64_t size = platform_file_size(file);
    std::vector<char> text(size > 0 ? static_cast<size_t>(size) : 0);
    // The size is tested before reading, so a failed size query (negative) or a file over the
    // limit is refused without a read.
    bool read = size >= 0 && static_cast<uint64_t>(size) <= level_map_file_limit &&
                platform_read_exactly(file, text.data(), text.size());
    platform_close_file(file);
    if (!read) {
        std::snprintf(error, error_size, "cannot read %s", path);
        return false;
    }
    // The rows are copied into the record, so the buffer may go when this returns.
    return parse_level_map(text.data(), text.size(), map, error, error_size);
}

void build_level_from_map(const level_map_record& map) {
    // Rock and wall flags are written directly over the whole level, which also clears old light
    // and memory flags; the rows then carve into it.
    std::memset(cave_feature, feat_solid_permanent, level_grid_count);
    for (int row = 0; row < level_height; row++) std::memset(cave_flags + pack_grid(row, 0), grid_wall, level_width);
    for (int r = 0; r < map.row_count; r++) {
        for (int c = 0; map.rows[r][c]; c++) {
            const int row = r + 1, column = c + 1;
            const char symbol = map.rows[r][c];
            if (symbol == ' ') continue;
            const level_map_symbol* entry = find_symbol(map, symbol);
            // '.' and '@' have no legend entry and fall through to floor.
            uint8_t feature = symbol == '#' ? uint8_t{feat_granite} : entry ? entry->feature : uint8_t{feat_floor};
            set_grid_feature(row, column, feature);
            // Built-in symbols have no entry and so are lit, granite included.
            if (!entry || !entry->dark) cave_flags[pack_grid(row, column)] |= grid_glowing;
            if (!entry) continue;
            if (entry->has_object) {
                object obj{};
                init_object_from_kind(&obj, find_kind_index(entry->tval, entry->sval));
                // A tval and sval that give no kind place nothing, without a message.
                if (obj.kind) {
                    obj.pval = entry->pval;
                    obj.number = entry->number;
                    add_to_floor_pile(row, column, &obj);
                }
            }
            char reason[96];
            // The reason is written when placement fails, and the hook is called in that case
            // alone, so it does not get an unset buffer.
            if (entry->artifact && !place_map_artifact(*entry, row, column, reason, sizeof reason) &&
                level_map_refusal_hook)
                level_map_refusal_hook(reason);
            // The last argument asks for a sleeping monster, hence the negation. Hit points are
            // overridden when the monster was placed and the legend names a number.
            if (entry->race && place_single_monster(row, column, entry->race, !entry->awake) && entry->hit_points) {
                // Placement reports success and not the slot, so the slot is read back from the
                // grid.
                const int slot = cave_monster_index[layer_index(row, column)];
                if (slot > 0) monster_list[slot].hit_points = monster_list[slot].max_hit_points = entry->hit_points;
            }
        }
    }
    // The start is already in level coordinates and needs no further offset.
    put_player_on_grid(map.start_row, map.start_column);
}

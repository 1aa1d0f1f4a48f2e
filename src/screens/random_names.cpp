/*
 * Invents pronounceable names by learning, from one of two built-in word lists, how often each
 * letter follows a given pair, then drawing letters at random with those weights. A request first
 * makes the shared table match the wanted list, rebuilding it only on a change, then walks the
 * table from the word-start state. Attempts that run too long or keep trying to end too early are
 * thrown away and begun again.
 */
#include "screens/random_names.h"

#include <cstring>

#include "foundation/random.h"
#include "foundation/text.h"
#include "interface/player_link.h"

name_trigram_table name_trigrams{};
// Matches neither list, so the first request for either one builds the table.
int name_trigram_list = name_list_none;

namespace {

// Capitals, spaces and punctuation give -1, and the builder skips them as if the letters on both
// sides touched.
int letter_index(char c) { return c >= 'a' && c <= 'z' ? c - 'a' : -1; }

const char* const* word_list(int list) {
    if (list == name_list_legends) return legend_name_words;
    if (list == name_list_magic) return magic_name_words;
    return nullptr;
}

// Builds the table afresh when the list changes: adding one list onto another would mix
// the two and, over repeated switches, overflow the counters.
void use_list(int list) {
    if (list == name_trigram_list) return;
    std::memset(name_trigrams, 0, sizeof name_trigrams);
    if (const char* const* words = word_list(list)) build_name_trigram_table(name_trigrams, words);
    name_trigram_list = list;
}

}  // namespace

void build_name_trigram_table(name_trigram_table& table, const char* const* words) {
    for (; *words; words++) {
        // For "ab" this counts 'a' after (none, none), 'b' after (none, a) and the end after (a,
        // b).
        int older = trigram_end, newer = trigram_end;
        for (const char* c = *words; *c; c++) {
            int letter = letter_index(*c);
            if (letter < 0) continue;
            table[older][newer][letter]++;
            table[older][newer][trigram_total]++;
            older = newer;
            newer = letter;
        }
        table[older][newer][trigram_end]++;
        table[older][newer][trigram_total]++;
    }
}

int invent_random_name(int list, int minimum, int maximum, char* out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    if (maximum > size - 1) maximum = size - 1;
    if (maximum < 1 || minimum > maximum) return 0;
    use_list(list);
    for (;;) {
        int older = trigram_end, newer = trigram_end;
        bool vowel = false;
        int length = 0, failures = 0;
        // The letter at index maximum still fits, since maximum is at most size - 1; it makes the
        // name too long and ends the attempt.
        while (length <= maximum && failures < 10) {
            const uint16_t* row = name_trigrams[older][newer];
            int64_t r = random_below(row[trigram_total]);
            // With counts 2, 0, 3 and r = 3, r drops to 1, stays 1 past the zero, and 1 < 3 picks
            // 'c'.
            int choice = 0;
            while (choice <= trigram_end && r >= row[choice]) r -= row[choice++];
            if (choice > trigram_end) {
                // An empty row (no list, or a broken table): nothing can follow.
                out[0] = '\0';
                return 0;
            }
            if (choice < trigram_end) {
                out[length++] = static_cast<char>('a' + choice);
                if (is_vowel_letter('a' + choice)) vowel = true;
                older = newer;
                newer = choice;
            } else if (length >= minimum && vowel) {
                out[length] = '\0';
                return length;
            } else {
                failures++;
            }
        }
    }
}

void install_random_name_hook() { player_link.invent_random_name = invent_random_name; }

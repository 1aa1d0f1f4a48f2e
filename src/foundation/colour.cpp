/*
 * Holds the colour table and translates between colour attributes, letters and names, where an
 * attribute is shade * 16 + index. Parsing accepts a single letter, whose case matters, or a full
 * name in either case, followed by an optional shade. The second half fills gamma_table: each
 * intensity goes through an integer exponential series built on gamma_log_table, with floating
 * point as the fallback when the series overflows.
 */
#include "foundation/colour.h"

#include <cmath>
#include <cstring>

#include "foundation/format.h"
#include "foundation/text.h"

// Entries hold extra, red, green, blue. Only shades 0 and 1 are listed; the entries from 32 on
// start as zero, which is black.
colour_entry colour_table[256] = {
    {0, 0, 0, 0},       {0, 255, 255, 255}, {0, 128, 128, 128}, {0, 255, 128, 0},
    {0, 192, 0, 0},     {0, 0, 128, 64},    {0, 0, 64, 255},    {0, 128, 64, 0},
    {0, 96, 96, 96},    {0, 192, 192, 192}, {0, 255, 0, 255},   {0, 255, 255, 0},
    {0, 255, 0, 0},     {0, 0, 255, 0},     {0, 0, 255, 255},   {0, 192, 128, 64},
    // shade 1
    {0, 0, 0, 0},       {0, 175, 255, 255}, {0, 160, 160, 160}, {0, 220, 100, 0},
    {0, 240, 0, 0},     {0, 0, 112, 0},     {0, 0, 128, 255},   {0, 200, 100, 0},
    {0, 120, 100, 100}, {0, 232, 208, 192}, {0, 165, 0, 255},   {0, 200, 200, 0},
    {0, 180, 70, 50},   {0, 0, 220, 100},   {0, 100, 170, 200}, {0, 200, 170, 70},
};

// The position of a letter is its colour index, so the order must match the two name tables.
const char colour_letters[17] = "dwsorgbuDWvyRGBU";
const char* const colour_names[16] = {
    "Dark",       "White",       "Slate",       "Orange",     "Red",       "Green",
    "Blue",       "Umber",       "Light Dark",  "Light Slate", "Violet",   "Yellow",
    "Light Red",  "Light Green", "Light Blue",  "Light Umber",
};
const char* const colour_short_names[16] = {
    "Dark",  "White",   "Slate",   "Orange", "Red",    "Green",   "Blue",   "Umber",
    "L.Dark", "L.Slate", "Violet", "Yellow", "L.Red",  "L.Green", "L.Blue", "L.Umber",
};

uint8_t gamma_table[256];

const int16_t gamma_log_table[256] = {
    0, -1420, -1242, -1138, -1065, -1008, -961, -921, -887, -857, -830, -806,
    -783, -763, -744, -726, -710, -694, -680, -666, -653, -640, -628, -617,
    -606, -596, -585, -576, -567, -558, -549, -540, -532, -524, -517, -509,
    -502, -495, -488, -482, -475, -469, -463, -457, -451, -445, -439, -434,
    -429, -423, -418, -413, -408, -403, -398, -394, -389, -385, -380, -376,
    -371, -367, -363, -359, -355, -351, -347, -343, -339, -336, -332, -328,
    -325, -321, -318, -314, -311, -308, -304, -301, -298, -295, -291, -288,
    -285, -282, -279, -276, -273, -270, -268, -265, -262, -259, -256, -254,
    -251, -248, -246, -243, -241, -238, -236, -233, -231, -228, -226, -223,
    -221, -219, -216, -214, -212, -209, -207, -205, -203, -200, -198, -196,
    -194, -192, -190, -188, -186, -184, -181, -179, -177, -175, -173, -172,
    -170, -168, -166, -164, -162, -160, -158, -156, -155, -153, -151, -149,
    -147, -146, -144, -142, -140, -139, -137, -135, -133, -132, -130, -128,
    -127, -125, -124, -122, -120, -119, -117, -116, -114, -112, -111, -109,
    -108, -106, -105, -103, -102, -100, -99, -97, -96, -94, -93, -92,
    -90, -89, -87, -86, -85, -83, -82, -80, -79, -78, -76, -75,
    -74, -72, -71, -70, -68, -67, -66, -64, -63, -62, -61, -59,
    -58, -57, -56, -54, -53, -52, -51, -49, -48, -47, -46, -45,
    -43, -42, -41, -40, -39, -38, -36, -35, -34, -33, -32, -31,
    -30, -29, -27, -26, -25, -24, -23, -22, -21, -20, -19, -18,
    -17, -15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5,
    -4, -3, -2, -1,
};

int colour_letter_to_index(int c) {
    // strchr would find the terminating zero for 0, and would reduce a value above 255 to some
    // other character.
    if (c <= 0 || c > 255) return -1;
    const char* hit = std::strchr(colour_letters, c);
    return hit ? static_cast<int>(hit - colour_letters) : -1;
}

const char* colour_index_to_name(int attr) {
    static char name[25];
    // Bit 7 is masked out and does not show in the name: 0x12 and 0x92 both give "Slate1".
    int shade = (attr >> 4) & 7;
    if (shade) format_to_buffer(name, sizeof name, "%s%d", colour_names[attr & 15], shade);
    else format_to_buffer(name, sizeof name, "%s", colour_names[attr & 15]);
    return name;
}

const char* get_colour_short_name(int attr) { return colour_short_names[attr & 15]; }

int colour_name_to_index(const char* text) {
    auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    size_t letters = 0;
    while (is_letter(text[letters])) letters++;
    // The text must begin with a letter, and from the first other character on only digits are
    // accepted.
    if (!letters) return -1;
    int shade = 0;
    for (const char* d = text + letters; *d; d++) {
        if (*d < '0' || *d > '9') return -1;
        shade = shade * 10 + (*d - '0');
        // Checked after each digit, so a long run of digits stops here before shade can overflow.
        if (shade > 7) return -1;
    }
    int index = -1;
    if (letters == 1) {
        index = colour_letter_to_index(text[0]);
    } else {
        for (int i = 0; i < 16 && index < 0; i++)
            if (std::strlen(colour_names[i]) == letters && !compare_nocase_n(text, colour_names[i], letters))
                index = i;
    }
    // "R3" has index 12 and shade 3, which makes 3 * 16 + 12 = 60.
    return index < 0 ? -1 : shade * 16 + index;
}

namespace {

// Sums the series for one intensity; false when its terms grow past 64 bits (a gamma far out
// of range).
bool sum_gamma_series(int64_t log_i, int64_t g, int64_t* value) {
    // The sum is e to the power x in units of 1/65536, where x is ln(i / 256) * (g / 256 - 1).
    // Both factors are scaled by 256, so their product is already the first term in those units.
    int64_t diff = 0, n = 1;
    *value = 65536;
    if (__builtin_mul_overflow(log_i, g - 256, &diff)) return false;
    while (diff != 0) {
        if (__builtin_add_overflow(*value, diff, value)) return false;
        n += 1;
        int64_t next = 0;
        // Each term is the previous one times x / n. Dividing by 256 before multiplying keeps the
        // products small, and the loop ends once a term truncates to 0.
        if (__builtin_mul_overflow(diff / 256, g - 256, &next) ||
            __builtin_mul_overflow(next, log_i, &next))
            return false;
        diff = next / (256 * n);
    }
    return true;
}

}  // namespace

void fill_gamma_table(int gamma) {
    // The ends stay fixed at every gamma, and the logarithm of 0 does not exist.
    gamma_table[0] = 0;
    gamma_table[255] = 255;
    for (int i = 1; i < 255; i++) {
        int64_t value = 0;
        double entry;
        if (sum_gamma_series(gamma_log_table[i], gamma, &value)) {
            // Multiplies the sum by i and removes the scale of 65536 in two steps. For i = 128 and
            // gamma 512 the sum is 32838, about one half, and the entry becomes 64. At gamma 256
            // the sum stays 65536 and gives back i.
            entry = static_cast<double>(((value / 256) * i) / 256);
        } else {
            // Out of the series' reach: the curve it approximates.
            entry = std::round(i * std::pow(i / 256.0, gamma / 256.0 - 1.0));
        }
        // Clamped before the cast, because converting a double outside 0..255 to a byte is
        // undefined.
        gamma_table[i] = entry >= 0 ? (entry < 255 ? static_cast<uint8_t>(entry) : 255) : 0;
    }
}

/*
 * Pins how colours are named, stored and brightened. An attribute holds one of 16 base colours in
 * its low four bits and a shade from 0 to 7 above them, and the name tests go both ways between
 * that number and its text. The gamma tests compare integer tables with floating-point formulas;
 * fill_gamma_table rewrites one global table, so those tests end by filling it with 256, the
 * identity.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/colour.h"

TEST(ColourNames, Reading) {
    // R3 is base 12 with shade 3, so 3 * 16 + 12 = 0x3C. Full names ignore case but single letters
    // do not, as r is 4 and R is 12. Names with a space, shades above 7 and trailing text give -1.
    struct { const char* text; int want; } rows[] = {
        {"r", 4},        {"R3", 0x3C},      {"slate", 2},    {"Violet7", 0x7A}, {"SLATE1", 0x12},
        {"d0", 0},       {"U", 15},         {"R07", 0x7C},   {"Light Red", -1}, {"w8", -1},
        {"", -1},        {"x", -1},         {"3", -1},       {"r-1", -1},       {"redd", -1},
        {"Red99999999999999999999", -1},    {"re d", -1},    {"LightRed", -1},  {"Dark", 0},
    };
    for (auto r : rows) EXPECT_EQ(colour_name_to_index(r.text), r.want) << '"' << r.text << '"';
}

TEST(ColourNames, LettersAndWriting) {
    for (int c = 0; c < 256; c++) {
        // strchr would find the terminator for 0 and yield position 16, so 0 is kept away from it.
        const char* hit = c ? std::strchr("dwsorgbuDWvyRGBU", c) : nullptr;
        EXPECT_EQ(colour_letter_to_index(c), hit ? hit - "dwsorgbuDWvyRGBU" : -1) << c;
    }
    EXPECT_EQ(colour_letter_to_index(-1), -1);
    EXPECT_STREQ(colour_index_to_name(0x12), "Slate1");
    EXPECT_STREQ(colour_index_to_name(2), "Slate");
    EXPECT_STREQ(colour_index_to_name(0x7C), "Light Red7");
    EXPECT_STREQ(colour_index_to_name(0x8E), "Light Blue");  // the picture bit is not a shade
    // The short name leaves out the shade, here 1.
    EXPECT_STREQ(get_colour_short_name(0x1C), "L.Red");
    EXPECT_STREQ(get_colour_short_name(3), "Orange");
    // Every one-word name and letter reads back as the attribute it names.
    for (int attr = 0; attr < 128; attr++) {
        std::string name = colour_index_to_name(attr);
        // Names such as Light Red contain a space, which the reader refuses, so they cannot make
        // the round trip.
        if (name.find(' ') == std::string::npos) {
            EXPECT_EQ(colour_name_to_index(name.c_str()), attr) << name;
        }
        char letter[16];
        std::snprintf(letter, sizeof letter, "%c%d", colour_letters[attr & 15], attr >> 4);
        EXPECT_EQ(colour_name_to_index(letter), attr) << letter;
    }
}

TEST(ColourTable, Defaults) {
    struct { int attr, red, green, blue; } rows[] = {
        {0, 0, 0, 0},        {1, 255, 255, 255}, {6, 0, 64, 255},   {15, 192, 128, 64},
        {17, 175, 255, 255}, {24, 120, 100, 100}, {31, 200, 170, 70}, {32, 0, 0, 0}, {255, 0, 0, 0},
    };
    for (auto r : rows) {
        const colour_entry& e = colour_table[r.attr];
        EXPECT_EQ(e.red, r.red) << r.attr;
        EXPECT_EQ(e.green, r.green) << r.attr;
        EXPECT_EQ(e.blue, r.blue) << r.attr;
    }
    for (const auto& e : colour_table) EXPECT_EQ(e.extra, 0);
}

TEST(Gamma, LogTable) {
    // Starts at 1 because the logarithm of 0 does not exist.
    for (int i = 1; i < 256; i++) EXPECT_EQ(gamma_log_table[i], std::lround(256 * std::log(i / 256.0))) << i;
    EXPECT_EQ(gamma_log_table[1], -1420);
    EXPECT_EQ(gamma_log_table[3], -1138);
    EXPECT_EQ(gamma_log_table[250], -6);
}

TEST(Gamma, FillsTheCurve) {
    fill_gamma_table(256);
    // At 256 the exponent g / 256 - 1 is 0, so each intensity maps to itself.
    for (int i = 0; i < 256; i++) EXPECT_EQ(gamma_table[i], i);
    for (int g : {128, 200, 300, 512}) {
        fill_gamma_table(g);
        EXPECT_EQ(gamma_table[0], 0);
        EXPECT_EQ(gamma_table[255], 255);
        // The two ends are left out because they are pinned: at 512 the curve would give 254 for
        // 255, yet the table holds 255.
        for (int i = 1; i < 255; i++) {
            double curve = i * std::pow(i / 256.0, g / 256.0 - 1);
            EXPECT_NEAR(gamma_table[i], std::min(curve, 255.0), 3.0) << g << " " << i;
        }
    }
    // Exact entries of the truncating integer series, from an independent model of it.
    struct {
        // Truncation keeps some entries just under the true curve: gamma 128 at intensity 64
        // should be 128 and is stored as 127.
        int gamma;
        uint8_t at[6];  // intensities 1, 16, 64, 128, 200, 254
    } rows[] = {
        {128, {15, 63, 127, 180, 225, 254}},
        {200, {3, 29, 86, 148, 210, 254}},
        {300, {0, 9, 50, 113, 191, 253}},
        {512, {0, 1, 15, 64, 156, 252}},
    };
    const int intensities[6] = {1, 16, 64, 128, 200, 254};
    for (const auto& r : rows) {
        fill_gamma_table(r.gamma);
        for (int k = 0; k < 6; k++)
            EXPECT_EQ(gamma_table[intensities[k]], r.at[k]) << r.gamma << " " << intensities[k];
    }
    fill_gamma_table(256);
}

TEST(Gamma, OutOfRangeValuesStayInBytes) {
    for (int g : {0, -1000, 2000, 100000, INT_MAX, INT_MIN}) {
        fill_gamma_table(g);
        EXPECT_EQ(gamma_table[0], 0) << g;
        EXPECT_EQ(gamma_table[255], 255) << g;
    }
    // At the lowest gamma the curve passes 255 for most intensities: they saturate, not wrap.
    fill_gamma_table(1);
    // The curve is lowest at intensity 1, where it is about 250.5, hence the floor of 250.
    for (int i = 1; i < 255; i++) EXPECT_GE(gamma_table[i], 250) << i;
    fill_gamma_table(256);
}

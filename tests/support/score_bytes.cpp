/*
 * Builds a 128-byte score record from literal offsets and texts, so a test comparing it does not
 * depend on the code that writes such records.
 */
#include "support/score_bytes.h"

#include <cstdio>

std::string known_score_record_bytes() {
    std::string record(128, '\0');
    const struct {
        size_t at;
        const char* text;
    } fields[] = {
        {0, "2.9.1"},     {8, "     1734"}, {18, "      567"}, {28, "    89012"}, {38, "Jan  1 26"},
        {48, "Hero"},     {64, "      0"},   {72, "m"},         {74, " 1"},        {77, " 1"},
        {80, " 12"},      {84, "  3"},       {88, " 14"},       {92, "  5"},       {96, "a cave spider"},
    };
    // Replaces as many bytes as the text has, so the length stays 128 and the gaps stay zero
    // bytes.
    for (const auto& f : fields) record.replace(f.at, std::string(f.text).size(), f.text);
    return record;
}

std::string score_record_bytes(long points, const std::string& name) {
    std::string record = known_score_record_bytes();
    char text[16];
    std::snprintf(text, sizeof text, "%9ld", points);
    record.replace(8, 9, text);
    // The name is cut to 15 characters and filled to 16, so a zero byte ends it: "Hero" gets 12 of
    // them.
    record.replace(48, 16, std::string(name.substr(0, 15)).append(16 - name.substr(0, 15).size(), '\0'));
    return record;
}

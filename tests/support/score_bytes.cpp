#include "support/score_bytes.h"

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
    for (const auto& f : fields) record.replace(f.at, std::string(f.text).size(), f.text);
    return record;
}

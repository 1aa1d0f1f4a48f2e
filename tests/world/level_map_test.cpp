// Reading a level map: the legend forms, the rows and where the player starts, and every
// refusal naming its line.
#include "world/level_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The tests parse several texts into one record, so the later expectations also show that a parse
// clears what the one before it left.
std::unique_ptr<level_map_record> map_record() { return std::make_unique<level_map_record>(); }

// Hands the parser the text by pointer and length, and copies its message out whether or not it
// succeeded. The buffer starts empty, so a parser that writes nothing gives an empty error.
bool parse(const std::string& text, level_map_record* map, std::string* error) {
    char buffer[200] = "";
    bool ok = parse_level_map(text.data(), text.size(), map, buffer, sizeof buffer);
    *error = buffer;
    return ok;
}

TEST(LevelMap, TheLegendGivesFeaturesObjectsAndMonstersAndTheRowsStartAtOne) {
    auto map = map_record();
    std::string error;
    // The first line ends in a carriage return and a newline, the others in a newline alone. The
    // first blank line closes the legend; the second one falls among the rows and counts as one.
    // The rows are therefore "#####", "#.T@#", an empty row and " #krA".
    ASSERT_TRUE(parse("T=20\r\nk=1,39:0:300:1\nr=1,m453\nd=5,16:1:-2:99\nA=1,a215\n\n#####\n#.T@#\n\n #krA\n",
                      map.get(), &error))
        << error;
    ASSERT_EQ(map->legend_count, 5);
    EXPECT_EQ(map->legend[0].symbol, 'T');
    EXPECT_EQ(map->legend[0].feature, 20);
    EXPECT_FALSE(map->legend[0].has_object);
    // Its line "k=1,39:0:300:1" reads as feature 1, then tval 39, sval 0, pval 300 and number 1.
    const level_map_symbol& torch = map->legend[1];
    EXPECT_TRUE(torch.has_object);
    EXPECT_EQ(torch.feature, 1);
    EXPECT_EQ(torch.tval, 39);
    EXPECT_EQ(torch.sval, 0);
    EXPECT_EQ(torch.pval, 300);
    EXPECT_EQ(torch.number, 1);
    EXPECT_EQ(map->legend[2].race, 453);
    EXPECT_EQ(map->legend[3].pval, -2);
    EXPECT_EQ(map->legend[3].number, 99);
    EXPECT_EQ(map->legend[4].artifact, 215) << "checked only when the level is built";
    EXPECT_FALSE(map->legend[4].has_object);
    EXPECT_EQ(map->legend[4].line, 5);
    EXPECT_EQ(map->row_count, 4) << "a blank row among the rows is a row of rock";
    // The rows array counts from zero, unlike the start position: '@' is the fourth character of
    // the second row, which gives row 2 and column 4.
    EXPECT_STREQ(map->rows[3], " #krA");
    EXPECT_EQ(map->start_row, 2);
    EXPECT_EQ(map->start_column, 4);
    EXPECT_FALSE(map->legend[1].dark);

    // A legend line may end in ":dark".
    ASSERT_TRUE(parse("d=1:dark\nk=1,39:0:300:1:dark\nr=1,m2:dark\n\n@dkr\n", map.get(), &error)) << error;
    // The three legend lines are a bare feature, an object and a monster, so the suffix is tried
    // on each form.
    for (int i = 0; i < 3; i++) EXPECT_TRUE(map->legend[i].dark) << i;
    EXPECT_EQ(map->legend[0].feature, 1);
    EXPECT_EQ(map->legend[1].number, 1);
    EXPECT_EQ(map->legend[2].race, 2);

    // A monster may be awake, with hit points of its own, dark or not.
    ASSERT_TRUE(parse("a=1,m8:awake\nh=1,m8:awake:hp40:dark\nz=1,m2:hp32767\n\n@ahz\n", map.get(), &error)) << error;
    EXPECT_TRUE(map->legend[0].awake);
    // Zero stands for no hit points given. It cannot be confused with a written value, because
    // "hp0" is refused in the next test.
    EXPECT_EQ(map->legend[0].hit_points, 0);
    EXPECT_FALSE(map->legend[0].dark);
    EXPECT_TRUE(map->legend[1].awake);
    EXPECT_EQ(map->legend[1].hit_points, 40);
    EXPECT_TRUE(map->legend[1].dark);
    EXPECT_FALSE(map->legend[2].awake);
    // This is the largest value accepted; 32768 is among the refused lines below.
    EXPECT_EQ(map->legend[2].hit_points, 32767);
    EXPECT_EQ(map->legend[2].line, 3);

    // Without a blank line every line is a row.
    ASSERT_TRUE(parse("@..\n...", map.get(), &error)) << error;
    // The map parsed just before had three legend lines, so a zero here also shows that the count
    // is reset.
    EXPECT_EQ(map->legend_count, 0);
    EXPECT_EQ(map->row_count, 2);
    EXPECT_EQ(map->start_row, 1);
    EXPECT_EQ(map->start_column, 1);
}

TEST(LevelMap, ABadMapIsRefusedNamingTheLine) {
    // Writing '@' over the first dot keeps the widths at 196 and 197. The newline is added
    // afterwards and is no column.
    std::string full_row(196, '.'), long_row(197, '.');
    full_row[0] = long_row[0] = '@';
    full_row += '\n';
    long_row += '\n';
    // One row with the start and 63 more make 64, the most allowed. The extra row of too_tall is
    // the 65th line, which is the one its message names.
    std::string tall = "@\n";
    for (int i = 1; i < 64; i++) tall += ".\n";
    std::string too_tall = tall;
    too_tall += ".\n";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"..x@\n", "line 1: unknown symbol 'x'"},
        {"T=20\n\n.T.\n.@.\n.U.\n", "line 5: unknown symbol 'U'"},
        {"T=20\nU20\n\n@\n", "line 2: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=256\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,39:0:300\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,39:0:300:100\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,m0\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,a0\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,a65536\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,a\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,a5:awake\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,m5x\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1:dim\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=:dark\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1:dark:dark\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1\nU=1,m5:sleepy\n\n@\n", "line 2: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,m5:awake:awake\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,m5:awake:hp0\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,m5:hp32768\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,m5:hp\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,m5:hp7:awake\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"T=1,39:0:1:1:awake\n\n@\n", "line 1: not a legend line (X=F, X=F,T:S:P:N, X=F,aN or X=F,mR)"},
        {"#=1\n\n@\n", "line 1: the symbol is already taken"},
        {"T=1\nT=2\n\n@\n", "line 2: the symbol is already taken"},
        {long_row, "line 1: more than 196 columns"},
        {too_tall, "line 65: more than 64 rows"},
        {"...\n...\n", "line 2: no '@' for the player's start"},
        {"@.\n.@\n", "line 2: a second '@'"},
        {"", "line 0: no '@' for the player's start"},
    };
    // One record serves every case, so what a refused text leaves behind must not spoil the
    // accepted maps at the end.
    auto map = map_record();
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, map.get(), &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // The limits themselves are allowed.
    std::string error;
    EXPECT_TRUE(parse(full_row, map.get(), &error)) << error;
    EXPECT_TRUE(parse(tall, map.get(), &error)) << error;
    EXPECT_EQ(map->row_count, 64);
}

TEST(LevelMap, AFileIsReadWholeOrRefused) {
    auto map = map_record();
    char error[200];
    // The path must not exist on the machine that runs the test, and the message has to repeat it
    // in full.
    EXPECT_FALSE(read_level_map_file("/nonexistent/map.txt", map.get(), error, sizeof error));
    EXPECT_STREQ(error, "cannot open /nonexistent/map.txt");
}

}  // namespace

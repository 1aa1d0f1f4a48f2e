// Both senses of pseudo-identification over every kind of object they tell apart.
#include "objects/object_feelings.h"

#include <gtest/gtest.h>

#include "objects/object_core.h"
#include "objects/object_record.h"

namespace {

// Each row fixes which property wins. The strong sense looks at artifact, then ego, then curse and
// breakage, then bonuses, and a bad artifact or ego still gets its own word. The weak sense lets a
// curse or breakage hide both. Among plain items to-hit and to-damage are added, so 4 and -3 give
// 1 and feel good while 4 and -4 give average; to-armour counts apart from them, so 1 is enough
// beside two -9s.
TEST(ObjectFeelings, TheStrongSenseTellsMoreThanTheWeak) {
    // Constant expressions, because cursed | broken is an int and braces accept it for a uint8_t
    // only when its value is known to fit.
    constexpr uint8_t cursed = ident_cursed, broken = ident_broken;
    const struct {
        const char* what;
        uint8_t artifact, ego, ident;
        int16_t to_h, to_d, to_a;
        uint8_t strong, weak;
    } cases[] = {
        {"artifact", 3, 0, 0, 0, 0, 0, feeling_special, feeling_weak_good},
        {"cursed artifact", 3, 0, cursed, 5, 5, 5, feeling_terrible, feeling_cursed},
        {"broken artifact", 3, 0, broken, 0, 0, 0, feeling_terrible, feeling_broken},
        {"ego item", 0, 7, 0, -5, 0, 0, feeling_excellent, feeling_weak_good},
        {"cursed ego item", 0, 7, cursed, 0, 0, 0, feeling_worthless, feeling_cursed},
        {"broken ego item", 0, 7, broken, 0, 0, 0, feeling_worthless, feeling_broken},
        {"cursed and broken", 0, 0, cursed | broken, 0, 0, 0, feeling_cursed, feeling_cursed},
        {"broken", 0, 0, broken, 3, 3, 3, feeling_broken, feeling_broken},
        {"armour bonus", 0, 0, 0, -9, -9, 1, feeling_good, feeling_weak_good},
        {"hit and damage summed", 0, 0, 0, 4, -3, 0, feeling_good, feeling_weak_good},
        {"bonuses cancelling", 0, 0, 0, 4, -4, 0, feeling_average, feeling_none},
        {"plain", 0, 0, ident_sensed, 0, 0, 0, feeling_average, feeling_none},
        {"penalties", 0, 0, 0, -2, -2, -2, feeling_average, feeling_none},
    };
    for (const auto& c : cases) {
        object obj{};
        obj.kind = 1;
        obj.artifact = c.artifact;
        obj.ego = c.ego;
        obj.ident = c.ident;
        obj.to_h = c.to_h;
        obj.to_d = c.to_d;
        obj.to_a = c.to_a;
        EXPECT_EQ(classify_object_feeling_strong(&obj), c.strong) << c.what;
        EXPECT_EQ(classify_object_feeling_weak(&obj), c.weak) << c.what;
    }
    // The words the feelings show.
    EXPECT_STREQ(object_feeling_names[feeling_special], "special");
    // The weak sense's value is distinct, but its word is the plain "good".
    EXPECT_STREQ(object_feeling_names[feeling_weak_good], "good");
    EXPECT_STREQ(object_feeling_names[feeling_terrible], "terrible");
}

}  // namespace

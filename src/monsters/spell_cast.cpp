/*
 * Rolls dice whose mean is the requested average, more dice drawing the results closer to it, then
 * holds averages of 10 and above to a band around it.
 */
#include "monsters/spell_cast.h"

#include <algorithm>

#include "foundation/random.h"

int roll_spell_damage(int a, int d) {
    if (a < 2) return a == 1 ? 1 : 0;
    d = std::max(d, 2);
    int result;
    if (a < 6 || a < d) {
        result = roll_dice(1, 2 * a - 1);
    } else if (a < 12) {
        result = roll_dice(2, a - 1);
    } else {
        // Average 43 with 8 dice gives 8d9 plus 0 to 6, a mean of 40 + 3.
        const int q = 2 * a / d, r = 2 * a % d;
        result = roll_dice(d, q - 1) + static_cast<int>(random_below(r + 1));
    }
    if (a >= 10) {
        result = std::max(std::min(result, 3 * a / 2), a / 2);
        result = std::max(std::min(result, a + 150), a - 150);
    }
    return result;
}

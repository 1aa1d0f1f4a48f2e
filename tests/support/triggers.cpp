/*
 * Sets the trigger template first, then names three keys; F1 and F2 pass null as their shifted
 * code.
 */
#include "support/triggers.h"

#include "interface/key_text.h"

void define_test_triggers() {
    const char* names[] = {"control-", "shift-", "alt-"};
    set_trigger_template("&x#", "CSA", names, 3);
    add_trigger_name("F1", "3B", nullptr);
    add_trigger_name("F2", "3C", nullptr);
    add_trigger_name("Home", "47", "c7");
}

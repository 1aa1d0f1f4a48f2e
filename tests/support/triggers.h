#pragma once
// The trigger setup our front end's special keys follow: template "&x#", the modifiers
// control, shift and alt, and F1 (3B), F2 (3C) and Home (47, shifted C7).
void define_test_triggers();

#pragma once
// The answers the object names get from the squelch and attunement rules in these tests, and
// the pile counts from the squelch display rule (the library's stand-ins are weak; these take
// their place in the object tests).
struct object;

extern bool squelch_answer;
extern bool attunement_answer;
// Hidden by squelch: the objects this answers yes for; none when unset.
extern bool (*hidden_answer)(const object* obj);
// All back to no.
void reset_naming_overrides();

#pragma once
// The answers the object names get from the squelch and attunement rules in these tests (the
// library's stand-ins are weak; these take their place in the object tests).

extern bool squelch_answer;
extern bool attunement_answer;
// Both back to no.
void reset_naming_overrides();

#pragma once
// The answer the object names get from the attunement rule in these tests (the library's
// stand-in is weak; this takes its place in the object tests).

extern bool attunement_answer;
// Back to no.
void reset_naming_overrides();

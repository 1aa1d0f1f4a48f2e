#include "screens/birth_stubs.h"

recorded_stub_call recorded_stub_calls[recorded_stub_call_limit];
int recorded_stub_call_count = 0;

namespace {

void record_call(char routine, int store) {
    if (recorded_stub_call_count < recorded_stub_call_limit)
        recorded_stub_calls[recorded_stub_call_count] = {routine, static_cast<int8_t>(store)};
    recorded_stub_call_count++;
}

}  // namespace

void generate_random_artifacts() { record_call('a', -1); }

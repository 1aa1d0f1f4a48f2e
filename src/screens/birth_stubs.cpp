/*
 * Logs calls to three store routines in one shared array, in call order, and goes on counting when
 * it is full without writing past its end.
 */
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

void reset_store(int store) { record_call('r', store); }
void turn_over_stock(int store) { record_call('t', store); }
void replace_shopkeeper(int store) { record_call('s', store); }

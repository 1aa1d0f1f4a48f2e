// One reader under libFuzzer; which one is fixed when the target is built.
#include <cstdio>
#include <cstdlib>

#include "fuzz/readers.h"

namespace {

const fuzz_reader* reader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reader = find_fuzz_reader(CW_FUZZ_READER);
    if (!reader) {
        std::fprintf(stderr, "no fuzz reader named %s\n", CW_FUZZ_READER);
        std::abort();
    }
    reader->set_up();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reader->read(data, size);
    return 0;
}

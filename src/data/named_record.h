// Opening a record whose header line carries its name.
#pragma once

#include "data/parser.h"

// "N:<index>:<name>" for a record kind with a name field: the rules of open_named_record,
// then the name goes to the new current record.
template <typename T>
int open_named_record_of(char* line, data_file_header* header) {
    uint32_t name;
    int code = open_named_record(line, header, &name);
    if (!code) current_record<T>(header)->name = name;
    return code;
}

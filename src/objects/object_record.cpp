/*
 * Defines the object globals; object_max starts at 1, past unused record 0.
 */
#include "objects/object_record.h"

object* inventory = nullptr;
object* object_list = nullptr;
int16_t object_max = 1;
int16_t object_count = 0;

#pragma once
// The object information screen shared by the examine command, the stores, the identify
// effect and the death menu: the object's name, what is known of it, its set, and for objects
// not fully known a short paragraph on their class.
struct object;

// The class paragraph by tval; "" for a class without one.
const char* tval_description_text(int tval);
// Shows the object (none: asks as the examine command does) until a key is pressed; the
// screen and the cursor come back as they were. In store mode the object is named and
// counted as a known kind.
void show_object_info(const object* obj, int store_mode);

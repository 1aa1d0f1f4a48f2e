#pragma once
// The preference lines about loaded records: the looks of terrain, kinds, races, flavours and
// object classes, the colours of object classes, kinds' autoinscriptions and squelch settings.

// Installs them as the preference reader's record lines.
void install_record_pref_lines();

#pragma once
// The pack's notice work: stacks that can join are merged and the quiver tidied, then the pack
// is put in order.
void install_pack_work();

/*
 * Registers the pack's merge and sort as handlers of two notice flags; the merge handler also
 * tidies the quiver.
 */
#include "objects/pack_work.h"

#include "interface/pending_work.h"
#include "objects/pack.h"
#include "objects/quiver.h"

namespace {

void combine_pack_work() {
    merge_pack_stacks();
    arrange_quiver(0, nullptr);
}

}  // namespace

void install_pack_work() {
    set_pending_work(pending_set::notice, notice_combine, combine_pack_work);
    set_pending_work(pending_set::notice, notice_reorder, sort_pack);
}

#include "game/work_rows.h"

#include "interface/pending_work.h"
#include "monsters/monster_view.h"

// Each owner of pending work installs its rows here, in any order: a row names its bit.
void install_pending_work_rows() {
    reset_pending_work();
    install_monster_view_work();
}

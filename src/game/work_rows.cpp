#include "game/work_rows.h"

#include "effects/bonuses.h"
#include "effects/status_line.h"
#include "interface/pending_work.h"
#include "world/map_output.h"
#include "world/view.h"

// Each owner of pending work installs its rows here, in any order: a row names its bit.
void install_pending_work_rows() {
    reset_pending_work();
    install_map_work();
    install_view_work();
    install_status_line_work();
    install_bonus_work();
}

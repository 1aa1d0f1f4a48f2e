#include "game/work_rows.h"

#include "effects/bonuses.h"
#include "effects/sidebar.h"
#include "effects/status_line.h"
#include "effects/subwindows.h"
#include "game/disturb.h"
#include "interface/pending_work.h"
#include "monsters/monster_view.h"
#include "objects/autoinscriptions.h"
#include "objects/pack_work.h"
#include "objects/squelch.h"
#include "world/map_output.h"
#include "world/view.h"

// Each owner of pending work installs its rows here, in any order: a row names its bit.
void install_pending_work_rows() {
    reset_pending_work();
    install_map_work();
    install_panel_work();
    install_view_work();
    install_status_line_work();
    install_bonus_work();
    install_monster_view_work();
    install_sidebar_work();
    install_subwindow_work();
    install_autoinscription_work();
    install_squelch_work();
    install_pack_work();
}

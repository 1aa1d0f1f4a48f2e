#pragma once
// Fills the rows of the pending work with the work of every subsystem, once at start-up.
void install_pending_work_rows();

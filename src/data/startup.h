#pragma once
// The library paths, the user data folder's files, the start-up status line and the library
// advice, and the store stock rows.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The library path (ending with '/') and its sub-folders (no trailing '/'); none until
// build_lib_paths.
extern char* lib_dir;
extern char* lib_edit_dir;
extern char* lib_file_dir;
extern char* lib_help_dir;
extern char* lib_info_dir;
extern char* lib_pref_dir;
extern char* lib_xtra_dir;
extern char* lib_user_dir;
extern char* lib_apex_dir;
extern char* lib_bone_dir;
extern char* lib_data_dir;
extern char* lib_save_dir;

// Builds the twelve paths from the library path (which ends with '/'), releasing old ones,
// and points the data loaders and random text lines at them.
void build_lib_paths(const char* path);
void release_lib_paths();
// Moves the record caches to the folder (made when missing): lib_data_dir names it from now on.
// False when it cannot be made.
bool use_cache_folder(const char* folder);

// The user data folder (copied; none clears it), home of the files the game writes for the
// player. These two give the only paths of the score file and of the bones folder (which the
// bones writer makes when missing); false, with "" in out, without a folder or when the path
// does not fit.
void use_user_data_folder(const char* folder);
bool score_file_path(char* out, size_t size);
bool bones_folder_path(char* out, size_t size);
// The path of any file of the user data folder, on the same terms.
bool user_data_file_path(char* out, size_t size, const char* name);

// Erases the term's last row and prints the text centred in white, then refreshes.
void show_start_up_status(const char* text);
// The library advice as four warnings, then a stop with "Fatal Error.".
[[noreturn]] void fail_missing_lib_directory(const char* text);

// The kinds each store keeps in stock, as (tval, sval) pairs; rows 6 and 7 are unused.
constexpr int store_table_count = 9;
constexpr int store_stock_pairs = 32;
extern const uint8_t (&store_stock_table)[store_table_count][store_stock_pairs][2];
// The object kinds of a store's row, in order, the first kind of each pair (a pair that names
// no kind is skipped); how many were stored.
int find_store_stock_kinds(int store, int16_t* kinds, int capacity);

// Marks each artifact of every item set with its set.
void link_set_items_to_artifacts();

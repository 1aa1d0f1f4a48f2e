// The stores' stock, prices, haggles and upkeep over the game's own library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/object_records.h"
#include "data/player_records.h"
#include "data/records.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/intern.h"
#include "interface/messages.h"
#include "interface/options.h"
#include "interface/player_record.h"
#include "objects/haggle.h"
#include "objects/object_core.h"
#include "objects/store_upkeep.h"
#include "objects/stores.h"
#include "support/headless.h"
#include "world/level_layers.h"
#include "pack_fixture.h"

namespace {

using strings = std::vector<std::string>;

class StoresTest : public PackTest {
protected:
    shop_own owner{};
    std::vector<store> kept_stores;
    std::vector<object_kind> kept_kinds;
    std::vector<store_kind_table> kept_tables;
    uint8_t kept_adj = 0;
    int16_t kept_chr = 0;

    void SetUp() override {
        PackTest::SetUp();
        kept_stores.assign(stores, stores + store_count);
        kept_tables.assign(store_kind_tables, store_kind_tables + store_count);
        kept_kinds.assign(object_kind_table, object_kind_table + limits->object_kind_count);
        kept_adj = cost_adj_table[0];
        kept_chr = player->stat_table_index[stat_chr];
        for (int s = 0; s < store_count; s++) reset_store(s);
        make_store_current(0);
        owner = shop_own{};
        owner.purse = 5000;
        owner.asking_greed = 130;
        owner.final_greed = 110;
        owner.haggle_step = 10;
        owner.insult_limit = 5;
        current_owner = &owner;
        player->race_index = 0;
        cost_adj_table[0] = 100;
        player->stat_table_index[stat_chr] = 15;  // factor 100
        game_turn = 1000;
        options->option_values[opt_auto_haggle] = 0;
    }
    void TearDown() override {
        std::copy(kept_stores.begin(), kept_stores.end(), stores);
        std::copy(kept_tables.begin(), kept_tables.end(), store_kind_tables);
        std::copy(kept_kinds.begin(), kept_kinds.end(), object_kind_table);
        cost_adj_table[0] = kept_adj;
        player->stat_table_index[stat_chr] = kept_chr;
        options->option_values[opt_auto_haggle] = 0;
        stop_feeding_random();
        make_store_current(0);
        PackTest::TearDown();
    }

    // A known flask whose kind costs the value.
    static object flask_worth(int32_t value, int number = 1) {
        object_kind_table[kind_of(77, "& Flask~ of Lamp Oil")].cost = value;
        return known(item(77, "& Flask~ of Lamp Oil", number));
    }
    static strings said_since(int count) { return messages_since(count); }
};

TEST_F(StoresTest, PricesFollowGreedTheOwnersRaceAndCharisma) {
    const struct {
        int32_t value, greed;
        uint8_t race_factor;
        int chr_row;
        bool selling;
        int64_t price;
    } cases[] = {
        {1000, 130, 100, 15, false, 1300},
        {1000, 130, 0, 15, false, 1300},  // a factor of 0 counts as 100
        {1000, 130, 120, 15, false, 1560},
        {1000, 130, 100, 0, false, 1950},  // charisma row 0 charges half again
        {1000, 80, 100, 15, false, 1000},  // never below the value
        {1000, 0, 100, 15, false, 1000},   // a greed below 1 counts as 1
        {1000, 130, 100, 15, true, 760},
        {1000, 130, 100, 35, true, 960},
        {1000, 90, 100, 15, true, 1000},  // never above the value
        {1, 300, 100, 15, true, 1},       // at least 1
        {0, 130, 100, 15, false, 0},      // no value, no price
    };
    for (const auto& c : cases) {
        object obj = flask_worth(c.value);
        cost_adj_table[0] = c.race_factor;
        player->stat_table_index[stat_chr] = static_cast<int16_t>(c.chr_row);
        EXPECT_EQ(quote_price(&obj, c.greed, c.selling), c.price) << c.value << " " << c.greed << " " << c.chr_row;
    }
    // An owner of a race past the table shows no race name and charges as 100.
    owner.owner_race = static_cast<uint8_t>(limits->p_race_count);
    EXPECT_STREQ(store_owner_race_name(), "");
    object obj = flask_worth(1000);
    cost_adj_table[0] = 120;
    player->stat_table_index[stat_chr] = 15;
    EXPECT_EQ(quote_price(&obj, 130, false), 1300);
}

TEST_F(StoresTest, BargainsAreNeedlessForSmallPricesAndAStoreOfGoodBuys) {
    const struct {
        int good, bad;
        int64_t price;
        bool needless;
    } cases[] = {
        {0, 0, 9, true}, {0, 0, 10, false}, {32767, 32767, 100000, true}, {6, 0, 10, true},
        {5, 0, 10, false}, {9, 1, 50, false}, {10, 1, 50, true}, {10, 1, 100, false},
    };
    for (const auto& c : cases) {
        current_store->good_buys = static_cast<int16_t>(c.good);
        current_store->bad_buys = static_cast<int16_t>(c.bad);
        EXPECT_EQ(bargain_needless(c.price), c.needless) << c.good << " " << c.bad << " " << c.price;
    }
    // Recording: the final price is a good buy, any other a bad one; small prices and
    // auto-haggling record nothing; both stop at 32767.
    current_store->good_buys = current_store->bad_buys = 0;
    record_bargain(50, 50);
    record_bargain(60, 50);
    record_bargain(5, 5);
    EXPECT_EQ(current_store->good_buys, 1);
    EXPECT_EQ(current_store->bad_buys, 1);
    options->option_values[opt_auto_haggle] = 1;
    record_bargain(50, 50);
    EXPECT_EQ(current_store->good_buys, 1);
    options->option_values[opt_auto_haggle] = 0;
    current_store->good_buys = 32767;
    record_bargain(50, 50);
    EXPECT_EQ(current_store->good_buys, 32767);
}

TEST_F(StoresTest, InsultsPastTheLimitCloseTheStoreFor25001To50000Turns) {
    const struct {
        int64_t wait;
        int32_t closed;
    } cases[] = {{0, 1000 + 25001}, {24999, 1000 + 50000}};
    for (const auto& c : cases) {
        current_store->insult_count = 5;
        current_store->good_buys = 4;
        current_store->bad_buys = 3;
        int before = count_logged_messages();
        feed_random_values({0, 3, c.wait});
        EXPECT_TRUE(add_insult());
        EXPECT_EQ(said_since(before),
                  (strings{"Enough!  You have abused me once too often!", "Out, out, out!"}));
        EXPECT_EQ(current_store->closed_until, c.closed);
        EXPECT_EQ(current_store->insult_count, 0);
        EXPECT_EQ(current_store->good_buys, 0);
        EXPECT_EQ(current_store->bad_buys, 0);
    }
    // Below the limit a warning; a sale forgives one insult, never below 0.
    current_store->closed_until = 0;
    current_store->insult_count = 0;
    feed_random_values({7});
    int before = count_logged_messages();
    EXPECT_FALSE(haggle_insult_or_warn());
    EXPECT_EQ(said_since(before), strings{"Hmmm, nice weather we're having."});
    EXPECT_EQ(current_store->insult_count, 1);
    forgive_insult();
    forgive_insult();
    EXPECT_EQ(current_store->insult_count, 0);
}

TEST_F(StoresTest, OffersArePlainNumbersOrAfterACounterSignedSteps) {
    const struct {
        const char* keys;
        bool allowed;
        int64_t step;
        bool final;
        bool answered;
        int64_t offer;
        int64_t step_after;
    } cases[] = {
        {"120\\r", false, 0, false, true, 120, 0},
        {"   45\\r", false, 0, false, true, 45, 0},
        {"+5\\r \\e", false, 0, false, false, 100, 0},  // no steps before a counter-offer
        {"+5\\r", true, 0, false, true, 105, 5},
        {"-20\\r", true, 0, false, true, 80, -20},
        {"\\r", true, 7, false, true, 107, 7},  // the last step again
        {"\\r", false, 0, true, true, 300, 0},  // the final price accepted
        {"abc\\r 9\\r", false, 0, false, true, 9, 0},
        {"3000000000\\r 9\\r", false, 0, false, true, 9, 0},
        {"\\e", false, 0, false, false, 100, 0},
    };
    for (const auto& c : cases) {
        int64_t offer = 100;
        bool answered = false;
        log_message("--", 0);  // repeated messages share a log entry
        int before = count_logged_messages();
        run_keys_through_term(c.keys, [&] {
            haggle_memory = {c.allowed, c.step};
            answered = read_offer("What do you offer? ", &offer, 300, c.final);
        });
        EXPECT_EQ(answered, c.answered) << c.keys;
        EXPECT_EQ(offer, c.offer) << c.keys;
        if (answered) {
            EXPECT_EQ(haggle_memory.last_increment, c.step_after) << c.keys;
        }
        strings said = said_since(before);
        bool invalid = !said.empty() && said.back() == "Invalid response.";
        EXPECT_EQ(invalid, std::string(c.keys).find(" ") != std::string::npos && c.keys[0] != ' ') << c.keys;
    }
}

TEST_F(StoresTest, AgreementsSkipTheHaggle) {
    object obj = flask_worth(1000, 2);
    int64_t price = 0;
    std::string dump;
    // Auto-haggling: a tenth above the final price, the prompt accepted empty, nothing recorded.
    options->option_values[opt_auto_haggle] = 1;
    dump = run_keys_through_term("\\r\\r", [&] { EXPECT_FALSE(haggle_buy_price(&obj, &price)); });
    EXPECT_EQ(price, 2 * (1100 + 110));
    EXPECT_FALSE(obj.ident & ident_price_settled);
    EXPECT_EQ(current_store->good_buys + current_store->bad_buys, 0);
    run_keys_through_term("\\r\\r", [&] { EXPECT_FALSE(haggle_sell_price(&obj, &price)); });
    int64_t settle = quote_price(&obj, 110, true);
    EXPECT_EQ(price, 2 * (settle - settle / 10));
    options->option_values[opt_auto_haggle] = 0;

    // A stack of 99 prices past 2^31.
    object big = flask_worth(30000000, 99);
    options->option_values[opt_auto_haggle] = 1;
    run_keys_through_term("\\r\\r", [&] { EXPECT_FALSE(haggle_buy_price(&big, &price)); });
    EXPECT_EQ(price, int64_t{99} * (33000000 + 3300000));
    options->option_values[opt_auto_haggle] = 0;
    obj = flask_worth(1000, 2);

    // A fixed price is agreed at once at the final price, and stays fixed.
    obj.ident |= ident_price_settled;
    int before = count_logged_messages();
    run_keys_through_term("\\r\\r", [&] { EXPECT_FALSE(haggle_buy_price(&obj, &price)); });
    EXPECT_EQ(price, 2 * 1100);
    EXPECT_EQ(said_since(before).front(), "You instantly agree upon the price.");
    // A store of good buys agrees eventually.
    obj.ident &= static_cast<uint8_t>(~ident_price_settled);
    current_store->good_buys = 100;
    before = count_logged_messages();
    run_keys_through_term("\\r\\r", [&] { EXPECT_FALSE(haggle_buy_price(&obj, &price)); });
    EXPECT_EQ(price, 2 * 1100);
    EXPECT_EQ(said_since(before).front(), "You eventually agree upon the price.");
    // Selling above the purse: the purse per item, at once.
    current_store->good_buys = 0;
    owner.purse = 300;
    before = count_logged_messages();
    run_keys_through_term("\\r\\r", [&] { EXPECT_FALSE(haggle_sell_price(&obj, &price)); });
    EXPECT_EQ(price, 2 * 300);
    EXPECT_EQ(said_since(before).front(), "You instantly agree upon the price.");
    // Escape cancels with nothing changed.
    owner.purse = 5000;
    price = 7;
    run_keys_through_term("\\e", [&] { EXPECT_TRUE(haggle_buy_price(&obj, &price)); });
    EXPECT_EQ(price, 7);
    EXPECT_EQ(current_store->good_buys + current_store->bad_buys, 0);
}

TEST_F(StoresTest, HagglesEndAtTheAskAtTheFinalOfferOrInTheOwnersAnnoyance) {
    object obj = flask_worth(1000);
    int64_t price = 0;
    // Paying the ask at once: a bad buy.
    run_keys_through_term("1300\\r", [&] { EXPECT_FALSE(haggle_buy_price(&obj, &price)); });
    EXPECT_EQ(price, 1300);
    EXPECT_EQ(current_store->bad_buys, 1);
    EXPECT_FALSE(obj.ident & ident_price_settled);
    // An offer above the ask puzzles the owner; the previous offer stands.
    int before = count_logged_messages();
    feed_random_values({2});
    run_keys_through_term("2000\\r \\e", [&] { EXPECT_TRUE(haggle_buy_price(&obj, &price)); });
    EXPECT_EQ(said_since(before), strings{"I'm sorry, what was that?"});
    // Close to the final price the owner comes down to it: "Final Offer", accepted empty, a
    // good buy, and the price is fixed from then on.
    owner.final_greed = 128;
    owner.insult_limit = 50;
    current_store->good_buys = current_store->bad_buys = 0;
    current_store->insult_count = 0;
    std::string dump = run_keys_through_term("1250\\r \\r", [&] { EXPECT_FALSE(haggle_buy_price(&obj, &price)); });
    EXPECT_EQ(price, 1280);
    EXPECT_TRUE(obj.ident & ident_price_settled);
    EXPECT_EQ(current_store->good_buys, 1);
    // Offering below it again and again: at the fourth time the owner has had enough.
    obj.ident &= static_cast<uint8_t>(~ident_price_settled);
    current_store->good_buys = 0;
    bool cancelled = false;
    run_keys_through_term("1250\\r 1250\\r 1250\\r 1250\\r 1250\\r ", [&] { cancelled = haggle_buy_price(&obj, &price); });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(current_store->insult_count, 4);  // three warnings and the last straw
    EXPECT_EQ(current_store->closed_until, 0);
    owner.final_greed = 110;
    // Selling: asking the offer at once is accepted.
    obj.ident &= static_cast<uint8_t>(~ident_price_settled);
    int64_t offer = quote_price(&obj, 130, true);
    std::string ask = std::to_string(offer) + "\\r";
    run_keys_through_term(ask.c_str(), [&] { EXPECT_FALSE(haggle_sell_price(&obj, &price)); });
    EXPECT_EQ(price, offer);
    // Insults past the limit close the store and cancel the haggle.
    owner.insult_limit = 1;
    current_store->insult_count = 0;
    cancelled = false;
    run_keys_through_term("1\\r 1\\r ", [&] { cancelled = haggle_buy_price(&obj, &price); });
    EXPECT_TRUE(cancelled);
    EXPECT_GT(current_store->closed_until, game_turn);
}

TEST_F(StoresTest, StockKeepsStoreOrderAndStacksByTheStoreRule) {
    object flasks = flask_worth(3, 2);
    object torch = known(item(39, "& Pitch Torch~"));
    object ration = known(item(80, "& Trail Ration~", 3));
    // Class descending: food, flasks, lights.
    EXPECT_EQ(add_to_stock(&torch), 0);
    EXPECT_EQ(add_to_stock(&flasks), 0);
    EXPECT_EQ(add_to_stock(&ration), 0);
    EXPECT_EQ(current_store->stock_count, 3);
    EXPECT_EQ(current_store->stock[1].tval, 77);
    EXPECT_EQ(current_store->stock[2].tval, 39);
    // Same kind, same discount: one entry; inscription and feeling cleared; at most 99.
    object more = inscribed(flask_worth(3, 98), "mine");
    more.feeling = 4;
    EXPECT_EQ(add_to_stock(&more), 1);
    EXPECT_EQ(current_store->stock[1].number, 99);
    EXPECT_EQ(current_store->stock[1].note, 0);
    object cheaper = flask_worth(3, 1);
    cheaper.discount = 50;
    EXPECT_EQ(add_to_stock(&cheaper), 2);
    EXPECT_FALSE(stock_objects_match(&current_store->stock[1], &current_store->stock[2]));
    // Nothing of no value.
    object worthless = flask_worth(0);
    EXPECT_EQ(add_to_stock(&worthless), -1);
    // Wands merge their charges.
    object wand = known(item(65, "Unbarring", 2));
    wand.pval = 24;
    object wand2 = wand;
    wand2.pval = 5;
    int entry = add_to_stock(&wand);
    wand2.number = 1;
    EXPECT_EQ(add_to_stock(&wand2), entry);
    EXPECT_EQ(current_store->stock[entry].pval, 29);
    EXPECT_EQ(current_store->stock[entry].number, 3);
    // Counts clamp, an emptied entry goes and the rest move up.
    int count = current_store->stock_count;
    EXPECT_EQ(change_stock_count(0, -300), 0);
    drop_empty_stock_entry(0);
    EXPECT_EQ(current_store->stock_count, count - 1);
    EXPECT_EQ(current_store->stock[count - 1].kind, 0);
    EXPECT_EQ(stock_label_index('a'), 0);
    EXPECT_EQ(stock_label_index('a' + count - 1), -1);
    EXPECT_EQ(stock_label_index('A'), -1);
    // A full stock takes only what stacks.
    while (current_store->stock_count < store_stock_size) {
        object o = flask_worth(3, 1);
        o.discount = static_cast<uint8_t>(current_store->stock_count);
        add_to_stock(&o);
    }
    object odd = known(item(39, "& Pitch Torch~"));
    odd.discount = 99;
    EXPECT_FALSE(stock_has_room_for(&odd));
    EXPECT_EQ(add_to_stock(&odd), -1);
    object same = current_store->stock[0];
    same.number = 1;
    EXPECT_TRUE(stock_has_room_for(&same));
}

TEST_F(StoresTest, TheHomeStacksAndOrdersAsThePack) {
    make_store_current(store_home);
    object torch = item(39, "& Pitch Torch~");
    object ration = item(80, "& Trail Ration~");
    EXPECT_EQ(add_to_home(&torch), 0);
    EXPECT_EQ(add_to_home(&ration), 0);
    EXPECT_EQ(add_to_home(&ration), 0);
    EXPECT_EQ(current_store->stock_count, 2);
    EXPECT_EQ(current_store->stock[0].number, 2);
    // The home takes what no store would.
    object worthless = flask_worth(0);
    EXPECT_TRUE(store_accepts_object(&worthless));
}

TEST_F(StoresTest, EachStoreBuysItsOwnClasses) {
    object flask = flask_worth(3);
    object torch = known(item(39, "& Pitch Torch~"));
    object boots = known(item(30, "& Pair~ of Soft Boots"));
    object wand = known(item(65, "Unbarring"));
    object worthless = known(item(80, "& Trail Ration~"));
    object_kind_table[worthless.kind].cost = 0;
    const struct {
        const object* obj;
        const char* stores_taking;  // among 0..8
    } cases[] = {
        {&flask, "067"}, {&torch, "067"}, {&boots, "167"}, {&wand, "567"}, {&worthless, "7"},
    };
    for (const auto& c : cases) {
        std::string taking;
        for (int s = 0; s < store_count; s++) {
            make_store_current(s);
            if (store_accepts_object(c.obj)) taking += static_cast<char>('0' + s);
        }
        EXPECT_EQ(taking, c.stores_taking) << c.obj->tval;
    }
}

TEST_F(StoresTest, TurnoversKeepSixToEighteenEntriesAndTheLevelRating) {
    for (int seed = 1; seed <= 30; seed++) {
        seed_random(static_cast<uint32_t>(seed));
        level_rating = 17;
        for (int s = 0; s < store_count; s++) reset_store(s);
        for (int s : {0, 1, 2, 3, 4, 5, 8, 6})  // the black market last, as at birth
            for (int i = 0; i < 10; i++) turn_over_stock(s);
        EXPECT_EQ(level_rating, 17);
        for (int s = 0; s < store_count; s++) {
            const store& st = stores[s];
            if (s == store_home) {
                EXPECT_EQ(st.stock_count, 0);
                continue;
            }
            EXPECT_GE(st.stock_count, 6) << seed << " " << s;
            EXPECT_LE(st.stock_count, 18) << seed << " " << s;
            for (int i = 0; i < st.stock_count; i++) {
                EXPECT_NE(st.stock[i].tval, tval_chest);
                EXPECT_GT(price_object(&st.stock[i]), 0);
                if (s == store_black_market) {
                    EXPECT_FALSE(stocked_elsewhere(&st.stock[i]));
                }
            }
        }
    }
    // The home never turns over.
    make_store_current(store_home);
    object torch = item(39, "& Pitch Torch~");
    add_to_home(&torch);
    turn_over_stock(store_home);
    EXPECT_EQ(stores[store_home].stock_count, 1);
}

TEST_F(StoresTest, ATurnoverEndsWhenNothingCanBeMade) {
    // A row naming no kind keeps its stock.
    store_kind_tables[0].count = 0;
    turn_over_stock(0);
    EXPECT_EQ(stores[0].stock_count, 0);
    // A row of kinds worth nothing: creation fails and the turnover still ends.
    int flask = kind_of(77, "& Flask~ of Lamp Oil");
    object_kind_table[flask].cost = 0;
    store_kind_tables[0].count = 1;
    store_kind_tables[0].kinds[0] = static_cast<int16_t>(flask);
    turn_over_stock(0);
    EXPECT_EQ(stores[0].stock_count, 0);
}

TEST_F(StoresTest, QuantitiesAndDiscountsOfNewStock) {
    // sum_of_rolls with sides below 2 counts 1 each.
    EXPECT_EQ(sum_of_rolls(3, 1), 3);
    feed_random_values({4, 4});
    EXPECT_EQ(sum_of_rolls(2, 5), 8);
    // Purse 5000: r = 30000 / 500 = 50, so the chances are 1 in 8, 40, 80 and 120.
    const struct {
        std::initializer_list<int64_t> rolls;
        int discount;
    } discounts[] = {
        {{0}, 25}, {{1, 0}, 50}, {{1, 1, 0}, 75}, {{1, 1, 1, 0}, 90}, {{1, 1, 1, 1}, 0},
    };
    for (const auto& d : discounts) {
        object obj = flask_worth(30);  // one flask, no quantity rolls
        feed_random_values(d.rolls);
        set_stock_quantity(&obj);
        EXPECT_EQ(obj.discount, d.discount);
        EXPECT_EQ(obj.number, 1) << "a discount of 90 on 1 leaves 1";
    }
    int64_t ranges_wanted[] = {8, 40, 80, 120};
    object obj = flask_worth(30);
    feed_random_values({1, 1, 1, 1});
    set_stock_quantity(&obj);
    int n = 0;
    const int64_t* ranges = fed_random_ranges(&n);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < 4; i++) EXPECT_EQ(ranges[i], ranges_wanted[i]);
    // Ten flasks worth 6 with 90 off leave 1.
    object ten = flask_worth(6);
    feed_random_values({3, 3, 3, 1, 1, 1, 0});  // 1 + 3 + 3 + 3
    set_stock_quantity(&ten);
    EXPECT_EQ(ten.discount, 90);
    EXPECT_EQ(ten.number, 1);
    // A purse below 10 counts as 10.
    owner.purse = 0;
    object cheap = flask_worth(30);
    feed_random_values({0});
    set_stock_quantity(&cheap);
    EXPECT_EQ(cheap.discount, 25);
    // A wand stack carries its number times the kind's charges.
    owner.purse = 5000;
    object wand = known(item(65, "Unbarring"));
    wand.pval = 3;
    feed_random_values({1, 1, 1, 1});
    set_stock_quantity(&wand);
    EXPECT_EQ(wand.pval, object_kind_table[wand.kind].pval);
}

TEST_F(StoresTest, ANewOwnerPutsTheStockOnSale) {
    store_kind_tables[0] = kept_tables[0];
    seed_random(5);
    for (int i = 0; i < 3; i++) turn_over_stock(0);
    stores[0].owner = 1;
    stores[0].good_buys = stores[0].bad_buys = 3;
    stores[0].insult_count = 2;
    stores[0].stock[0].ident |= ident_price_settled;
    replace_shopkeeper(0);
    EXPECT_NE(stores[0].owner, 1);
    EXPECT_EQ(stores[0].good_buys + stores[0].bad_buys + stores[0].insult_count, 0);
    for (int i = 0; i < stores[0].stock_count; i++) {
        EXPECT_EQ(stores[0].stock[i].discount, 50);
        EXPECT_FALSE(stores[0].stock[i].ident & ident_price_settled);
        EXPECT_STREQ(get_interned_text(stores[0].stock[i].note), "on sale");
    }
    // With one owner per store the owner stays, and the call ends.
    uint16_t kept = limits->owners_per_store;
    limits->owners_per_store = 1;
    stores[0].owner = 0;
    replace_shopkeeper(0);
    EXPECT_EQ(stores[0].owner, 0);
    limits->owners_per_store = kept;
    // The home keeps its owner.
    stores[store_home].owner = 2;
    replace_shopkeeper(store_home);
    EXPECT_EQ(stores[store_home].owner, 2);
}

}  // namespace

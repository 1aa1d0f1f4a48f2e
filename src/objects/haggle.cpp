/*
 * Settles the price of a stack between the player and a store owner. haggle_buy_price and
 * haggle_sell_price work out the owner's opening and final figures and whether bargaining can be
 * skipped, then hand both to run_haggle, which alternates the player's offers with the owner's
 * concessions. A direction of 1 or -1 lets one loop serve both sides. Throughout the haggle
 * functions a result of true means no deal, and the price is written only on false. Poor offers
 * count as insults in current_store, and too many of them close it for a while.
 */
#include "objects/haggle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

#include "foundation/colour.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "interface/message_line.h"
#include "interface/prompts.h"
#include "interface/screen_text.h"
#include "objects/object_core.h"
#include "objects/stores.h"
#include "interface/options.h"

// Lasts for one haggle: run_haggle clears it at the start, and read_offer keeps the last step here
// between prompts.
haggle_memory_record haggle_memory = {};

namespace {

const char* const acceptance_comments[] = {"Okay.", "Fine.", "Accepted!", "Agreed!", "Done!", "Taken!"};
const char* const buy_counter_comments[] = {
    "You try my patience.  %s is final.",
    "My patience grows thin.  %s is final.",
    "I can take no less than %s gold pieces.",
    "I will accept no less than %s gold pieces.",
    "Ha!  No less than %s gold pieces.",
    "You knave!  No less than %s gold pieces.",
    "That's a pittance!  I want %s gold pieces.",
    "That's an insult!  I want %s gold pieces.",
    "As if!  How about %s gold pieces?",
    "My arse!  How about %s gold pieces?",
    "May the fleas of 1000 orcs molest you!  Try %s gold pieces.",
    "May your most favourite parts go moldy!  Try %s gold pieces.",
    "May the Shadow Tyrant find you tasty!  Perhaps %s gold pieces?",
    "Your mother was an Ogre!  Perhaps %s gold pieces?",
};
const char* const sell_counter_comments[] = {
    "You try my patience.  %s is final.",
    "My patience grows thin.  %s is final.",
    "Perhaps %s gold pieces?",
    "How about %s gold pieces?",
    "I will pay no more than %s gold pieces.",
    "I can afford no more than %s gold pieces.",
    "Be reasonable.  How about %s gold pieces?",
    "I'll buy it as scrap for %s gold pieces.",
    "That is too much!  How about %s gold pieces?",
    "That looks war surplus!  Say %s gold pieces?",
    "Never!  %s is more like it.",
    "That's an insult!  %s is more like it.",
    "%s gold pieces and be thankful for it!",
    "%s gold pieces and not a copper more!",
};
const char* const closing_first_lines[] = {
    "Enough!  You have abused me once too often!",
    "Arghhh!  I have had enough abuse for one day!",
    "That does it!  You shall waste my time no more!",
    "This is getting nowhere!  I'm going to Londis!",
};
const char* const closing_second_lines[] = {"Leave my store!", "Get out of my sight!", "Begone, you scoundrel!",
                                            "Out, out, out!"};
const char* const warning_comments[] = {
    "Try again.",
    "Ridiculous!",
    "You will have to do better than that!",
    "Do you wish to do business or not?",
    "You've got to be kidding!",
    "You'd better be kidding!",
    "You try my patience.",
    "Hmmm, nice weather we're having.",
};
const char* const puzzled_comments[] = {"I must have heard you wrong.", "I'm sorry, I missed that.",
                                        "I'm sorry, what was that?", "Sorry, what was that again?"};
const char* const worthless_comments[] = {"Arrgghh!", "You bastard!", "You hear someone sobbing...",
                                          "The shopkeeper howls in agony!"};
const char* const overpaid_comments[] = {"Pamawitz!", "You fiend!", "The shopkeeper curses at you.",
                                         "The shopkeeper glares at you."};
const char* const bargain_comments[] = {"Cool!", "You've made my day!", "The shopkeeper giggles.",
                                        "The shopkeeper laughs loudly."};
const char* const great_bargain_comments[] = {"Yipee!", "I think I'll retire!", "The shopkeeper jumps for joy.",
                                              "The shopkeeper smiles gleefully."};

constexpr int message_type_worthless_sale = 17;
constexpr int message_type_overpaid_sale = 18;
constexpr int message_type_bargain_sale = 19;
constexpr int message_type_great_bargain_sale = 20;
constexpr int64_t offer_limit = 2147483647;
constexpr int offer_text_size = 81;
// The fourth round that runs into the final price ends the haggle.
constexpr int most_annoyance = 3;

template <int n>
const char* pick(const char* const (&table)[n]) {
    return table[random_below(n)];
}

// Tables must have 14 entries with the two final-price lines first. Annoyance 0 picks from entries
// 2..13, anything higher from those two.
void say_counter(const char* const (&table)[14], int64_t price, int annoyance) {
    char amount[24];
    std::snprintf(amount, sizeof amount, "%lld", static_cast<long long>(price));
    int entry = annoyance == 0 ? 2 + static_cast<int>(random_below(12)) : static_cast<int>(random_below(2));
    show_message_formatted(table[entry], amount);
}

// A whole number of digits, at most offer_limit; trailing spaces allowed.
bool parse_amount(const char* text, int64_t* out) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); text++) {
        value = value * 10 + (*text - '0');
        // Checked after every digit, so the value never grows far enough to overflow, however long
        // the text is.
        if (value > offer_limit) return false;
    }
    while (*text == ' ') text++;
    // Anything left after the digits and spaces rejects the whole text, and out is then left
    // untouched.
    if (*text) return false;
    *out = value;
    return true;
}

void show_haggle_line(const char* word, int64_t amount) {
    char line[64];
    std::snprintf(line, sizeof line, "%s :  %lld", word, static_cast<long long>(amount));
    draw_text_at(colour_white, line, 1, 0);
}

void show_last_offer(const char* label, int64_t amount) {
    char line[64];
    std::snprintf(line, sizeof line, "%s %lld", label, static_cast<long long>(amount));
    // Clears the old line before drawing, so that a longer earlier amount leaves no digits behind.
    term_erase_cells(0, 1, 255);
    draw_white_text_at(line, 1, 39);
}

int64_t value_of(const object* obj) { return price_object(obj); }

}  // namespace

// ---- Comments -----------------------------------------------------------------------------

void say_acceptance() { show_message(pick(acceptance_comments)); }
void say_buy_counter(int64_t price, int annoyance) { say_counter(buy_counter_comments, price, annoyance); }
void say_sell_counter(int64_t price, int annoyance) { say_counter(sell_counter_comments, price, annoyance); }
void say_offer_senseless() { show_message(pick(puzzled_comments)); }
void say_insult_warning() { show_message(pick(warning_comments)); }

void say_store_closing() {
    show_message(pick(closing_first_lines));
    show_message(pick(closing_second_lines));
}

// Compares what was paid with the real value and with the guess made before the object was known.
// Nothing is said when value and guess are equal, unless the object is worthless and was paid for.
void comment_on_sale(int64_t price, int64_t value, int64_t guess) {
    int type = 0;
    const char* text = nullptr;
    // Tested first, since a worthless object may also be worth less than the guess and would
    // otherwise get the milder remark.
    if (value <= 0 && price > value) {
        type = message_type_worthless_sale;
        text = pick(worthless_comments);
    } else if (value < guess && price > value) {
        type = message_type_overpaid_sale;
        text = pick(overpaid_comments);
    } else if (value > guess && price < value) {
        // With a guess of 100, a value of 400 is a great bargain and 399 an ordinary one.
        bool great = value >= 4 * guess;
        type = great ? message_type_great_bargain_sale : message_type_bargain_sale;
        text = great ? pick(great_bargain_comments) : pick(bargain_comments);
    }
    if (!text) return;
    show_message_with_sound(type, text);
    play_message_sound(type);
}

// ---- The store's memory -------------------------------------------------------------------

void record_bargain(int64_t price, int64_t final_price) {
    // Haggles without real bargaining, and prices below 10, say nothing about the player's skill
    // and are not counted.
    if (option_on(opt_auto_haggle) || final_price < 10) return;
    store& st = *current_store;
    // Only an exact match with the owner's final price counts as good.
    int16_t& count = price == final_price ? st.good_buys : st.bad_buys;
    // Stops at the limit instead of wrapping round.
    if (count < saturated_count) count++;
}

// Counts one insult and returns true if it closed the store. The count has to exceed the owner's
// limit: with a limit of 3 the fourth insult does it.
bool add_insult() {
    store& st = *current_store;
    if (st.insult_count < saturated_count) st.insult_count++;
    int limit = current_owner ? current_owner->insult_limit : 0;
    if (st.insult_count <= limit) return false;
    say_store_closing();
    // Closing wipes both the insults and the bargaining record, so the player starts afresh when
    // the store opens again.
    st.insult_count = 0;
    st.good_buys = 0;
    st.bad_buys = 0;
    // Closed for 25001 to 50000 game turns from now.
    st.closed_until = game_turn + 25001 + static_cast<int32_t>(random_below(25000));
    return true;
}

// True means the store has closed and the haggle must end; otherwise the player is warned and may
// go on.
bool haggle_insult_or_warn() {
    if (add_insult()) return true;
    say_insult_warning();
    return false;
}

void forgive_insult() {
    if (current_store->insult_count > 0) current_store->insult_count--;
}

// ---- Offers -------------------------------------------------------------------------------

bool read_offer(const char* prompt, int64_t* offer, int64_t price, bool final) {
    // Until the owner has made a counter-offer there is nothing to step from, so no step is
    // remembered or shown. On entry offer must hold the player's last offer, because steps are
    // added to it.
    if (!haggle_memory.increments_allowed) haggle_memory.last_increment = 0;
    int64_t step = haggle_memory.last_increment;
    char text[128];
    if (final) std::snprintf(text, sizeof text, "%s [accept] ", prompt);
    else if (step > 0) std::snprintf(text, sizeof text, "%s [+%lld] ", prompt, static_cast<long long>(step));
    else if (step < 0) std::snprintf(text, sizeof text, "%s [-%lld] ", prompt, static_cast<long long>(-step));
    else std::snprintf(text, sizeof text, "%s ", prompt);
    for (;;) {
        flush_message_line();
        char answer[offer_text_size] = "";
        // False means the player gave up the prompt, the opposite sense to the haggle functions.
        if (!ask_text(text, answer, sizeof answer)) return false;
        const char* at = answer;
        while (*at == ' ') at++;
        int64_t amount = 0;
        if (!*at) {
            // At the final price a blank answer accepts the owner's figure. Before that it repeats
            // the last step, or is refused if there is none.
            if (final) {
                *offer = price;
                return true;
            }
            if (haggle_memory.increments_allowed && haggle_memory.last_increment) {
                *offer = std::clamp<int64_t>(*offer + haggle_memory.last_increment, 0, offer_limit);
                return true;
            }
        } else if (*at == '+' || *at == '-') {
            if (haggle_memory.increments_allowed && parse_amount(at + 1, &amount)) {
                int64_t signed_amount = *at == '-' ? -amount : amount;
                *offer = std::clamp<int64_t>(*offer + signed_amount, 0, offer_limit);
                // The step is kept as typed, even if the offer itself was clamped, and becomes the
                // default for the next prompt.
                haggle_memory.last_increment = signed_amount;
                return true;
            }
        } else if (parse_amount(at, &amount)) {
            *offer = amount;
            // A full amount breaks the run of steps, so the next prompt offers no default.
            haggle_memory.last_increment = 0;
            return true;
        }
        show_message("Invalid response.");
    }
}

bool read_offer_in_range(const char* prompt, int64_t* offer, int64_t last_offer, int direction, int64_t price,
                         bool final) {
    for (;;) {
        if (!read_offer(prompt, offer, price, final)) return true;
        // The player may only move toward the owner: when buying, a last offer of 90 admits 90 or
        // more; when selling, 90 or less.
        if (direction > 0 ? *offer >= last_offer : *offer <= last_offer) return false;
        // Going backwards is an insult. If the store stays open, the offer is put back below so
        // that the next step starts from the last valid one.
        if (haggle_insult_or_warn()) return true;
        *offer = last_offer;
    }
}

namespace {

// The step of a counter-offer in percent of the way from the last offer, with the insult
// for a step below the owner's haggle percent; -1 when the store closed.
int64_t counter_step(int64_t moved, int64_t way) {
    int64_t p = current_owner ? current_owner->haggle_step : 0;
    // Buying with a last offer of 80 against an ask of 120, an offer of 90 has moved 10 of 40, so
    // x1 is 25. The floor of 1 avoids dividing by zero.
    int64_t x1 = 100 * moved / std::max<int64_t>(way, 1);
    // An insulting step that does not close the store still goes on with its own small percentage.
    if (x1 < p) {
        if (haggle_insult_or_warn()) return -1;
    } else if (x1 > 3 * p) {
        // Large steps are answered less than in full. With an owner's percent of 10, 60 becomes
        // 45, and 36 becomes 30 because the result may not drop below three times the percent.
        x1 = std::max(x1 * 3 / 4, 3 * p);
    }
    return x1;
}

}  // namespace

namespace {

// One haggle: the owner's ask (buying, direction 1) or offer (selling, -1) for the stack moves
// toward the player's offers until one meets it, the owner holds at the final price, or he
// loses patience. The agreed price in out; true when cancelled.
struct haggle_terms {
    // Multiplying differences by this makes progress positive on both sides, so the tests in
    // run_haggle need no separate buying and selling forms.
    int direction;
    const char* word;
    int64_t ask;        // the owner's current figure
    int64_t final_ask;  // his last concession
    int64_t last_offer;
    // Once set, the prompt shows that a blank answer accepts.
    bool final;
};

// Takes the terms by value, so the caller's final_ask is still there to compare with the agreed
// price.
bool run_haggle(haggle_terms t, int64_t* out) {
    const bool buying = t.direction > 0;
    const int64_t d = t.direction;
    // Drops any step left over from an earlier haggle.
    haggle_memory = {};
    int annoyance = 0;
    for (;;) {
        show_haggle_line(t.word, t.ask);
        int64_t offer = t.last_offer;
        if (read_offer_in_range(buying ? "What do you offer? " : "What price do you ask? ", &offer, t.last_offer,
                                t.direction, t.ask, t.final))
            return true;
        // Offering more than the owner asks, or asking less than he offers, is taken as a slip: no
        // insult, no change to the last offer, just another prompt.
        if ((offer - t.ask) * d > 0) {
            say_offer_senseless();
            continue;
        }
        if (offer == t.ask) {
            *out = offer;
            return false;
        }
        int64_t x1 = counter_step((offer - t.last_offer) * d, (t.ask - t.last_offer) * d);
        if (x1 < 0) return true;
        // The owner moves about the same percentage of the remaining gap, give or take 2 points,
        // plus 1. With ask 120, offer 90 and x1 25 the middle case is 30 * 25 / 100 + 1 = 8, for a
        // new ask of 112. The floor of 0 keeps him from moving away.
        int64_t x3 = std::max<int64_t>((t.ask - offer) * d * (x1 + random_below(5) - 2) / 100 + 1, 0);
        t.ask -= x3 * d;
        // He has gone past his last concession, so he is held at it.
        if ((t.ask - t.final_ask) * d < 0) {
            t.ask = t.final_ask;
            t.final = true;
            t.word = "Final Offer";
            if (++annoyance > most_annoyance) {
                // Losing patience counts as an insult too, but the haggle ends whether or not it
                // closes the store.
                add_insult();
                return true;
            }
        } else if ((offer - t.ask) * d >= 0) {
            *out = offer;
            return false;
        }
        // From the first counter-offer on, answers such as +10 are understood.
        haggle_memory.increments_allowed = true;
        show_last_offer(buying ? "Your last offer:" : "Your last bid", offer);
        if (buying) say_buy_counter(t.ask, annoyance);
        else say_sell_counter(t.ask, annoyance);
        t.last_offer = offer;
    }
}

// How a haggle is skipped: the owner names his final price at once.
enum class agreement { none, instant, eventual, quick };

// Announces the agreement; the terms then stand at the final price.
void agree(agreement how, haggle_terms* t) {
    // With no agreement the terms stay as built and the haggle runs its full course.
    if (how == agreement::none) return;
    static const char* const texts[] = {"", "You instantly agree upon the price.",
                                        "You eventually agree upon the price.", "You quickly agree upon the price."};
    show_message(texts[static_cast<int>(how)]);
    flush_message_line();
    t->word = "Final Offer";
    // run_haggle is still called afterwards: the player has to accept the figure, usually with a
    // blank answer, and may also cancel.
    t->final = true;
    t->ask = t->final_ask;
}

// Greed is a percentage; without an owner 100 is used.
int32_t owner_asking_greed() { return current_owner ? current_owner->asking_greed : 100; }
int32_t owner_final_greed() { return current_owner ? current_owner->final_greed : 100; }

}  // namespace

bool haggle_buy_price(object* obj, int64_t* out) {
    int32_t asking = owner_asking_greed();
    int64_t n = obj->number;
    int64_t f = quote_price(obj, owner_final_greed(), false);
    bool haggling_off = option_on(opt_auto_haggle);
    // The order matters: a stack whose price was settled before, or a player known for good
    // bargaining, gets the plain final price, and only then does switched-off haggling come into
    // play.
    agreement how = (obj->ident & ident_price_settled) ? agreement::instant
                    : bargain_needless(f)              ? agreement::eventual
                    : haggling_off                     ? agreement::quick
                                                       : agreement::none;
    // Skipping the haggle costs a tenth more: 50 becomes 55.
    if (how == agreement::quick) f += f / 10;
    // The player's side opens as far below the value as the owner's greed is above it: greed 120
    // starts at 80% of the stack's value. At least 1 keeps it positive for greed of 200 or more.
    int64_t first_offer = std::max<int64_t>(1, (200 - int64_t{asking}) * n * value_of(obj) / 100);
    // The quotes are for one item, so both are multiplied by the number in the stack.
    haggle_terms terms{1, "Asking", quote_price(obj, asking, false) * n, f * n, first_offer, false};
    agree(how, &terms);
    int64_t price = 0;
    if (run_haggle(terms, &price)) return true;
    *out = price;
    if (how != agreement::quick && !haggling_off) {
        // Reaching the final price marks the object, and the next haggle over it is agreed
        // instantly.
        if (price == terms.final_ask) obj->ident |= ident_price_settled;
        record_bargain(price, terms.final_ask);
    }
    return false;
}

bool haggle_sell_price(object* obj, int64_t* out) {
    if (obj->discount == 80) show_message("This item looks homemade.  I cannot offer much for it.");
    int32_t asking = owner_asking_greed();
    int64_t purse = current_owner ? current_owner->purse : 0;
    int64_t n = obj->number;
    int64_t f = quote_price(obj, owner_final_greed(), true);
    bool needless = bargain_needless(f);
    agreement how = f >= purse                                ? agreement::instant
                    : needless                                ? agreement::eventual
                    : option_on(opt_auto_haggle)              ? agreement::quick
                                                              : agreement::none;
    if (how == agreement::instant) f = purse;
    // The mirror of the surcharge when buying: an owner spared the haggle pays a tenth less, 45
    // for 50.
    if (how == agreement::quick) f -= f / 10;
    // The player's side starts above the value here, at the owner's greed percent: 120 gives 120%
    // of the stack's value.
    haggle_terms terms{-1, "Offer", quote_price(obj, asking, true) * n, f * n, n * asking * value_of(obj) / 100,
                       false};
    agree(how, &terms);
    int64_t price = 0;
    if (run_haggle(terms, &price)) return true;
    *out = price;
    // Instant and quick agreements leave the bargaining record alone.
    if (how == agreement::none || how == agreement::eventual) record_bargain(price, terms.final_ask);
    return false;
}

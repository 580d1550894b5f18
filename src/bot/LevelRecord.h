#pragma once

namespace outpost::bot {

// One level run as the balance report counts it: how it ended, what it cost the player and
// what it paid. Written when the run ends; the last two are filled in from the bot's view of
// the shop.
struct LevelRecord {
    int env = 0;
    int level = 0;
    int attempt = 1; // 1 for the first run of this level in the campaign
    bool won = false;
    double health = 0;    // the player's hit points at the end, 0 when he fell
    double time_used = 0; // game seconds from the clock's start to the end screen
    double clock = 0;     // the level's clock
    int kills = 0;        // by the player
    int shots = 0;
    int hits = 0;
    int friendly_hits = 0;        // the player's shots that struck a friend
    double friendly_damage = 0;   // what those shots took from friends
    long long coins_earned = 0;   // hit markers and the first-win reward
    long long coins_after = 0;    // coins held when the run ended
    int gun = 0;                  // the gun carried
    long long next_gun_price = 0; // price of the cheapest gun that hits harder; 0: none left
};

} // namespace outpost::bot

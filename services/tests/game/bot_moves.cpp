/*
 * Picks the body of the bot's next record from the step the model expects, and finds a hand place
 * the rules forbid for the illegal-card fault.
 */
#include "bot_moves.h"

#include <vector>

namespace rovan::game::testing {

std::string BotBody(const TableModel& model, std::mt19937_64& rng) {
    switch (model.Due()) {
        case Step::Begin: return "h80#";
        case Step::Order: return "hz" + std::to_string(model.OpenContract(model.Actor()));
        case Step::Play: {
            // Bit p of the mask marks hand place p as legal; 0b1010 means places 1 and 3.
            const unsigned legal = model.LegalPlaces(model.Actor());
            std::vector<int> places;
            for (int p = 1; p <= 8; ++p)
                if ((legal >> p) & 1u) places.push_back(p);
            if (places.empty()) return {};
            // The pick uses the bot's seeded generator, so one seed repeats the same choices.
            std::uniform_int_distribution<std::size_t> pick(0, places.size() - 1);
            return "h9" + std::to_string(places[pick(rng)]);
        }
        case Step::Collect: return "ha0#";
        case Step::RoundEnd: return "hb0#";
        case Step::Next: return "bnext";
        case Step::Report: return ReportBody(model.Totals());
        case Step::None: break;
    }
    return {};
}

int IllegalPlace(const TableModel& model, int player) {
    const unsigned legal = model.LegalPlaces(player);
    const int size = model.State().HandSize[model.SeatOf(player)];
    // Returns the lowest place within the hand whose bit is clear, or 0 when every card is legal.
    for (int p = 1; p <= size; ++p)
        if (!((legal >> p) & 1u)) return p;
    return 0;
}

}  // namespace rovan::game::testing

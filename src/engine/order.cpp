// The ordered mode: the first leader of a round orders its contract from
// those it has not ordered yet in this game.

#include "engine/engine.h"

namespace rovan {

void Engine::OrderRound(int seat) {
    if (seat == 4) {
        // The order dialog: a state the table answers with ChooseOrder.
        G.OrderChoice = 0;
        G.OrderPicked = 0;
        G.OrderPending = true;
        OrderAsked asked;
        for (int k = 1; k <= 8; ++k) asked.Enabled[k] = !G.OrderedSet[4].test(k);
        Emit(asked);
        return;
    }
    SeatPolicy* policy = Policies[seat];
    if (!policy) return;  // a remote seat: its order arrives with ReceiveOrder
    int k = policy->OrderContract(G, seat);
    if (k < 1 || k > 8 || G.OrderedSet[seat].test(k)) {
        // Never trust a policy with the game's rules: take the first open contract.
        k = 0;
        for (int c = 1; c <= 8 && k == 0; ++c)
            if (!G.OrderedSet[seat].test(c)) k = c;
        if (k == 0) return;
    }
    ApplyOrder(seat, k);
    // The order travels as chosen (7 as 7), so every machine records the
    // same number in the orderer's set.
    Send("hz" + std::to_string(k), "hz" + std::to_string(k));
    Emit(Pause{1000});
}

void Engine::ChooseOrder(int k) {
    if (!G.OrderPending || k < 1 || k > 8 || G.OrderedSet[4].test(k)) return;
    G.OrderPending = false;
    G.OrderChoice = k;
    G.OrderPicked = 1;
    ApplyOrder(4, k);
    Send("hz" + std::to_string(k), "hz" + std::to_string(k));
    Emit(Pause{1000});
}

void Engine::ReceiveOrder(int contract) {
    const int seat = G.TurnState;
    if (!G.OrderedMode || G.Contract != 0 || seat < 1 || seat > 4 || contract < 1 || contract > 8) return;
    if (G.RoundState != RoundInPlay || G.OrderedSet[seat].test(static_cast<std::size_t>(contract))) return;
    ApplyOrder(seat, contract);
}

// The order is recorded as chosen; a seventh order is played as a second
// "Take tricks".
void Engine::ApplyOrder(int seat, int ordered) {
    G.Contract = ordered;
    G.OrderedSet[seat].set(ordered);
    if (G.Contract == 7) G.Contract = 8;
    Emit(ContractOrdered{seat, ordered, G.Contract, OrderedContractName(G.Contract)});
    EmitRoundPanel();
}

}  // namespace rovan

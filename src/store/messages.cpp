/*
 * Key gives the text of the first word piece, or empty when there is none. Text joins all pieces,
 * passing words through the lookup only when one is given.
 */
#include "store/messages.h"

namespace rovan {

std::string StoreMessage::Key() const {
    for (const Piece& piece : Pieces)
        if (piece.IsWord) return piece.Text;
    return {};
}

std::string StoreMessage::Text(const std::function<std::string(const std::string&)>& word) const {
    std::string text;
    for (const Piece& piece : Pieces) text += piece.IsWord && word ? word(piece.Text) : piece.Text;
    return text;
}

StoreMessage StoreMessage::Word(std::string english) {
    StoreMessage message;
    message.Pieces.push_back({std::move(english), true});
    return message;
}

}  // namespace rovan

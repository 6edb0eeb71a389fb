#pragma once

#include "rtf/RtfDestination.h"
#include "rtf/RtfGroupState.h"

#include <QByteArrayView>

#include <algorithm>
#include <optional>
#include <vector>

namespace scrivora::rtf {

// The structure of RTF that every reader of it follows alike: the nesting of groups (groups deeper
// than kMaxDepth are read as part of their parent, so that no input grows the stack without bound,
// but still skipped where they name a destination that hides its text),
// the destination that a group's first control word may name ({\* makes an unknown one skipped), and
// the fallback characters still to drop after a \uN. Inline, as it sits on the readers' hot path.
class RtfGroupStack {
public:
    static constexpr int kMaxDepth = 256;

    bool empty() const { return groups_.empty(); }
    RtfGroupState& top() { return groups_.back(); }
    const RtfGroupState& top() const { return groups_.back(); }
    // True once the outermost group has closed: whatever follows is not part of the text.
    bool finished() const { return finished_; }

    // Opens a group as a copy of its parent; false when it is read as part of the parent instead.
    bool open() {
        fallbackLeft_ = 0;
        awaitingDestination_ = true;
        ignorable_ = false;
        if (static_cast<int>(groups_.size()) >= kMaxDepth) {
            ++flattened_;
            return false;
        }
        groups_.push_back(groups_.empty() ? RtfGroupState{} : groups_.back());
        return true;
    }

    // Closes a group; the destination of the group closed, or nothing when no group of its own was open.
    std::optional<RtfDestination> close() {
        fallbackLeft_ = 0;
        awaitingDestination_ = false;
        if (flattened_ > 0) {
            --flattened_;
            return std::nullopt;
        }
        if (groups_.empty()) return std::nullopt;
        const RtfDestination closed = groups_.back().destination;
        groups_.pop_back();
        finished_ = groups_.empty();
        return closed;
    }

    // At the end of the input, the groups left open close one by one; the flattened ones have no state.
    void forgetFlattened() { flattened_ = 0; }

    // ---- Destinations ----

    bool awaitsDestination() const { return awaitingDestination_; }
    // Content has come: the group's destination is settled.
    void contentSeen() { awaitingDestination_ = false; }
    // Spaces between a group's brace and its first control word ("{ \fonttbl") do not settle it.
    void textSeen(QByteArrayView bytes) {
        if (!std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\t'; }))
            contentSeen();
    }
    // A \* right after the group's opening brace.
    void markIgnorable() { ignorable_ = awaitingDestination_; }
    // Text that opens an ignorable group: the group is skipped.
    bool skipsIgnorableText() const { return awaitingDestination_ && ignorable_; }

    // The destination that the group's first control word names: Skipped for an unknown word after \*,
    // nothing when the word names none and the group goes on in its parent's destination.
    // A group read as part of its parent has no state of its own to take a destination: it is
    // skipped unless its text would show in its parent anyway, so that depth never shows hidden text.
    std::optional<RtfDestination> destinationNamedBy(QByteArrayView word) {
        awaitingDestination_ = false;
        bool known = false;
        const RtfDestination destination = destinationOf(word, known);
        if (!known && !ignorable_) return std::nullopt;
        if (!known) return RtfDestination::Skipped;
        if (flattened_ > 0)
            return showsInParent(destination) ? std::nullopt : std::optional(RtfDestination::Skipped);
        return destination;
    }

    // Makes `named` the current group's destination as it reads inside its parent's, and returns that.
    RtfDestination enter(RtfDestination named) {
        if (flattened_ > 0) return named;
        const RtfDestination parent =
            groups_.size() > 1 ? groups_[groups_.size() - 2].destination : RtfDestination::Body;
        return groups_.back().destination = destinationIn(named, parent);
    }

    // ---- \uN fallbacks ----

    // A \uN is followed by as many fallback characters as \ucN says; each text byte, \'xx, control
    // word or symbol counts as one, and a group boundary ends them.
    void startFallback() { fallbackLeft_ = groups_.back().unicodeSkip; }
    // Whether the next token is a fallback character, which it then uses up.
    bool skipsFallback() {
        if (fallbackLeft_ == 0) return false;
        --fallbackLeft_;
        return true;
    }
    // How many of `count` characters in a row are fallback characters, which they then use up.
    int skipFallback(qsizetype count) {
        const int skipped = static_cast<int>(std::min<qsizetype>(fallbackLeft_, count));
        fallbackLeft_ -= skipped;
        return skipped;
    }

private:
    static bool showsInParent(RtfDestination destination) {
        return destination == RtfDestination::Field || destination == RtfDestination::FieldResult ||
               destination == RtfDestination::Transparent;
    }

    std::vector<RtfGroupState> groups_;
    int flattened_ = 0;     // open groups beyond kMaxDepth
    int fallbackLeft_ = 0;  // characters still to drop after \uN
    bool awaitingDestination_ = false;
    bool ignorable_ = false;
    bool finished_ = false;
};

}  // namespace scrivora::rtf

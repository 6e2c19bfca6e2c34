// Moving the profile's checkpoint tags to where the route's checkpoint markers fall along the
// profile, the route being laid onto the profile's total distance as the chart's route lines lay it.
#pragma once

#include <string>
#include <string_view>

#include "edit/edit_result.h"
#include "model/messages.h"

namespace qex {

struct CheckpointAlignment {
    EditResult edit;    // the moved tags as one change, or the message why nothing changed
    std::string notice; // when tags and markers differ in number: what became of the difference
    int tags = 0;       // checkpoint tags in the profile
    int markers = 0;    // checkpoint markers on the route
};

// The k-th checkpoint tag goes in front of the section whose start lies nearest to where the
// k-th marker falls: never in front of the first section (a checkpoint there is no checkpoint)
// and always behind the tag before it, so that every tag stays a checkpoint of its own. A tag
// already in front of its section stays untouched. Only checkpoint tag lines move; every other
// byte stays. Tags beyond the markers stay where they are; markers beyond the tags get a new tag
// (a copy of the first tag's line) when addMissing is set.
// Messages (nothing changed): the route's faults, a parse that stopped, no sections, no markers,
// a tag or a target section sharing its line with another tag.
CheckpointAlignment AlignCheckpoints(std::string_view document, const MessageTable& messages, bool addMissing);

} // namespace qex

// Registers the screens of the message centre, notices, lottery, invitations and red packets by class
// name: the home screen's message button, the personal centre's rows and the home grid's "proto" items
// open them there. The neighbour page registers itself (registerNeighborScreen), in its own library.
#pragma once

void registerCommunityScreens();

// The load-more step of the member-card cursor lists: after the last page nothing is asked; the loading
// state ends and the footer closes.
#pragma once

class CursorList;
class ListViewController;

namespace cursorfooter {

// Answers true (and closes the footer) when `cursor` has reached the last page.
bool closeWhenEnded(ListViewController *list, const CursorList &cursor);

} // namespace cursorfooter

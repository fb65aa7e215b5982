// What a card list screen answers for its card cells' swipe menus. The delete operation is optional: a
// delegate that does not take it (answers false) leaves the delete button without effect.
#pragma once

class MemberCardCell;

class MemberCardCellDelegate {
public:
    virtual ~MemberCardCellDelegate() = default;
    virtual void contextMenuCellDidSelectMoreOption(MemberCardCell *cell) = 0;
    virtual void contextMenuDidHideInCell(MemberCardCell *cell) = 0;
    virtual void contextMenuDidShowInCell(MemberCardCell *cell) = 0;
    virtual void contextMenuWillHideInCell(MemberCardCell *cell) = 0;
    virtual void contextMenuWillShowInCell(MemberCardCell *cell) = 0;
    virtual bool shouldShowMenuOptionsViewInCell(MemberCardCell *cell) = 0;
    // Answers whether the delegate takes the delete button.
    virtual bool contextMenuCellDidSelectDeleteOption(MemberCardCell *) { return false; }
};

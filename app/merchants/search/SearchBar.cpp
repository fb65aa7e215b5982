/*
 * Places the search field and its button side by side. The field is 236 wide at `origin`; the
 * button starts 8 points after it, at x + 244, and is 56 wide, so the pair spans 300. Both are 34
 * high.
 */
#include "app/merchants/search/SearchBar.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProps.h"

SearchBar SearchBar::add(pf::View *parent, const QPointF &origin, std::function<void()> search)
{
    SearchBar bar;
    bar.field = pf::add(parent, new pf::TextField(QRectF(origin.x(), origin.y(), 236, 34)),
                        {.background = pf::Color::whiteColor(),
                         .font = pf::Font::systemFont(15),
                         .placeholder = QStringLiteral("输入商家或会员卡名称"),
                         .cornerRadius = 4,
                         .borderWidth = 1,
                         .borderColor = AppColor::fieldBorder()});
    // The return key ends editing and runs the same search as the button. Each lambda holds its
    // own copy of `search`, so the callback lives on after add returns.
    bar.field->addTarget(pf::Control::EditingDidEndOnExit, [search](pf::Control *) { search(); });
    bar.button = pf::add(parent, new pf::Button(QRectF(origin.x() + 244, origin.y(), 56, 34)),
                         {.background = AppColor::brand(),
                          .textColor = pf::Color::whiteColor(),
                          .font = pf::Font::systemFont(15),
                          .cornerRadius = 4});
    bar.button->setTitle(QStringLiteral("搜索"));
    bar.button->addTarget(pf::Control::TouchUpInside, [search](pf::Control *) { search(); });
    // The caller keeps the two pointers to reach the typed text and the button.
    return bar;
}

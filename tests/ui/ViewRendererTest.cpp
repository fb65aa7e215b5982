// The renderer leaves out views that an opaque view above them hides wholly, and only those.
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"

#include <gtest/gtest.h>

using namespace pf;

namespace {

class CountingView : public View {
public:
    using View::View;
    void draw(QPainter &painter, const QRectF &rect) override
    {
        ++draws;
        View::draw(painter, rect);
    }
    int draws = 0;
};

} // namespace

TEST(ViewRenderer, ViewsWhollyHiddenByAnOpaqueViewAboveAreNotDrawn)
{
    struct Case {
        const char *name;
        QRectF cover;
        Color colour;
        qreal corner;
        bool clippedBox; // the pair sits in a 100 × 100 box at (50, 50) that clips its subviews
        bool beneathDrawn;
    };
    const Color opaque = Color::rgba(0, 1, 1);
    const std::vector<Case> cases = {
        {"covers the window", {0, 0, 200, 200}, opaque, 0, false, false},
        {"larger than the window", {-10, -10, 300, 300}, opaque, 0, false, false},
        {"covers the box's clip only", {0, 0, 100, 100}, opaque, 0, true, false},
        {"translucent", {0, 0, 200, 200}, Color::rgba(0, 1, 1, 0.5f), 0, false, true},
        {"clear", {0, 0, 200, 200}, Color::clear(), 0, false, true},
        {"rounded corners", {0, 0, 200, 200}, opaque, 4, false, true},
        {"short of the edge", {0, 0, 200, 199}, opaque, 0, false, true},
        {"edge inside a pixel", {0.25, 0, 200, 200}, opaque, 0, false, true},
        {"same size as the box but not its clip", {0, 0, 100, 100}, opaque, 0, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        View window(QRectF(0, 0, 200, 200));
        window.setBackgroundColor(Color::whiteColor());
        View *parent = &window;
        if (c.clippedBox) {
            parent = new View(QRectF(50, 50, 100, 100));
            parent->setClipsToBounds(true);
            window.addSubview(parent);
        }
        auto *beneath = new CountingView(QRectF(0, 0, 200, 200));
        beneath->setBackgroundColor(Color::redColor());
        parent->addSubview(beneath);
        auto *cover = new View(c.cover);
        cover->setBackgroundColor(c.colour);
        cover->setCornerRadius(c.corner);
        parent->addSubview(cover);

        const QImage shot = ViewRenderer::render(&window, 2);
        EXPECT_EQ(beneath->draws > 0, c.beneathDrawn);
        // Where the view beneath is drawn, leaving it out would show: it is not left out on a guess.
        beneath->setHidden(true);
        const QImage withoutBeneath = ViewRenderer::render(&window, 2);
        EXPECT_EQ(shot == withoutBeneath, !c.beneathDrawn);
    }
}

/*
 * Builds the full-screen view of the older reader: a black screen with a black picture view
 * filling its bounds, over which the scan tab lays its overlay.
 */
#include "app/shell/scan/LegacyReaderController.h"

#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

LegacyReaderController::LegacyReaderController(std::unique_ptr<pf::LegacyCodeReader> reader)
    : m_reader(std::move(reader))
{}

void LegacyReaderController::loadView()
{
    pf::ViewController::loadView();
    view()->setBackgroundColor(pf::Color::black());
    m_picker = new pf::View(view()->bounds());
    m_picker->setBackgroundColor(pf::Color::black());
    view()->addSubview(m_picker);
}

// The full-screen reader of systems below 7.0: it shows what the camera sees through ZBar's reader and
// holds that reader, whose results and cancel go to the scan tab's screen.
#pragma once

#include "platform/device/LegacyCodeReader.h"
#include "platform/ui/ViewController.h"

#include <memory>

class LegacyReaderController : public pf::ViewController {
    Q_OBJECT
public:
    explicit LegacyReaderController(std::unique_ptr<pf::LegacyCodeReader> reader);

    pf::LegacyCodeReader *reader() const { return m_reader.get(); }
    // The reader's own picture view, over which the overlay is laid.
    pf::View *overlayPickerView() const { return m_picker; }

    void loadView() override;

private:
    std::unique_ptr<pf::LegacyCodeReader> m_reader;
    pf::View *m_picker = nullptr;
};

// The ZBar reader screen of older systems (below 7.0): its own camera view with a torch, a zoom,
// hideable controls and per-symbology settings, reporting every symbol of a picture at once.
#pragma once

#include "platform/device/Camera.h"
#include "platform/device/CodeReader.h"

#include <QObject>

namespace pf {

class LegacyCodeReader : public QObject {
    Q_OBJECT
public:
    explicit LegacyCodeReader(bool deviceHasTorch, QObject *parent = nullptr);

    bool deviceHasTorch() const { return m_hasTorch; }
    TorchMode torchMode() const { return m_torchMode; }
    void setTorchMode(TorchMode mode);
    float torchLevel() const { return m_torchLevel; }
    void setTorchLevel(float level) { m_torchLevel = level; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom) { m_zoom = zoom; }
    bool showsZBarControls() const { return m_showsZBarControls; }
    void setShowsZBarControls(bool shows) { m_showsZBarControls = shows; }
    bool showsCameraControls() const { return m_showsCameraControls; }
    void setShowsCameraControls(bool shows) { m_showsCameraControls = shows; }
    // ZBar's defaults: everything on except Interleaved 2 of 5.
    void setSymbologyEnabled(Symbology symbology, bool enabled) { m_reader.setEnabled(symbology, enabled); }
    bool isSymbologyEnabled(Symbology symbology) const { return m_reader.isEnabled(symbology); }

    // A picture from the camera: when it holds symbols, finishedPicking reports them all. ZBar of these
    // systems reads 8-bit QR content as Shift-JIS where that reading is valid, so the text of such a
    // symbol is that reading; `bytes` keeps the content as it was.
    bool show(const QImage &picture);
    // The user closed the reader.
    void cancel() { emit cancelled(); }

signals:
    void finishedPicking(const QList<pf::DecodedSymbol> &results);
    void cancelled();

private:
    bool m_hasTorch;
    TorchMode m_torchMode = TorchMode::Off;
    float m_torchLevel = 0.0f;
    double m_zoom = 1.25;
    bool m_showsZBarControls = true;
    bool m_showsCameraControls = true;
    CodeReader m_reader;
};

} // namespace pf

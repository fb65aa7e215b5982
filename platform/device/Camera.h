// The camera: its permission, the capture device with its torch, and capture sessions whose metadata
// output reports the codes seen in the picture.
#pragma once

#include "platform/device/Authorization.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace pf {

class LegacyCodeReader;

enum class TorchMode { Off, On, Auto };

class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;
    virtual bool hasTorch() const = 0;
    virtual bool isTorchModeSupported(TorchMode mode) const = 0;
    virtual TorchMode torchMode() const = 0;
    virtual float torchLevel() const = 0;
    // Torch changes are made between lock and unlock; outside a lock, or for an unsupported mode,
    // setTorchMode changes nothing and answers false.
    virtual bool lockForConfiguration() = 0;
    virtual void unlockForConfiguration() = 0;
    virtual bool setTorchMode(TorchMode mode) = 0;
};

struct MetadataObject {
    QString type; // MetadataObject::qrType for QR codes
    QString stringValue;
    static inline const QString qrType = QStringLiteral("org.iso.QRCode");
};

class CaptureSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    virtual bool isRunning() const = 0;
    // The metadata types the output reports; empty reports nothing.
    virtual void setMetadataTypes(const QStringList &types) = 0;
    // The latest picture, for a preview.
    virtual QImage previewFrame() const = 0;

signals:
    // On the main thread, only while running, only with objects of the chosen types.
    void metadataOutput(const QList<pf::MetadataObject> &objects);
    void previewChanged();
};

class Camera {
public:
    virtual ~Camera() = default;
    virtual AuthorizationStatus authorizationStatus() const = 0;
    // Asks the user; `answered` gets the answer on the main thread, maybe later.
    virtual void requestAccess(std::function<void(bool granted)> answered) = 0;
    // The default video device, or null where there is no camera.
    virtual CaptureDevice *defaultDevice() = 0;
    // A session on the default device; it runs without input (and never reports) when there is none.
    virtual std::unique_ptr<CaptureSession> createSession() = 0;
    // The reader screen of systems below 7.0.
    virtual std::unique_ptr<LegacyCodeReader> createLegacyReader() = 0;
};

} // namespace pf

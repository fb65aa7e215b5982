// Whether the device's location may be used, telling the resident how to allow it when not: `openGPS`
// (the location services switch) and `authorizationGPS` (this app's permission), each showing its alert
// ("提示", one "OK") when it answers no. A caller asks `openGPS` first and `authorizationGPS` only after a
// yes. The answers come from the application delegate's location stand-in; without one both answer no.
#pragma once

class CheckGPS {
public:
    static constexpr const char *kServicesOffText =
        "App需要使用定位服务，请在设备的  设置 - 隐私 - 定位服务 开启";
    static constexpr const char *kNotAuthorisedText =
        "App需要被授权使用定位服务，请在设备的  设置 - 隐私 - 定位服务 授权";

    // The one instance, made on first use (thread-safe).
    static CheckGPS &sharedSingleCase();
    static bool openGPS();
    static bool authorizationGPS();

    CheckGPS(const CheckGPS &) = delete;
    CheckGPS &operator=(const CheckGPS &) = delete;

private:
    CheckGPS() = default;
};

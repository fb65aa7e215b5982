// The answer a service gives about the user's permission.
#pragma once

namespace pf {

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

} // namespace pf

// The three red-packet rules under their heading, as both rule pages show them.
#pragma once

namespace pf {
class View;
} // namespace pf

namespace RedBagRules {

inline constexpr const char *kTitle = "红包说明";

void createBaseView(pf::View *view);

} // namespace RedBagRules

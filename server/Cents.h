// Money as whole cents, read from and written as the decimal texts the replies carry ("268.50", "50",
// "58.5"), with no float in between, so that what is added and taken comes out exact.
#pragma once

#include <QString>
#include <optional>

namespace server::Cents {

// The cents of `text`: digits with at most two decimals after a point; nothing for any other text (an
// empty one, a sign, letters, a third decimal).
std::optional<qint64> fromText(const QString &text);
// `cents` with two decimals ("232.50", "-0.05").
QString text(qint64 cents);

} // namespace server::Cents

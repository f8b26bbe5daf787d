// Tools for developers, in a scene that only --scene opens. Features add their controls to its column.
#pragma once

namespace Tovra {

void BuildDiagnosticsScene();

}  // namespace Tovra

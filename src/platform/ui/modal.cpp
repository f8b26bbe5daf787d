#include "platform/ui/modal.h"

namespace Tovra {

bool Modal::AnyShown() { return Find<Modal>() != nullptr; }

}  // namespace Tovra

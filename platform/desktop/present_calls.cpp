// The picture's calls the window makes (backend.h), over the present as it is until
// the present takes the backend's own shape.
#include "platform/backend.h"
#include "platform/desktop/present.h"

namespace backend {

void present_black()
{
    layer::present_black();
}

void present_again()
{
    layer::present_again();
}

}  // namespace backend

/*
 * Registers the three link strings as named fields; there is no other logic here.
 */
#include "flow/StoreLinks.h"

#include "platform/engine/reflect/describe.h"

namespace outpost {

void StoreLinks::describe(Describe<StoreLinks>& d) {
    d.field("host", &StoreLinks::host)
        .field("developer", &StoreLinks::developer)
        .field("package", &StoreLinks::package);
}

} // namespace outpost

/*
 * A function-local static pointer gives every call the same loader, built once.
 */
#include "container/qt/widgets/default_loader.h"

#include "runtime/registry_search.h"

namespace qthost {

rt::Loader& defaultLoader()
{
    static rt::Loader* loader = new rt::Loader(rt::defaultRegistryFiles());
    return *loader;
}

}  // namespace qthost

#include "container/qt/widgets/default_loader.h"

#include "runtime/default_registry.h"

namespace qthost {

rt::Loader& defaultLoader()
{
    static rt::Loader* loader = new rt::Loader(rt::defaultRegistryFiles());
    return *loader;
}

}  // namespace qthost

/*
 * Registers the compiled-in resource data on the first call and remembers the result.
 */
#include "AssetResources.h"

#include <QResource>

extern "C" const unsigned char keldora_assets_rcc[];

bool AssetResources::ensureRegistered()
{
    static const bool registered = QResource::registerResource(keldora_assets_rcc);
    return registered;
}

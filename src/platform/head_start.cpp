#include "platform/head_start.h"

#ifdef HH_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontConfigurationHeadStart::FontConfigurationHeadStart()
{
#ifdef HH_WITH_FONTCONFIG
    // The call with which Qt starts; whichever comes second finds the
    // configuration loaded.
    loading_ = std::thread([] { FcInit(); });
#endif
}

void FontConfigurationHeadStart::Wait()
{
    if (loading_.joinable())
        loading_.join();
}

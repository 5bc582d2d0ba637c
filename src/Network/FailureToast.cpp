/*
 * Turns the two outcomes of a finished request into at most one toast, looking at the transport's
 * error before the server's verdict.
 */
#include "Network/FailureToast.h"

#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

bool showFailureOf(const NetworkError &error, const NetworkResult &result)
{
    if (error) {
        ViewUtils::showErrorTip(error);
        return true;
    }
    if (result.isSucceed)
        return false;
    ViewUtils::showErrorTip(
        PXNetworkError::errorFromNetworkResultDefaultErrorTip(result, "请求失败"));
    return true;
}

} // namespace ql

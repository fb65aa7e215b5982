/*
 * Keeps the one instance in a function-local static, made on the first call.
 */
#include "app/common/SharedDataModel.h"

SharedDataModel &SharedDataModel::sharedInstance()
{
    static SharedDataModel instance;
    return instance;
}

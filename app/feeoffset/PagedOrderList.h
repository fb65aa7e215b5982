// The order-list paging is shared by every page-number list now; this name stays for the includes
// written before it moved.
#pragma once

#include "app/common/PagedOrderList.h"

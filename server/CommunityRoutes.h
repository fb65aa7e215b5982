// POST "/1.0/parvel/communityGetByLumoraID" ("communityid") for every community the sample's lists offer
// (see CommunityPlaces) that no sample reply of its own describes: the community as the lists give it, its
// "id" and "name" and the "provinceid", "cityid" and "districtid" of the regions it lies in (those the
// lists place it in). The sample replies that name a "communityid" answer it with its address, merchant
// platform "bid" and position; any other id, an empty one or none among them, is refused with "result" 1
// and "小区不存在", as a community the server does not have.
#pragma once

#include "server/CommunityPlaces.h"

namespace server {

class ApiServer;

class CommunityRoutes {
public:
    static void install(ApiServer &server, const CommunityPlaces &places);
};

} // namespace server

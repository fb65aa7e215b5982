-- The community search history: newest first by searchid.
CREATE TABLE searchTable (
    searchid INTEGER PRIMARY KEY AUTOINCREMENT,
    userID TEXT,
    communityID TEXT,
    communityName TEXT,
    addressName TEXT
);

-- Districts of each city, for the nearby filter.
CREATE TABLE district (
    districtid INTEGER PRIMARY KEY,
    districtname TEXT,
    cityid INTEGER,
    provinceid INTEGER
);
CREATE INDEX district_city ON district (provinceid, cityid);
